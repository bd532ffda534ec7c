#pragma once
// The benchmarks of the real program, each returning its rows of the table.
#include <string>
#include <vector>

#include "tools/benchmark/bench_report.h"

struct BenchPaths {
    std::string telvora;    ///< the telvora binary
    std::string simulator;  ///< telvora-modem-sim
};

/// CPU time and wake-ups of Telvora waiting for calls against the simulator.
std::vector<BenchRow> idleBenchmark(const BenchPaths& paths, double seconds);
/// From a RING written to the modem device to "Checking" on the screen.
std::vector<BenchRow> ringBenchmark(const BenchPaths& paths, int trials);
/// From the launch with FAST to "Waiting" on the main screen.
std::vector<BenchRow> startUpBenchmark(const BenchPaths& paths, int launches);

