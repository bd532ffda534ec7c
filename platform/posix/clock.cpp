// The wall clock for texts shown to the user, the monotonic clock for waits.
#include <sys/time.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/clock_text.h"

namespace {

// The fraction comes from the same reading as the broken-down time, so the two cannot fall on
// different sides of a second.
std::tm localNow(double* fraction = nullptr) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    std::tm parts{};
    localtime_r(&now.tv_sec, &parts);
    if (fraction) *fraction = now.tv_usec / 1e6;
    return parts;
}

}  // namespace

double clockTimeOfDay() {
    double fraction = 0;
    std::tm t = localNow(&fraction);
    // Seconds since local midnight: 01:02:03.5 gives 3600 + 120 + 3.5 = 3723.5.
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + fraction;
}

std::string clockSystemTime() { return timeText(localNow()); }

std::string clockSystemDate() { return dateText(localNow()); }

// Unaffected by changes to the wall clock; only differences between two readings mean anything.
double clockElapsed() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}
