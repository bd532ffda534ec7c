// Launch time: each launch in a fresh directory with the quick settings and
// the benchmark's own modem answering at once, timed from the fork to the
// first "Waiting" in the terminal output (the main screen's waiting line).
#include <stdexcept>

#include "tools/benchmark/bench_directory.h"
#include "tools/benchmark/bench_settings.h"
#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/pty_modem.h"
#include "tools/benchmark/telvora_session.h"

namespace {

constexpr double launchLimitSeconds = 10;

double launchMilliseconds(const BenchPaths& paths) {
    BenchDirectory directory("startup");
    writeQuickFiles(directory.path(), false);
    PtyModem modem;
    TelvoraSession session(paths.telvora, directory.path(), modem.device());
    double shown = session.pumpUntilShown("Waiting", 0, session.launchedAt() + launchLimitSeconds, &modem);
    session.end(&modem);
    if (shown < 0) throw std::runtime_error("telvora did not show its main screen within 10 s of the launch");
    return (shown - session.launchedAt()) * 1000;
}

}  // namespace

std::vector<BenchRow> startUpBenchmark(const BenchPaths& paths, int launches) {
    std::vector<double> samples;
    for (int launch = 0; launch < launches; ++launch) samples.push_back(launchMilliseconds(paths));
    double middle = median(samples);
    return {{"Launch with FAST to \"Waiting\" (median of " + std::to_string(launches) + ")",
             fixed(middle, 1) + " ms (max " + fixed(maximum(samples), 1) + ")", "< 200 ms", middle < 200}};
}
