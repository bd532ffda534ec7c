/*
 * Changes the marks of checks and options directly in their screen cells, which are also where the
 * current state is read from. The toggles work at the cursor, so it must stand on the mark cell;
 * the pair and group writers find their cells from the item numbers.
 */
#include "screens/form_marks.h"

#include "platform/screen.h"
#include "screens/form.h"

namespace {

void toggleMark(const std::string& key, char mark) {
    int row = screenCursorRow(), col = screenCursorCol();
    bool shown = screenCharAt(row, col) == static_cast<unsigned char>(mark);
    screenWrite(key == " " && shown ? " " : std::string(1, mark));
    // Writing moves the cursor on, so it is put back for the next key.
    screenMoveCursor(row, col);
}

void writeMark(const Form& form, int item, const char* mark) {
    const FormItem& it = form.item(item);
    screenWriteAt(it.row, it.column, mark);
}

}  // namespace

void toggleCheck(const std::string& key) { toggleMark(key, 'X'); }

void markWithX(const std::string& key) {
    if (key == " " || key == "x" || key == "X") toggleCheck(key);
}

void toggleStar(const std::string& key) { toggleMark(key, '*'); }

bool isOptionKey(const std::string& key) { return key == " " || key == "*" || key == "8"; }

void clearMark(const Form& form, int item) { writeMark(form, item, " "); }

void pairFlip(const Form& form, int focused, int other) {
    bool otherMarked = itemState(form, other) == 2;
    bool focusedMarked = itemState(form, focused) == 2;
    // The star leaves the focused item only when that item alone had it; if both or neither were
    // marked, the focused one wins.
    int marked = focusedMarked && !otherMarked ? other : focused;
    clearMark(form, marked == focused ? other : focused);
    writeMark(form, marked, "*");
}

void groupSelect(const Form& form, int focused, std::initializer_list<int> group) {
    for (int item : group) clearMark(form, item);
    writeMark(form, focused, "*");
}
