#include "screens/form_marks.h"

#include "platform/screen.h"
#include "screens/form.h"

namespace {

void toggleMark(const std::string& key, char mark) {
    int row = screenCursorRow(), col = screenCursorCol();
    bool shown = screenCharAt(row, col) == static_cast<unsigned char>(mark);
    screenWrite(key == " " && shown ? " " : std::string(1, mark));
    screenMoveCursor(row, col);
}

void writeMark(int item, const char* mark) {
    const FormItem& it = form.items[static_cast<std::size_t>(item)];
    screenWriteAt(it.row, it.column, mark);
}

}  // namespace

void toggleCheck(const std::string& key) { toggleMark(key, 'X'); }

void markWithX(const std::string& key) {
    if (key == " " || key == "x" || key == "X") toggleCheck(key);
}

void toggleStar(const std::string& key) { toggleMark(key, '*'); }

bool isOptionKey(const std::string& key) { return key == " " || key == "*" || key == "8"; }

void clearMark(int item) { writeMark(item, " "); }

void pairFlip(int focused, int other) {
    bool otherMarked = itemState(other) == 2;
    bool focusedMarked = itemState(focused) == 2;
    int marked = focusedMarked && !otherMarked ? other : focused;
    clearMark(marked == focused ? other : focused);
    writeMark(marked, "*");
}

void groupSelect(int focused, std::initializer_list<int> group) {
    for (int item : group) clearMark(item);
    writeMark(focused, "*");
}
