// The Phone Number Set Up screen, a grid editor: the cursor moves over the
// select mark (column 15), the number (21 to 52) and the assigned-to name
// (56 to 69) of five rows; typing overwrites and never shifts.
#include "screens/phone_number_setup.h"

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_keys.h"
#include "screens/form_screen.h"
#include "screens/key_wait.h"
#include "screens/pick_up_setup.h"
#include "screens/wrapped_text.h"
#include "storage/phone_file.h"

namespace {

constexpr int markColumn = 15, numberColumn = 21, numberEnd = 53, nameColumn = 56, nameEnd = 70;
constexpr int frameColumn = 11;
constexpr int entries = 5;
// Below the box: what a new user needs to know, and the question on ENTER.
constexpr int hintRow = 18, questionRow = 24;

int rowOf(int entry) { return entry + 8; }

void drawHint() {
    const std::string hint = "Mark a line with X, Tab to its number, type it and press ENTER";
    useColours(colours::hint);
    screenWriteAt(hintRow, (screenCols - static_cast<int>(hint.size())) / 2 + 1, hint);
    useColours(colours::box);
}

void drawScreen() {
    openFormScreen(5, 60);
    drawHint();
    screenWriteAt(5, frameColumn, boxFrame.boxTop);
    for (int row : {6, 7}) screenWriteAt(row, frameColumn, boxFrame.boxRule);
    for (int row = 8; row <= 15; ++row) screenWriteAt(row, frameColumn, boxFrame.boxBlank);
    screenWriteAt(14, frameColumn, boxFrame.boxRule);
    screenWriteAt(16, frameColumn, boxFrame.boxBottom);
    screenSetForeground(colour::yellow);
    screenWriteAt(15, 41, "<ESC=Cancel>    <        >");
    screenWriteAt(8, 13, "SELECT               NUMBER                 ASSIGNED TO");
    screenSetForeground(colour::white);
    screenWriteAt(6, 31, " Phone Number Set Up ");
    screenWriteAt(15, 58, "ENTER=OK");
    for (int k = 1; k <= entries; ++k) {
        screenSetForeground(colour::yellow);
        screenWriteAt(rowOf(k), 14, "[ ]   [" + std::string(32, ' ') + "] [" + std::string(14, ' ') + "]");
        screenSetForeground(colour::white);
        screenWriteAt(rowOf(k), markColumn, phones.numberSelected[k] == OnOff::on ? "X" : " ");
        screenWriteAt(rowOf(k), numberColumn, phones.phoneNumber[k].substr(0, 32));
        screenWriteAt(rowOf(k), nameColumn, phones.assignedTo[k].substr(0, 14));
    }
}

struct GridCursor {
    int r = 1;
    int x = markColumn;
};

bool isKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }

// Typing overwrites inside a field and is ignored at its end.
void typeInto(GridCursor& at, const std::string& key, int end) {
    if (refusedInText(key)) {
        speakerBeep();
        return;
    }
    if (at.x >= end) return;
    screenWriteAt(rowOf(at.r), at.x, key);
    ++at.x;
}

void onMark(GridCursor& at, const std::string& key) {
    if (key == "Dn")
        ++at.r;
    else if (key == "Up")
        --at.r;
    else if (key == "x" || key == "X")
        screenWriteAt(rowOf(at.r), markColumn, "X");
    else if (key == " ")
        screenWriteAt(rowOf(at.r), markColumn, screenCharAt(rowOf(at.r), markColumn) == 'X' ? " " : "X");
    else if (isKey(key, keys::tab) || key == "Rt")
        at.x = numberColumn;
    else if (isKey(key, keys::backspace) || key == "Lt")
        at = {at.r - 1, nameColumn};
}

// The number and the name fields share their keys; they differ in where they lead.
void onField(GridCursor& at, const std::string& key, int first, int end, GridCursor before, GridCursor after) {
    if (key == "Dn")
        ++at.r;
    else if (key == "Up")
        --at.r;
    else if (key == "Lt" && at.x != first)
        --at.x;
    else if (key == "Rt" && at.x < end)
        ++at.x;
    else if (isKey(key, keys::tab) || key == "Rt")
        at = after;
    else if ((isKey(key, keys::backspace) || key == "Lt") && at.x == first)
        at = before;
    else if (isKey(key, keys::backspace))
        screenWriteAt(rowOf(at.r), --at.x, " ");
    else
        typeInto(at, key, end);
}

