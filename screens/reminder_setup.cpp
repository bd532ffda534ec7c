// The Reminder Set Up screen, a grid of its own: the cursor moves over the
// mark (column 20), the time (29 to 36) and the message (46 to 58) of the
// rows of the five reminders, the power-failure line (row index 7) and the
// pager-mode line (9). A time field is checked whenever the cursor leaves it.
#include "screens/reminder_setup.h"

#include "core/config.h"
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
#include "screens/reminder_screen_store.h"
#include "screens/time_field.h"

namespace {

constexpr int markColumn = 20, timeColumn = 29, timeEnd = 37, messageColumn = 46, messageEnd = 59;
constexpr int frameColumn = 15;
constexpr int powerFailIndex = 7, pagerModeIndex = 9;

int rowOf(int index) { return index + 8; }

void drawFrame() {
    screenWriteAt(5, frameColumn, boxFrame.boxTop);
    for (int row : {6, 7}) screenWriteAt(row, frameColumn, boxFrame.boxRule);
    for (int row = 8; row <= 19; ++row) screenWriteAt(row, frameColumn, boxFrame.boxBlank);
    for (int row : {14, 16}) screenWriteAt(row, frameColumn, boxFrame.boxDivider);
    screenWriteAt(18, frameColumn, boxFrame.boxRule);
    screenWriteAt(17, 19, "[ ] Digital Pager Mode - Terminate with `#'");
    screenWriteAt(20, frameColumn, boxFrame.boxBottom);
    screenWriteAt(19, 35, "<ESC=Cancel>    <        >");
    screenWriteAt(8, 18, "SELECT     CALL AT:         SEND MESSAGE:");
    screenWriteAt(15, 19, "[ ] On Power Failure Send:[             ]");
}

void drawValues() {
    screenSetForeground(colour::white);
    screenWriteAt(6, 33, " Reminder Set Up ");
    screenWriteAt(19, 52, "ENTER=OK");
    for (int i = 1; i <= 5; ++i) {
        screenSetForeground(colour::yellow);
        screenWriteAt(rowOf(i), 19, "[ ]      [        ]       [             ]");
        screenSetForeground(colour::white);
        screenWriteAt(rowOf(i), markColumn, reminders.reminderOn[i] == OnOff::on ? "X" : " ");
        screenWriteAt(rowOf(i), timeColumn, reminders.reminderTime[i].substr(0, 8));
        screenWriteAt(rowOf(i), messageColumn, reminders.reminderMessage[i].substr(0, 13));
    }
    screenWriteAt(rowOf(powerFailIndex), markColumn, powerFailOn() == OnOff::on ? "X" : " ");
    screenWriteAt(rowOf(powerFailIndex), messageColumn, powerFailMessage().substr(0, 13));
    if (reminders.reminderPagerMode == OnOff::on) screenWriteAt(rowOf(pagerModeIndex), markColumn, "X");
}

struct ReminderCursor {
    int r = 1;
    int col = markColumn;
};

bool isKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }
bool isTab(const std::string& key) { return isKey(key, keys::tab); }
bool isBackspace(const std::string& key) { return isKey(key, keys::backspace); }

// The usable rows in order: the reminders, the power-failure line, the pager mode.
int nextUsable(int r) {
    return r == 5 ? powerFailIndex : r == powerFailIndex ? pagerModeIndex : r == pagerModeIndex ? 1 : r + 1;
}
int previousUsable(int r) {
    return r == pagerModeIndex ? powerFailIndex : r == powerFailIndex ? 5 : r == 1 ? pagerModeIndex : r - 1;
}

// Typing overwrites inside a field and is ignored one past its end.
void typeInto(ReminderCursor& at, const std::string& key, int end) {
    if (refusedInText(key)) {
        speakerBeep();
        return;
    }
    if (at.col >= end) return;
    screenWriteAt(rowOf(at.r), at.col, key);
    ++at.col;
}

