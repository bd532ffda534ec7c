#include "reminders/time_of_day.h"

#include "platform/clock.h"

void normalizeTime(std::string&) {}
std::string currentClockText() { return clockSystemTime().substr(0, 5); }
bool checkTimeField(int, int) { return true; }