bool anyMarked() {
    for (int k = 1; k <= entries; ++k)
        if (screenCharAt(rowOf(k), markColumn) == 'X') return true;
    return false;
}

// With no number marked, no call would ever be paged: ENTER must be meant.
bool noneMarkedIsMeant() {
    speakerBeep();
    useColours(colours::hint);
    screenWriteAt(questionRow, 1, "No number is marked with X, so no call will be paged.  ENTER=Save   ESC=Go Back");
    // Keys typed before the question are no answer to it.
    std::string key = waitForFreshKey();
    while (!isKey(key, keys::enter) && !isKey(key, keys::esc)) key = waitForKey();
    screenClearRows(questionRow, questionRow);
    useColours(colours::box);
    screenSetForeground(colour::white);
    return isKey(key, keys::enter);
}

// Returns true for ENTER, false for ESC.
bool editGrid() {
    GridCursor at;
    screenShowCursor(true);
    for (;;) {
        if (at.r < 1) at.r = entries;
        if (at.r > entries) at.r = 1;
        screenMoveCursor(rowOf(at.r), at.x);
        readKey();
        const std::string key = form.keyPressed;
        if (isKey(key, keys::enter) && !anyMarked() && !noneMarkedIsMeant()) continue;
        if (isKey(key, keys::enter) || isKey(key, keys::esc)) {
            screenShowCursor(false);
            return isKey(key, keys::enter);
        }
        if (at.x == markColumn)
            onMark(at, key);
        else if (at.x < nameColumn)
            onField(at, key, numberColumn, numberEnd, {at.r, markColumn}, {at.r, nameColumn});
        else
            onField(at, key, nameColumn, nameEnd, {at.r, numberColumn}, {at.r + 1, markColumn});
    }
}

std::string cells(int row, int from, int to) {
    std::string text;
    for (int col = from; col < to; ++col) text += static_cast<char>(screenCharAt(row, col));
    return text;
}

std::string withoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept += c;
    return kept;
}

// The table as the screen shows it.
void takeTableFromScreen() {
    phones.selectedCount = 0;
    for (int k = 1; k <= entries; ++k) {
        bool selected = screenCharAt(rowOf(k), markColumn) == 'X';
        phones.numberSelected[k] = selected ? OnOff::on : OnOff::off;
        if (selected) ++phones.selectedCount;
        phones.phoneNumber[k] = withoutBlanks(cells(rowOf(k), numberColumn, numberEnd));
        phones.assignedTo[k] = cells(rowOf(k), nameColumn, nameEnd);
    }
}

// Between the hint and the rows kept for a failed save, broken at blanks.
void drawWhyOpened(std::string_view why) {
    screenSetForeground(colour::yellow);
    int row = hintRow + 1;
    while (row < questionRow) {
        std::size_t end = why.find(lineBreak);
        row += writeWrapped(row, 1, std::string(why.substr(0, end)), questionRow - row);
        if (end == std::string_view::npos) return;
        why.remove_prefix(end + 1);
    }
}

}  // namespace

PhoneScreenResult runPhoneNumberSetupScreen(const std::string& why) {
    drawScreen();
    if (!why.empty()) drawWhyOpened(why);
    if (!editGrid()) return {};
    takeTableFromScreen();
    return {true, savePhoneNumbers()};
}

bool askToQuitAfterFailedSave(const std::string& problem) {
    speakerBeep();
    useColours(colours::aroundDialog);
    screenClearRows(24, 25);
    screenSetForeground(colour::lightCyan);
    screenWriteAt(24, 1, "The numbers could not be saved.  ESC=Quit Telvora   ENTER=Try Again");
    screenSetForeground(colour::yellow);
    screenWriteAt(25, 1, problem.substr(0, screenCols));
    for (;;) {
        std::string key = waitForKey();
        if (isKey(key, keys::esc) || isKey(key, keys::enter)) return isKey(key, keys::esc);
    }
}

void openPhoneNumberSetupScreen() {
    PhoneScreenResult result = runPhoneNumberSetupScreen();
    noteProblem(result.problem);
    normaliseGroupDialing();
    if (loop.newCallWhileWaiting <= 0) return;
    config.pickUpsPerCall = phones.selectedCount;
    openPickUpSetupScreen();
    loop.newCallWhileWaiting = 0;
}
