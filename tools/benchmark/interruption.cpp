/*
 * Turns termination signals into a flag that waiting code polls and converts to an exception, and
 * supplies the clock for timing.
 */
#include "tools/benchmark/interruption.h"

#include <signal.h>
#include <time.h>

#include <initializer_list>

namespace {

// A type that a signal handler may write; nothing clears it, so each later check throws again.
volatile sig_atomic_t interrupted = 0;

void noteInterruption(int) { interrupted = 1; }

}  // namespace

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void throwIfInterrupted() {
    if (interrupted) throw Interrupted{};
}

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
