#pragma once
// The call log: plain text, CR LF lines, fields separated by TAB, appended
// one line at a time (opened and closed for each line), never read back.
// Nothing is written while the log is off. A line that cannot be written is
// skipped with one notice on the panel; the monitoring goes on.
#include <string>

/// Sets logFileBase and logFileName from logMode, logPath and today's date.
void computeLogFileName();
/// The call line (date, call number, time of call, ring count), and the follow text if any.
void writeCallLine(const std::string& followText = "");
/// The current dialResult as a text line, then the retry line.
void writeRetryLine();
/// The reminder line, with "Reminder" or "Pwr Fail".
void writeReminderLine(const std::string& kind);
/// The modem recovery line.
void writeModemRecoveryLine();
/// One text line.
void writeTextLine(const std::string& text);
