// Each minute of the day is looked at once for its reminders, at the first
// tick from it on: a minute that passed while the line was busy is looked
// at once the line is free, and its reminder sent then, with its own time.
#include "reminders/scheduler.h"

#include <ctime>

#include "core/config.h"
#include "core/status_text.h"
#include "platform/clock.h"
#include "platform/clock_text.h"
#include "reminders/time_of_day.h"

namespace {

// True when the waiting line showed another time, which it now shows.
bool showNewMinute(StatusText& status, const LoopState& loop) {
    if (!panelIsWaiting(status) || panelLine(status).clock == loop.clockText) return false;
    panelLine(status).clock = loop.clockText;
    panelChanged(status);
    return true;
}

void markNoticeDue(SchedulerState& scheduler, StatusText& status, int entry, const std::string& label) {
    scheduler.reminderInProgress = entry;
    panelMarkNotice(status, label);
}

constexpr int minutesPerDay = 24 * 60;

std::string hoursAndMinutes(int minute) {
    std::tm time{};
    time.tm_hour = minute / 60 % 24;
    time.tm_min = minute % 60;
    return timeText(time).substr(0, 5);
}

// Two reminders of one minute: the last is sent.
void startRemindersOf(SchedulerState& scheduler, StatusText& status, int minute) {
    if (config.reminderEnabled != OnOff::on || config.dialInRotation == GroupMode::on) return;
    std::string clock = hoursAndMinutes(minute);
    normalizeTime(clock);
    for (int entry = 1; entry <= 5; ++entry) {
        if (reminders.reminderOn[entry] != OnOff::on || reminders.reminderTime[entry] != clock) continue;
        markNoticeDue(scheduler, status, entry, scheduler.reminderLabel);
        scheduler.reminderMinute = hoursAndMinutes(minute);
    }
}

// From the last minute looked at up to now, until one has a reminder due.
// The run's first minute is not looked at: the line was not watched before
// it. A clock set back, or on by more than the time that passed, has only
// its present minute looked at.
void startDueReminders(SchedulerState& scheduler, StatusText& status) {
    int now = static_cast<int>(clockTimeOfDay() / 60) % minutesPerDay;
    double elapsed = clockElapsed();
    if (scheduler.remindedUpTo < 0) scheduler.remindedUpTo = now;
    int behind = (now - scheduler.remindedUpTo + minutesPerDay) % minutesPerDay;
    int passed = static_cast<int>((elapsed - scheduler.remindedAt) / 60) + 1;
    if (behind > passed) scheduler.remindedUpTo = (now + minutesPerDay - 1) % minutesPerDay;
    while (scheduler.remindedUpTo != now && scheduler.reminderInProgress == 0) {
        scheduler.remindedUpTo = (scheduler.remindedUpTo + 1) % minutesPerDay;
        startRemindersOf(scheduler, status, scheduler.remindedUpTo);
    }
    if (scheduler.remindedUpTo == now) scheduler.remindedAt = elapsed;
}

// True when normalExit was cleared and must be stored.
bool checkPowerFailure(SchedulerState& scheduler, StatusText& status) {
    if (scheduler.powerFailChecked || powerFailOn() != OnOff::on) return false;
    scheduler.powerFailChecked = true;
    if (config.normalExit != 0) {
        // From now on the stored value says this run has not ended normally.
        config.normalExit = 0;
        return true;
    }
    if (!scheduler.powerFailNoticeDue) return false;
    scheduler.reminderLabel = "Pwr Fail";
    markNoticeDue(scheduler, status, powerFailEntry, "Pwr Fail");
    return false;
}

}  // namespace

void decidePowerFailNotice(SchedulerState& scheduler) {
    scheduler.powerFailNoticeDue = powerFailOn() == OnOff::on && config.normalExit == 0;
}

SchedulerTick schedulerTick(SchedulerState& scheduler, LoopState& loop, StatusText& status) {
    loop.clockText = currentClockText();
    showNewMinute(status, loop);
    if (panelIsWaiting(status)) startDueReminders(scheduler, status);
    return SchedulerTick{checkPowerFailure(scheduler, status)};
}
