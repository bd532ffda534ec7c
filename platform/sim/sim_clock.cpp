// The virtual clock: elapsed seconds since reset, and a wall clock that moves
// with it. Wall time is kept as seconds since the epoch and shown in UTC, so
// tests do not depend on the machine's time zone.
#include <cmath>
#include <ctime>

#include "platform/clock.h"
#include "platform/clock_text.h"
#include "platform/sim/sim_control.h"
#include "platform/sim/sim_internal.h"

namespace {

double virtualElapsed = 0;
double wallAtZero = 0;  // wall seconds since the epoch when elapsed was 0

double wallNow() { return wallAtZero + virtualElapsed; }

std::tm brokenDown() {
    std::time_t whole = static_cast<std::time_t>(std::floor(wallNow()));
    std::tm parts{};
    gmtime_r(&whole, &parts);
    return parts;
}

}  // namespace

double clockElapsed() { return virtualElapsed; }

double clockTimeOfDay() {
    double wall = wallNow();
    return std::fmod(wall, 86400.0);
}

std::string clockSystemTime() { return timeText(brokenDown()); }

std::string clockSystemDate() { return dateText(brokenDown()); }

namespace sim {

void setWallClock(int year, int month, int day, int hour, int minute, double second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    double wall = static_cast<double>(timegm(&t)) + second;
    wallAtZero = wall - virtualElapsed;
}

double elapsed() { return virtualElapsed; }

namespace internal {

void setElapsed(double moment) {
    if (moment > virtualElapsed) virtualElapsed = moment;
}

void resetClock() {
    virtualElapsed = 0;
    setWallClock(2026, 12, 22, 9, 0, 0);
}

}  // namespace internal
}  // namespace sim
