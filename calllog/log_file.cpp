#include "calllog/log_file.h"

void computeLogFileName() {}
void writeCallLine(const std::string&) {}
void writeRetryLine() {}
void writeReminderLine(const std::string&) {}
void writeModemRecoveryLine() {}
void writeTextLine(const std::string&) {}
