// Deadlines on the monotonic clock, and the next minute change of the wall clock.
#include <cmath>
#include <limits>

#include "platform/clock.h"

Deadline deadlineAfter(double seconds) { return Deadline{clockElapsed() + seconds}; }

Deadline noDeadline() { return Deadline{std::numeric_limits<double>::infinity()}; }

bool deadlineReached(Deadline deadline) { return clockElapsed() >= deadline.at; }

Deadline earlier(Deadline a, Deadline b) { return a.at <= b.at ? a : b; }

Deadline nextMinuteChange() {
    double secondsIntoMinute = std::fmod(clockTimeOfDay(), 60.0);
    return deadlineAfter(60.0 - secondsIntoMinute);
}
