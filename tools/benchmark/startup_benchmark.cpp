// Launch time: each launch in a fresh directory with the quick settings and
// the benchmark's own modem answering at once, timed from the fork to the
// first "Waiting" in the terminal output (the main screen's waiting line).
// The floor, a bare colour ncurses program that shows "Waiting" and ends, is
// launched the same way, each launch beside one of Telvora's, so that both
// meet the same load on the machine; Telvora's median is also given as a
// multiple of the floor's.
#include <stdexcept>

#include "tools/benchmark/bench_directory.h"
#include "tools/benchmark/bench_settings.h"
#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/pty_modem.h"
#include "tools/benchmark/telvora_session.h"

namespace {

constexpr double launchLimitSeconds = 10;
constexpr double floorRatioLimit = 1.2;

double launchMilliseconds(const std::string& binary) {
    BenchDirectory directory("startup");
    writeQuickFiles(directory.path(), false);
    PtyModem modem;
    TelvoraSession session(binary, directory.path(), modem.device());
    double shown = session.pumpUntilShown("Waiting", 0, session.launchedAt() + launchLimitSeconds, &modem);
    session.end(&modem);
    if (shown < 0) throw std::runtime_error(binary + " did not show \"Waiting\" within 10 s of the launch");
    return (shown - session.launchedAt()) * 1000;
}

std::string millisecondsText(const std::vector<double>& samples) {
    return fixed(median(samples), 1) + " ms (max " + fixed(maximum(samples), 1) + ")";
}

}  // namespace

std::vector<BenchRow> startUpBenchmark(const BenchPaths& paths, int launches) {
    std::vector<double> telvora, floor;
    for (int launch = 0; launch < launches; ++launch) {
        floor.push_back(launchMilliseconds(paths.floor));
        telvora.push_back(launchMilliseconds(paths.telvora));
    }
    std::string count = "(median of " + std::to_string(launches) + ")";
    double middle = median(telvora);
    double ratio = middle / median(floor);
    return {{"Launch with FAST to \"Waiting\" " + count, millisecondsText(telvora), "< 200 ms", middle < 200},
            {"Launch of a bare colour ncurses screen " + count, millisecondsText(floor), "", true},
            {"Launch against the bare ncurses screen", fixed(ratio, 2) + " times", "<= 1.2 times",
             ratio <= floorRatioLimit}};
}
