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
/// From a RING written to the modem device to "Checking" on the screen; words go on
/// Telvora's command line, and condition names them in the row.
std::vector<BenchRow> ringBenchmark(const BenchPaths& paths, int trials, const std::vector<std::string>& words = {},
                                    const std::string& condition = "");
/// With MQTT= and a broker started for it: idle CPU and wake-ups while connected.
std::vector<BenchRow> mqttIdleBenchmark(const BenchPaths& paths, double seconds);
/// RING to "Checking" with the broker unreachable: nothing listening, and an address that never answers.
std::vector<BenchRow> mqttRingBenchmark(const BenchPaths& paths, int trials);
/// Many lines, one broker: total idle CPU, resident memory per instance, and
/// whether every call of a burst (one per line) reaches a subscriber.
std::vector<BenchRow> mqttLinesBenchmark(const BenchPaths& paths, int lines, double seconds);
/// Resident memory after the 10th and the last of many calls, each paged out, on a fast clock.
std::vector<BenchRow> memoryBenchmark(const BenchPaths& paths, const FastClock& clock, int calls);
/// From the launch with FAST to "Waiting" on the main screen, and the same for a bare ncurses program.
std::vector<BenchRow> startUpBenchmark(const BenchPaths& paths, int launches);
