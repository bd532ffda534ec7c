/*
 * Assembles run.dial.pagerMessage from the optional private code, the text of the reminder marked
 * in reminderInProgress and an optional closing #, so that the message is ready when dialing takes
 * over.
 */
#include "app/loop/notice.h"

#include "app/run_state.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/scheduler_state.h"
#include "dialer/dial_state.h"

LoopEntry startNotice(RunState& run) {
    int entry = run.scheduler.reminderInProgress;
    run.dial.pagerMessage = config.sendPrivateCode == OnOff::on ? config.privateCode : "";
    run.dial.pagerMessage += reminders.reminderMessage[entry];
    if (reminders.reminderPagerMode == OnOff::on) run.dial.pagerMessage += "#";
    writeReminderLine(run.log, run.status, run.scheduler.reminderLabel, run.scheduler.reminderMinute);
    return LoopEntry::dialing;
}
