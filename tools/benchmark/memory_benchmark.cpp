// Resident memory of the real program over thousands of calls: telvora in
// its pseudo-terminal against the benchmark's own modem with the pager
// number selected, so that each RING is counted, dialled out and ends "Call
// Sent Successfully". libfaketime, preloaded into telvora alone, runs its
// clocks and its poll() time-outs many times faster: the 8-second ring
// silence and the 1-second dialling delay of a call pass in a fraction of a
// second. Growth between call 10 and the last is what a long run would leak.
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "tools/benchmark/bench_directory.h"
#include "tools/benchmark/bench_settings.h"
#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/interruption.h"
#include "tools/benchmark/process_stats.h"
#include "tools/benchmark/pty_modem.h"
#include "tools/benchmark/telvora_session.h"

namespace {

constexpr int warmUpCalls = 10;
constexpr double startLimitSeconds = 10;
// A call takes about ten of the program's seconds (the ring silence, the
// dialling delay, the dial): a call that runs past this many was not sped up.
constexpr double callLimitProgramSeconds = 30;
constexpr double callLimitSlackSeconds = 1;

std::string speedText(double speed) {
    char text[32];
    std::snprintf(text, sizeof text, "x%g", speed);
    return text;
}

std::vector<std::string> fastClockEnvironment(const FastClock& clock) {
    if (access(clock.library.c_str(), R_OK) != 0)
        throw std::runtime_error("no libfaketime at " + clock.library + " (Debian package faketime)");
    // FAKETIME_DONT_FAKE_MONOTONIC=0: the program's waits are measured on the monotonic clock.
    return {"LD_PRELOAD=" + clock.library, "FAKETIME=+0 " + speedText(clock.speed), "FAKETIME_DONT_FAKE_MONOTONIC=0"};
}

// The program shows "Call Sent Successfully" in the same screen update as the
// next call's "Waiting", after it has dropped stale modem input: the next
// RING may follow at once.
void handleCall(TelvoraSession& session, PtyModem& modem, const FastClock& clock, int number) {
    size_t from = session.output().size();
    modem.send("2\r");
    double limit = callLimitProgramSeconds / clock.speed + callLimitSlackSeconds;
    if (session.pumpUntilShown("Call Sent Successfully", from, monotonicSeconds() + limit, &modem) < 0)
        throw std::runtime_error("call " + std::to_string(number) + " did not end \"Call Sent Successfully\" within " +
                                 fixed(limit, 2) + " s (is libfaketime speeding the program up?)");
}

}  // namespace

std::vector<BenchRow> memoryBenchmark(const BenchPaths& paths, const FastClock& clock, int calls) {
    if (calls <= warmUpCalls) throw std::invalid_argument("more than " + std::to_string(warmUpCalls) + " calls needed");
    BenchDirectory directory("memory");
    writeQuickFiles(directory.path(), true);
    PtyModem modem;
    TelvoraSession session(paths.telvora, directory.path(), modem.device(), fastClockEnvironment(clock));
    if (session.pumpUntilShown("Waiting", 0, session.launchedAt() + startLimitSeconds, &modem) < 0)
        throw std::runtime_error("telvora did not show its main screen");
    long afterWarmUp = 0;
    double started = monotonicSeconds();
    for (int call = 1; call <= calls; ++call) {
        handleCall(session, modem, clock, call);
        if (call == warmUpCalls) afterWarmUp = residentKilobytes(session.pid());
    }
    long atEnd = residentKilobytes(session.pid());
    double seconds = monotonicSeconds() - started;
    session.end(&modem);

    long growth = atEnd - afterWarmUp;
    return {{"RSS growth of the telvora binary, call " + std::to_string(warmUpCalls) + " to " + std::to_string(calls),
             std::to_string(growth) + " KB (" + std::to_string(afterWarmUp) + " KB to " + std::to_string(atEnd) +
                 " KB; " + fixed(seconds, 0) + " s at " + speedText(clock.speed) + ")",
             "< 1024 KB", growth < 1024}};
}
