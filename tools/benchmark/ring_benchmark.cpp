// Ring latency: Telvora waits for calls against the benchmark's own modem;
// each trial writes one RING result ("2\r") to the modem device and times
// until "Checking" appears in the terminal output. With no number selected
// the call ends "No Numbers Selected" a second after the 8-second ring
// silence, and the next trial rings once Telvora waits again.
#include <stdexcept>

#include "tools/benchmark/bench_directory.h"
#include "tools/benchmark/bench_settings.h"
#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/interruption.h"
#include "tools/benchmark/pty_modem.h"
#include "tools/benchmark/telvora_session.h"

namespace {

constexpr double startLimitSeconds = 10;
constexpr double shownLimitSeconds = 5;
constexpr double callLimitSeconds = 30;
// Quiet time before each ring, so that the program is asleep in its wait.
constexpr double settleSeconds = 1;

double trialMilliseconds(TelvoraSession& session, PtyModem& modem) {
    session.pumpFor(settleSeconds, &modem);
    size_t from = session.output().size();
    double rung = monotonicSeconds();
    modem.send("2\r");
    double shown = session.pumpUntilShown("Checking", from, rung + shownLimitSeconds, &modem);
    if (shown < 0) throw std::runtime_error("telvora did not show \"Checking\" within 5 s of a RING");
    if (session.pumpUntilShown("No Numbers Selected", from, rung + callLimitSeconds, &modem) < 0)
        throw std::runtime_error("the call did not end with \"No Numbers Selected\"");
    return (shown - rung) * 1000;
}

}  // namespace

std::vector<BenchRow> ringBenchmark(const BenchPaths& paths, int trials, const std::vector<std::string>& words,
                                    const std::string& condition) {
    BenchDirectory directory("ring");
    writeQuickFiles(directory.path(), false);
    PtyModem modem;
    TelvoraSession session(paths.telvora, directory.path(), modem.device(), {}, words);
    std::vector<double> samples;
    if (session.pumpUntilShown("Waiting", 0, session.launchedAt() + startLimitSeconds, &modem) < 0)
        throw std::runtime_error("telvora did not show its main screen");
    for (int trial = 0; trial < trials; ++trial) samples.push_back(trialMilliseconds(session, modem));
    session.end(&modem);
    double middle = median(samples);
    return {{"RING to \"Checking\" on screen" + condition + " (median of " + std::to_string(trials) + ")",
             fixed(middle, 2) + " ms (max " + fixed(maximum(samples), 2) + ")", "median < 20 ms", middle < 20}};
}
