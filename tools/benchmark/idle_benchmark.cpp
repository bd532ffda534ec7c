// Waiting for calls: Telvora against the modem simulator (no calls), its
// CPU time and context switches read from /proc before and after a quiet
// stretch that starts once the main screen is up and settled. A hook is
// named, as a service with one would run.
#include <stdexcept>

#include "tools/benchmark/bench_directory.h"
#include "tools/benchmark/bench_settings.h"
#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/interruption.h"
#include "tools/benchmark/process_stats.h"
#include "tools/benchmark/simulator_process.h"
#include "tools/benchmark/telvora_session.h"

namespace {

constexpr double startLimitSeconds = 15;
// The simulator echoes commands after ATZ, as modems do: without a reply
// pause its late "0" to the init string would be taken for a call.
constexpr int replyWait = 1;
constexpr double settleSeconds = 2;

}  // namespace

std::vector<BenchRow> idleBenchmark(const BenchPaths& paths, double seconds) {
    BenchDirectory directory("idle");
    writeQuickFiles(directory.path(), false, replyWait);
    SimulatorProcess simulator(paths.simulator, directory.path());
    // A hook named costs nothing while no event comes.
    TelvoraSession session(paths.telvora, directory.path(), simulator.device(), {}, {"HOOK=/bin/true"});
    if (session.pumpUntilShown("Waiting", 0, session.launchedAt() + startLimitSeconds) < 0)
        throw std::runtime_error("telvora did not show its main screen against the simulator");
    session.pumpFor(settleSeconds);

    ProcessStats before = readProcessStats(session.pid());
    double from = monotonicSeconds();
    session.pumpFor(seconds);
    ProcessStats after = readProcessStats(session.pid());
    double span = monotonicSeconds() - from;
    session.end();

    double cpu = after.cpuSeconds - before.cpuSeconds;
    double share = cpu / span * 100;
    long wakeUps = after.contextSwitches - before.contextSwitches;
    double perSecond = static_cast<double>(wakeUps) / span;
    std::string over = " in " + fixed(span, 1) + " s";
    return {{"CPU while waiting for calls", fixed(share, 3) + " % (" + fixed(cpu * 1000, 0) + " ms" + over + ")",
             "< 0.1 % of one core", share < 0.1},
            {"Wake-ups while waiting for calls", std::to_string(wakeUps) + over + " (" + fixed(perSecond, 2) + "/s)",
             "<= 1 per second", perSecond <= 1.0}};
}
