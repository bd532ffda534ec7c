#pragma once
// The call log: plain text, CR LF lines, fields separated by TAB, appended
// one line at a time (opened and closed for each line), never read back.
// Nothing is written while the log is off. A line that cannot be written is
// skipped with one notice on the panel; the monitoring goes on.
//
// The name is fixed by logMode when it is computed: "Append" keeps one file
// QX_LOG.DAT, "Daily" one per day (QXLOG-15.MAR), "Monthly" one per month
// (QXLOG.MAR). A logMode outside 1 to 3 (a hand-edited settings file) is
// taken as "Append". The name is not recomputed when the date changes.
#include <string>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"

/// The run's log writer: which file's failure was told, so that one notice
/// is enough until writing to it works again (or another file fails).
struct CallLog {
    std::string logFileBase;                 ///< the file's name, without the path
    std::string logFileName = "QX_LOG.DAT";  ///< where the lines go
    std::string failureNoticedFor;
};

/// Sets logFileBase and logFileName from logMode, logPath and today's date.
/// A path without its closing "/" gets one.
void computeLogFileName(CallLog& log, const ConfigRecord& settings);
/// The call line (date, call number, time of call, ring count, and the
/// caller's number and name when the modem reported them), and the follow text if any.
void writeCallLine(CallLog& log, StatusText& status, const LoopState& loop, const std::string& followText = "");
/// The result of the failed attempt as a text line, then the retry line.
void writeRetryLine(CallLog& log, StatusText& status, const LoopState& loop, const std::string& dialResult);
/// The reminder line, with "Reminder" or "Pwr Fail", at the given minute (HH:MM) or now.
void writeReminderLine(CallLog& log, StatusText& status, const std::string& kind, const std::string& minute = "");
/// The modem recovery line of the call being handled.
void writeModemRecoveryLine(CallLog& log, StatusText& status, const LoopState& loop);
/// The modem recovery line when no call was being handled: N/A for the
/// call, the time of day, no rings.
void writeWaitingModemRecoveryLine(CallLog& log, StatusText& status);
/// One text line.
void writeTextLine(CallLog& log, StatusText& status, const std::string& text);
