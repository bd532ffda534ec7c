// Telvora publishing to a broker: a mosquitto of the benchmark's own on a
// free port of 127.0.0.1, in the benchmark's directory. Idle while
// connected (keep-alive 60 s), RING to "Checking" while the broker cannot be
// reached, and many lines at once on one broker, each against a modem
// played by the benchmark.
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include "tests/support/mosquitto_broker.h"
#include "tools/benchmark/bench_directory.h"
#include "tools/benchmark/bench_settings.h"
#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/interruption.h"
#include "tools/benchmark/process_stats.h"
#include "tools/benchmark/pty_modem.h"
#include "tools/benchmark/simulator_process.h"
#include "tools/benchmark/telvora_session.h"

namespace {

using broker_test::MosquittoBroker;
using broker_test::Subscriber;

constexpr double startLimitSeconds = 30;
constexpr double settleSeconds = 2;
// Only feeds the wake-up allowance of the idle benchmark. It is not passed to telvora, so changing
// it moves the limit and not the interval of the pings.
constexpr double keepAliveSeconds = 60;

// start() reports a problem as text, which becomes an exception here, so callers only ever hold a
// broker that reported none. The broker's files get a subdirectory of their own, apart from those
// of the program under test.
std::unique_ptr<MosquittoBroker> startBroker(const std::string& directory) {
    std::string place = directory + "/broker";
    mkdir(place.c_str(), 0700);
    auto broker = std::make_unique<MosquittoBroker>(place);
    std::string problem = broker->start();
    if (!problem.empty()) throw std::runtime_error(problem);
    return broker;
}

std::string urlWord(const MosquittoBroker& broker) { return "MQTT=mqtt://127.0.0.1:" + std::to_string(broker.port()); }

// A line: its directory, the modem the benchmark plays and Telvora on it.
struct Line {
    std::string directory;
    PtyModem modem;
    // A pointer because the session can start only once the directory is filled and the modem has
    // a device name. Declared last, it is destroyed first, so the program is ended while its modem
    // is still open.
    std::unique_ptr<TelvoraSession> session;
};

// Reads every terminal and answers every modem until the test holds or the time is up.
bool pumpAllUntil(std::vector<std::unique_ptr<Line>>& lines, const std::function<bool()>& done, double seconds) {
    double deadline = monotonicSeconds() + seconds;
    for (;;) {
        // Tested before the deadline, so a condition met during the last pass still counts as
        // success.
        if (done()) return true;
        if (monotonicSeconds() > deadline) return false;
        throwIfInterrupted();
        // The lines take turns of 2 to 3 ms, so a pass over 20 quiet lines takes roughly 40 to 60
        // ms. The condition is tested once a pass, which limits how finely the caller can time it.
        for (auto& line : lines) line->session->pumpFor(0.002, &line->modem);
    }
}

// The last availability payload decides: a line that came online and then reported something else
// is not in the set.
std::set<std::string> linesOnline(const Subscriber& subscriber, int count) {
    std::set<std::string> online;
    for (int i = 1; i <= count; ++i) {
        std::vector<std::string> seen = subscriber.payloadsOf("telvora/line" + std::to_string(i) + "/availability");
        if (!seen.empty() && seen.back() == "online") online.insert("line" + std::to_string(i));
    }
    return online;
}

// Counts lines and not events: the break stops at a line's first call, so one line publishing two
// calls cannot stand in for a silent one, and a result equal to count means that every line has
// delivered.
int linesWithCall(const Subscriber& subscriber, int count) {
    int called = 0;
    for (int i = 1; i <= count; ++i) {
        for (const std::string& payload : subscriber.payloadsOf("telvora/line" + std::to_string(i) + "/event"))
            if (payload.find("\"event\":\"call\"") != std::string::npos) {
                ++called;
                break;
            }
    }
    return called;
}

}  // namespace

std::vector<BenchRow> mqttIdleBenchmark(const BenchPaths& paths, double seconds) {
    BenchDirectory directory("mqtt-idle");
    writeQuickFiles(directory.path(), false, 1);
    std::unique_ptr<MosquittoBroker> broker = startBroker(directory.path());
    SimulatorProcess simulator(paths.simulator, directory.path());
    TelvoraSession session(paths.telvora, directory.path(), simulator.device(), {},
                           {urlWord(*broker), "MQTT_ID=bench"});
    if (session.pumpUntilShown("Waiting", 0, session.launchedAt() + startLimitSeconds) < 0)
        throw std::runtime_error("telvora did not show its main screen against the simulator");
    // Asked of the broker once, without waiting: the retained message has to be there by the time
    // the main screen shows.
    if (broker->retained("telvora/bench/availability") != "online")
        throw std::runtime_error("telvora did not connect to the broker");
    // Lets the work of starting and connecting die down, so that it is not charged to the idle
    // stretch.
    session.pumpFor(settleSeconds);

    ProcessStats before = readProcessStats(session.pid());
    double from = monotonicSeconds();
    session.pumpFor(seconds);
    ProcessStats after = readProcessStats(session.pid());
    // The measured span, not the requested seconds, is the divisor below, since the last poll can
    // run slightly over.
    double span = monotonicSeconds() - from;
    // Read before the session ends, because afterwards it would no longer tell whether the
    // connection survived the idle stretch.
    bool stillOnline = broker->retained("telvora/bench/availability") == "online";
    session.end();

    double cpu = after.cpuSeconds - before.cpuSeconds;
    // For example, 0.03 s of CPU in 60 s is 0.05 %. CPU time comes in whole clock ticks: at 100
    // ticks a second one tick in 60 s is already 0.017 %, so a short stretch gives a coarse
    // figure.
    double share = cpu / span * 100;
    long wakeUps = after.contextSwitches - before.contextSwitches;
    // Scaled to a minute to compare with the allowance of 1 + 2 + 1 = 4: 8 wake-ups in 120 s are 4
    // a minute and just pass.
    double perMinute = static_cast<double>(wakeUps) / span * 60;
    // The clock's minute, the keep-alive's ping and its answer, and one more.
    double allowed = 1 + 2 * 60 / keepAliveSeconds + 1;
    std::string over = " in " + fixed(span, 1) + " s";
    return {{"CPU idle, MQTT connected", fixed(share, 3) + " % (" + fixed(cpu * 1000, 0) + " ms" + over + ")",
             "< 0.1 % of one core", share < 0.1},
            {"Wake-ups idle, MQTT connected (keep-alive 60 s)",
             std::to_string(wakeUps) + over + " (" + fixed(perMinute, 2) + "/min)",
             "<= " + fixed(allowed, 0) + " a minute", perMinute <= allowed},
            {"Still connected after the idle stretch", stillOnline ? "yes" : "no", "yes", stillOnline}};
}

