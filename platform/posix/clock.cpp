// The wall clock for texts shown to the user, the monotonic clock for waits.
#include <sys/time.h>

#include <cstdio>
#include <ctime>

#include "platform/clock.h"

namespace {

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
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + fraction;
}

std::string clockSystemTime() {
    std::tm t = localNow();
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string clockSystemDate() {
    std::tm t = localNow();
    char text[40];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return text;
}

double clockElapsed() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}
