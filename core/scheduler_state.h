#pragma once
// The state of the reminder and power-failure scheduler.
#include <string>

struct SchedulerState {
    int reminderInProgress = 0;              ///< 0 none, 1-5 the reminder being sent, 6 the power-failure notice
    std::string reminderLabel = "Reminder";  ///< "Reminder" or "Pwr Fail"
    std::string reminderMinute;              ///< a reminder's own minute (HH:MM) for its log line; empty: the present
    int noticeAfterCall = 0;                 ///< a notice a call rang into while it waited: sent after the call's page
    std::string noticeAfterCallLabel;        ///< its label
    std::string noticeAfterCallMinute;       ///< and its minute
    int remindedUpTo = -1;                   ///< the last minute of the day whose reminders were looked at; -1 none yet
    double remindedAt = 0;                   ///< when (monotonic seconds) that minute was the present one
    bool powerFailChecked = false;           ///< the power-failure check was made in this run
    bool powerFailNoticeDue = false;         ///< this run began after an unclean end with the notice on
};
