#pragma once
// Ctrl-C, SIGTERM or SIGHUP while a benchmark runs: the signal only sets a
// flag, and the waiting loops throw Interrupted, so that every process and
// file the benchmark made is ended and removed on the way out.
struct Interrupted {};

/// Installs the handlers (without SA_RESTART, so a poll returns at once).
void catchInterruptions();
/// Throws Interrupted once a signal has come.
void throwIfInterrupted();

/// Seconds on the monotonic clock.
double monotonicSeconds();
