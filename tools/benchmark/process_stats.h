#pragma once
// What the kernel counts for a running process: CPU time (utime + stime from
// /proc/PID/stat) and context switches (voluntary + nonvoluntary from
// /proc/PID/status). An idle process that sleeps in poll() switches out
// once each time it is woken, so the change of the count is its wake-ups.
// Resident memory is VmRSS from /proc/PID/status.
#include <sys/types.h>

struct ProcessStats {
    double cpuSeconds = 0;
    long contextSwitches = 0;
};

ProcessStats readProcessStats(pid_t pid);
long residentKilobytes(pid_t pid);
/// The resolution of cpuSeconds: one clock tick.
double clockTickSeconds();
