#pragma once
// The benchmarks of the real program, each returning its rows of the table.
#include <string>
#include <vector>

#include "tools/benchmark/bench_report.h"

struct BenchPaths {
    std::string telvora;    ///< the telvora binary
    std::string simulator;  ///< telvora-modem-sim
    std::string floor;      ///< telvora-startup-floor, the bare ncurses program of the start-up benchmark
};

/// libfaketime, preloaded to run the program's clocks and waits faster.
struct FastClock {
    std::string library;  ///< libfaketime.so.1
    /// The program's seconds per real second. Near x1000 its reply time-outs
    /// (2 and 5 s) shrink to a few real milliseconds and now and then run out.
    double speed = 200;
};

/// CPU time and wake-ups of Telvora waiting for calls against the simulator.
std::vector<BenchRow> idleBenchmark(const BenchPaths& paths, double seconds);
/// From a RING written to the modem device to "Checking" on the screen.
std::vector<BenchRow> ringBenchmark(const BenchPaths& paths, int trials);
/// Resident memory after the 10th and the last of many calls, each paged out, on a fast clock.
std::vector<BenchRow> memoryBenchmark(const BenchPaths& paths, const FastClock& clock, int calls);
/// From the launch with FAST to "Waiting" on the main screen, and the same for a bare ncurses program.
std::vector<BenchRow> startUpBenchmark(const BenchPaths& paths, int launches);
