#pragma once
// The setup screens as the program runs them: each shows the run's records;
// what it accepted is stored, its file saved (a save's problem noted on the
// panel) and answered with what the line needs.
#include "platform/task.h"
#include "screens/setup_change.h"

struct CallerRules;
struct ModemState;

/// Settings F1: the numbers, then the group-dialing follow-up (and the Pick
/// Up screen when a further call rang into a dialing wait, the line's
/// newCallWhileWaiting, which it then clears).
Task<SetupChange> setUpPhoneNumbers(int& newCallWhileWaiting);
Task<SetupChange> setUpPickUp();
/// The pause is part of the initialisation string: it is sent again when the message has one.
Task<SetupChange> setUpMessage();
/// The hang-up time and the dial speed are part of the initialisation string: it is sent again.
Task<SetupChange> setUpDialTiming();
/// A wrong port setting shows at once: the port is opened again with it.
/// After a failed start-up check, the check tries the port again itself.
Task<SetupChange> setUpModem(bool afterFailedCheck);
/// Settings F6: caller ID, the caller's digits in the page and the rules by
/// caller, saved in two files. Switching caller ID on asks the modem for its
/// reports at the next initialisation, even one that refused them before.
Task<SetupChange> setUpCallerId(CallerRules& rules, ModemState& modem);
/// Reminder F1: the reminder times.
Task<> setReminderTimes();
/// Log File F1: the log path, the log file's name following it.
Task<> setLogPath();
