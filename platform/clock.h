#pragma once
// Time as Telvora uses it: the time of day and date shown to the user come
// from the wall clock; every wait is measured on a monotonic clock, so a wait
// that spans midnight (or a clock change) still ends after its length.
#include <string>

/// Seconds since local midnight, with fractions.
double clockTimeOfDay();
/// The system time as HH:MM:SS (24-hour).
std::string clockSystemTime();
/// The system date as MM-DD-YYYY.
std::string clockSystemDate();
/// Seconds on the monotonic clock, with fractions.
double clockElapsed();

/// A moment on the monotonic clock at which a wait ends.
struct Deadline {
    double at;
};

/// The moment seconds from now.
Deadline deadlineAfter(double seconds);
/// A deadline that never comes.
Deadline noDeadline();
/// True when now is at or past the deadline.
bool deadlineReached(Deadline deadline);
/// The earlier of two deadlines.
Deadline earlier(Deadline a, Deadline b);
/// The moment the wall clock next turns to a new minute.
Deadline nextMinuteChange();
