#pragma once
// The setup screens as the program runs them: each shows the run's records;
// what it accepted is stored, its file saved (a save's problem noted on the
// panel) and answered with what the line needs.
#include "platform/task.h"
#include "screens/setup_change.h"

struct RunState;

/// Settings F1: the numbers, then the group-dialing follow-up (and the Pick
/// Up screen when a further call rang into a dialing wait, the line's
/// newCallWhileWaiting, which it then clears).
Task<SetupChange> setUpPhoneNumbers(RunState& run);
Task<SetupChange> setUpPickUp(RunState& run);
/// The pause is part of the initialisation string: it is sent again when the message has one.
Task<SetupChange> setUpMessage(RunState& run);
/// The hang-up time and the dial speed are part of the initialisation string: it is sent again.
Task<SetupChange> setUpDialTiming(RunState& run);
/// A wrong port setting shows at once: the port is opened again with it.
/// After a failed start-up check, the check tries the port again itself.
Task<SetupChange> setUpModem(RunState& run, bool afterFailedCheck);
/// Settings F6: caller ID, the caller's digits in the page and the rules by
/// caller, saved in two files. Switching caller ID on asks the modem for its
/// reports at the next initialisation, even one that refused them before.
Task<SetupChange> setUpCallerId(RunState& run);
/// Reminder F1: the reminder times.
Task<> setReminderTimes(RunState& run);
/// Log File F1: the log path, the log file's name following it.
Task<> setLogPath(RunState& run);