// 127.0.0.1 on a port nobody listens on refuses at once; 192.0.2.1 (kept for
// documentation, routed nowhere) leaves each attempt to its time-out.
std::vector<BenchRow> mqttRingBenchmark(const BenchPaths& paths, int trials) {
    std::vector<BenchRow> rows;
    for (const auto& [url, condition] :
         {std::pair<std::string, std::string>{"MQTT=mqtt://127.0.0.1:1", ", broker refusing"},
          {"MQTT=mqtt://192.0.2.1:1883", ", broker never answering"}}) {
        // The URL travels as an extra word on telvora's command line, and the condition ends up in
        // the row's label, which keeps the two results apart. Each pass starts a new session with
        // its own modem.
        std::vector<BenchRow> ring = ringBenchmark(paths, trials, {url}, condition);
        rows.insert(rows.end(), ring.begin(), ring.end());
    }
    return rows;
}

std::vector<BenchRow> mqttLinesBenchmark(const BenchPaths& paths, int count, double seconds) {
    BenchDirectory directory("mqtt-lines");
    std::unique_ptr<MosquittoBroker> broker = startBroker(directory.path());
    // Subscribed before any line starts, so that the first availability messages are seen too.
    // Both counting functions read what this subscriber has collected.
    Subscriber subscriber(*broker, directory.path() + "/subscriber.txt", {"telvora/+/event", "telvora/+/availability"});
    if (!subscriber.ready()) throw std::runtime_error("the subscriber did not subscribe");
    std::vector<std::unique_ptr<Line>> lines;
    for (int i = 1; i <= count; ++i) {
        auto line = std::make_unique<Line>();
        line->directory = directory.path() + "/line" + std::to_string(i);
        mkdir(line->directory.c_str(), 0700);
        writeQuickFiles(line->directory, false);
        line->session = std::make_unique<TelvoraSession>(
            paths.telvora, line->directory, line->modem.device(), std::vector<std::string>{},
            std::vector<std::string>{urlWord(*broker), "MQTT_ID=line" + std::to_string(i)});
        lines.push_back(std::move(line));
    }
    auto allOnline = [&] { return static_cast<int>(linesOnline(subscriber, count).size()) == count; };
    if (!pumpAllUntil(lines, allOnline, startLimitSeconds * 2))
        throw std::runtime_error(std::to_string(linesOnline(subscriber, count).size()) + " of " +
                                 std::to_string(count) + " lines came online");
    // A condition that never holds makes this a plain wait that keeps every terminal read and
    // every modem answered.
    pumpAllUntil(
        lines, [] { return false; }, settleSeconds);

    std::vector<ProcessStats> before;
    // Kept in the order of lines, since the later readings are matched to these by index.
    for (auto& line : lines) before.push_back(readProcessStats(line->session->pid()));
    double from = monotonicSeconds();
    pumpAllUntil(
        lines, [] { return false; }, seconds);
    double span = monotonicSeconds() - from;
    double cpu = 0;
    std::vector<double> resident;
    for (size_t i = 0; i < lines.size(); ++i) {
        cpu += readProcessStats(lines[i]->session->pid()).cpuSeconds - before[i].cpuSeconds;
        resident.push_back(static_cast<double>(residentKilobytes(lines[i]->session->pid())) / 1024);
    }

    double rung = monotonicSeconds();
    // All RINGs are written before anything is pumped, so the calls reach the broker as a burst.
    // The clock starts ahead of the first.
    for (auto& line : lines) line->modem.send("2\r");
    bool arrived = pumpAllUntil(
        lines, [&] { return linesWithCall(subscriber, count) == count; }, 60);
    double burst = monotonicSeconds() - rung;
    // Counted again for the table, because after a time-out arrived only says that some are
    // missing. The burst time is then the length of the wait and not the arrival of the last call.
    int called = linesWithCall(subscriber, count);
    for (auto& line : lines) line->session->end(&line->modem);

    // The sum over all processes, so the limit grows with the count: 20 lines may use 2.0 % of one
    // core together.
    double share = cpu / span * 100;
    std::string n = std::to_string(count);
    return {{"CPU idle, " + n + " lines on one broker (sum)",
             fixed(share, 3) + " % (" + fixed(cpu * 1000, 0) + " ms in " + fixed(span, 1) + " s)",
             "< " + fixed(0.1 * count, 1) + " % of one core (0.1 % each)", share < 0.1 * count},
            {"Resident memory per instance",
             "median " + fixed(median(resident), 1) + " MB, max " + fixed(maximum(resident), 1) + " MB", "(measured)",
             true},
            {"Calls of a burst at the subscriber (one per line)",
             std::to_string(called) + " of " + n + " (the last " + fixed(burst, 1) + " s after the RINGs)", "every one",
             arrived}};
}