void onMark(ReminderCursor& at, const std::string& key) {
    int row = rowOf(at.r);
    if (key == "x" || key == "X") {
        screenWriteAt(row, markColumn, "X");
    } else if (key == " ") {
        screenWriteAt(row, markColumn, screenCharAt(row, markColumn) == 'X' ? " " : "X");
    } else if (key == "Dn") {
        at.r = nextUsable(at.r);
    } else if (key == "Up") {
        at.r = previousUsable(at.r);
    } else if (isTab(key) || key == "Rt") {
        if (at.r == powerFailIndex)
            at.col = messageColumn;
        else if (at.r == pagerModeIndex)
            at = {1, markColumn};
        else
            at.col = timeColumn;
    } else if (isBackspace(key) || key == "Lt") {
        at = at.r == 1 ? ReminderCursor{pagerModeIndex, markColumn}
                       : ReminderCursor{previousUsable(at.r), messageColumn};
    }
}

// The moves that leave a time field go only when its time passes the check.
void leaveTime(ReminderCursor& at, ReminderCursor to) {
    if (checkTimeField(rowOf(at.r), timeColumn)) at = to;
}

void onTime(ReminderCursor& at, const std::string& key) {
    if (key == "Dn") {
        leaveTime(at, at.r == 5 ? ReminderCursor{powerFailIndex, markColumn} : ReminderCursor{at.r + 1, timeColumn});
    } else if (key == "Up") {
        leaveTime(at, {at.r - 1, at.col});
    } else if (key == "Lt") {
        if (at.col > timeColumn)
            --at.col;
        else
            leaveTime(at, {at.r, markColumn});
    } else if (key == "Rt" && at.col < timeEnd) {
        ++at.col;
    } else if (isTab(key) || key == "Rt") {
        leaveTime(at, {at.r, messageColumn});
    } else if (isBackspace(key)) {
        if (at.col > timeColumn)
            screenWriteAt(rowOf(at.r), --at.col, " ");
        else
            leaveTime(at, {at.r, markColumn});
    } else {
        typeInto(at, key, timeEnd);
    }
}

int nextMessageRow(int r) { return r == 5 ? powerFailIndex : r == powerFailIndex ? 1 : r + 1; }

void onMessage(ReminderCursor& at, const std::string& key) {
    bool atStart = at.col == messageColumn;
    if (key == "Dn") {
        at.r = nextMessageRow(at.r);
    } else if (key == "Up") {
        at = at.r == 1 ? ReminderCursor{pagerModeIndex, markColumn}
                       : ReminderCursor{at.r == powerFailIndex ? 5 : at.r - 1, at.col};
    } else if (key == "Lt" && !atStart) {
        --at.col;
    } else if (key == "Rt" && at.col < messageEnd) {
        ++at.col;
    } else if (isTab(key) || key == "Rt") {
        at = {nextUsable(at.r), markColumn};
    } else if (isBackspace(key) && !atStart) {
        screenWriteAt(rowOf(at.r), --at.col, " ");
    } else if (isBackspace(key) || key == "Lt") {
        at.col = at.r == powerFailIndex ? markColumn : timeColumn;
    } else {
        typeInto(at, key, messageEnd);
    }
}

// True for ENTER, false for ESC. ENTER in a time field checks it first, so a
// time typed there is stored in the form the clock is compared with.
bool editGrid() {
    ReminderCursor at;
    screenShowCursor(true);
    for (;;) {
        if (at.r < 1 || at.r > pagerModeIndex) at = {at.r < 1 ? pagerModeIndex : 1, markColumn};
        screenMoveCursor(rowOf(at.r), at.col);
        readKey();
        const std::string key = form.keyPressed;
        if (isKey(key, keys::esc)) break;
        if (isKey(key, keys::enter)) {
            bool inTime = at.col >= timeColumn && at.col <= timeEnd;
            if (!inTime || checkTimeField(rowOf(at.r), timeColumn)) {
                screenShowCursor(false);
                return true;
            }
            continue;
        }
        if (at.col == markColumn)
            onMark(at, key);
        else if (at.col < messageColumn)
            onTime(at, key);
        else
            onMessage(at, key);
    }
    screenShowCursor(false);
    return false;
}

}  // namespace

void showReminderScreen() {
    openFormScreen(5, 50);
    drawFrame();
    drawValues();
    if (editGrid()) noteProblem(saveReminderScreen());
}
