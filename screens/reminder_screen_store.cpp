// The Reminder Set Up screen is its own edit buffer: what it shows is what is stored.
#include "screens/reminder_screen_store.h"

#include "core/config.h"
#include "platform/screen.h"
#include "storage/reminder_file.h"

namespace {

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
    return screenRowText(row).substr(static_cast<std::size_t>(column - 1), width);
}

}  // namespace

std::string saveReminderScreen() {
    for (int i = 1; i <= timedReminders; ++i) {
        int row = firstReminderRow + i - 1;
        reminders.reminderOn[i] = markShown(row);
        reminders.reminderTime[i] = cellsShown(row, timeColumn, reminderTimeWidth);
        reminders.reminderMessage[i] = cellsShown(row, messageColumn, reminderMessageWidth);
    }
    powerFailOn() = markShown(powerFailRow);
    powerFailMessage() = cellsShown(powerFailRow, messageColumn, reminderMessageWidth);
    reminders.reminderPagerMode = markShown(pagerModeRow);
    return saveReminders();
}
