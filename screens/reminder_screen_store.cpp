// The Reminder Set Up screen is its own edit buffer: what it shows is what is stored.
#include "screens/reminder_screen_store.h"

#include "core/config.h"
#include "platform/screen.h"

namespace {

// Reads the reminders back from the characters on the screen, not from the form, so it must run
// while the screen still stands, and these rows, columns and widths must match the form's layout.
constexpr int timedReminders = 5;
constexpr std::size_t reminderTimeWidth = 8;
constexpr std::size_t reminderMessageWidth = 13;

// Where the screen shows each value.
constexpr int firstReminderRow = 9;
constexpr int powerFailRow = 15;
constexpr int pagerModeRow = 17;
constexpr int markColumn = 20;
constexpr int timeColumn = 29;
constexpr int messageColumn = 46;

int markShown(int row) { return screenCharAt(row, markColumn) == 'X' ? OnOff::on : OnOff::off; }

std::string cellsShown(int row, int column, std::size_t width) {
    // Columns count from 1 and the text from 0: column 29 with width 8 takes characters 28 to 35.
    // Blanks are kept.
    return screenRowText(row).substr(static_cast<std::size_t>(column - 1), width);
}

}  // namespace

ReminderTable remindersShown(ReminderTable table) {
    for (int i = 1; i <= timedReminders; ++i) {
        int row = firstReminderRow + i - 1;
        table.reminderOn[i] = markShown(row);
        table.reminderTime[i] = cellsShown(row, timeColumn, reminderTimeWidth);
        table.reminderMessage[i] = cellsShown(row, messageColumn, reminderMessageWidth);
    }
    // This line has no time on the screen, so the entry's reminderTime stays as it was passed in.
    table.reminderOn[powerFailEntry] = markShown(powerFailRow);
    table.reminderMessage[powerFailEntry] = cellsShown(powerFailRow, messageColumn, reminderMessageWidth);
    table.reminderPagerMode = markShown(pagerModeRow);
    return table;
}
