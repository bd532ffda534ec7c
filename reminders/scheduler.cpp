// Reminders fire only at the first tick after the minute shown in the
// waiting line has changed, so a reminder whose minute begins while a call
// is being handled is skipped until the next day, and one fires at most
// once per minute match.
#include "reminders/scheduler.h"

#include "core/config.h"
#include "core/loop_state.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"
#include "reminders/time_of_day.h"

namespace {

// True when the waiting line showed another time, which it now shows.
bool showNewMinute() {
    if (!panelIsWaiting() || panelLine().clock == loop.clockText) return false;
    panelLine().clock = loop.clockText;
    panelChanged();
    return true;
}

void markNoticeDue(int entry, const std::string& label) {
    scheduler.reminderInProgress = entry;
    panelMarkNotice(label);
}

void startDueReminders() {
    if (config.reminderEnabled != OnOff::on || config.dialInRotation == GroupMode::on) return;
    for (int entry = 1; entry <= 5; ++entry)
        if (reminders.reminderOn[entry] == OnOff::on && reminders.reminderTime[entry] == loop.clockText)
            markNoticeDue(entry, scheduler.reminderLabel);
}

// True when normalExit was cleared and must be stored.
bool checkPowerFailure() {
    if (scheduler.powerFailChecked != 0 || powerFailOn() != OnOff::on) return false;
    scheduler.powerFailChecked = 1;
    if (config.normalExit != 0) {
        // From now on the stored value says this run has not ended normally.
        config.normalExit = 0;
        return true;
    }
    if (scheduler.powerFailNoticeDue == 0) return false;
    scheduler.reminderLabel = "Pwr Fail";
    markNoticeDue(powerFailEntry, "Pwr Fail");
    return false;
}

}  // namespace

void decidePowerFailNotice() {
    scheduler.powerFailNoticeDue = powerFailOn() == OnOff::on && config.normalExit == 0 ? 1 : 0;
}

SchedulerTick schedulerTick() {
    loop.clockText = currentClockText();
    if (showNewMinute()) startDueReminders();
    return SchedulerTick{checkPowerFailure()};
}
