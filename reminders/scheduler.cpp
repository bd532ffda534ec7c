// Reminders fire only at the first tick after the minute shown in the
// waiting line has changed, so a reminder whose minute begins while a call
// is being handled is skipped until the next day, and one fires at most
// once per minute match.
#include "reminders/scheduler.h"

#include "app/config.h"
#include "app/loop_state.h"
#include "app/status_text.h"
#include "calllog/log_file.h"
#include "calllog/log_panel.h"
#include "dialer/dial_state.h"
#include "reminders/scheduler_state.h"
#include "reminders/time_of_day.h"
#include "storage/settings_file.h"

namespace {

const std::string labelPadding(29, ' ');

// The clock field of the waiting line: clock text, 4 blanks, "Waiting".
bool clockFieldChanged() {
    const std::string& line = statusCurrentLine();
    size_t fromEnd = loop.clockText.size() + 11;
    if (line.size() < fromEnd) return false;
    return line.compare(line.size() - fromEnd, loop.clockText.size(), loop.clockText) != 0;
}

void markNoticeDue(int entry, const std::string& label) {
    scheduler.reminderInProgress = entry;
    statusReplaceEnd(7, label + labelPadding);
}

void startDueReminders() {
    if (config.reminderEnabled != 2 || config.dialInRotation == 2) return;
    for (int entry = 1; entry <= 5; ++entry)
        if (reminders.reminderOn[entry] == 2 && reminders.reminderTime[entry] == loop.clockText)
            markNoticeDue(entry, scheduler.reminderLabel);
}

void checkPowerFailure() {
    if (scheduler.powerFailChecked != 0 || powerFailOn() != 2) return;
    if (config.normalExit != 0) {
        // From now on the stored value says this run has not ended normally.
        config.normalExit = 0;
        saveSettings();
    } else {
        scheduler.reminderLabel = "Pwr Fail";
        markNoticeDue(powerFailEntry, "Pwr Fail");
    }
    scheduler.powerFailChecked = 1;
}

}  // namespace

void schedulerTick() {
    loop.clockText = currentClockText();
    if (clockFieldChanged()) {
        statusOverwriteFromEnd(loop.clockText.size() + 11, loop.clockText);
        redrawLogPanel();
        startDueReminders();
    }
    checkPowerFailure();
}

LoopEntry startNotice() {
    int entry = scheduler.reminderInProgress;
    dial.pagerMessage = config.sendPrivateCode == 2 ? config.privateCode : "";
    dial.pagerMessage += reminders.reminderMessage[entry];
    if (reminders.reminderPagerMode == 2) dial.pagerMessage += "#";
    writeReminderLine(scheduler.reminderLabel);
    return LoopEntry::dialing;
}
