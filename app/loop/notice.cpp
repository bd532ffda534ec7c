#include "app/loop/notice.h"

#include "calllog/log_file.h"
#include "core/config.h"
#include "core/scheduler_state.h"
#include "dialer/dial_state.h"

LoopEntry startNotice() {
    int entry = scheduler.reminderInProgress;
    dial.pagerMessage = config.sendPrivateCode == OnOff::on ? config.privateCode : "";
    dial.pagerMessage += reminders.reminderMessage[entry];
    if (reminders.reminderPagerMode == OnOff::on) dial.pagerMessage += "#";
    writeReminderLine(scheduler.reminderLabel, scheduler.reminderMinute);
    return LoopEntry::dialing;
}
