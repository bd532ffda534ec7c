// Resident memory of the whole program on the simulated platform after many
// calls: each call rings once, is dialled out to the selected pager number
// and ends "Call Sent Successfully". The virtual clock jumps over every wait,
// so ten thousand calls take seconds. Growth between call 10 and the last
// call is what a long run would leak.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/serial_port.h"
#include "platform/sim/sim_control.h"
#include "tests/support/monitoring.h"
#include "tests/support/scripted_modem.h"
#include "tests/support/telvora_run.h"
#include "tools/benchmark/bench_report.h"
#include "tools/benchmark/bench_settings.h"

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    return -1;
}

// The simulated serial port keeps every write for the tests to inspect; over
// thousands of calls that record is most of the growth, so it is measured
// apart: the touched part of its vector and each string's heap block.
long writeRecordKilobytes() {
    auto writes = sim::serialWrites();
    size_t bytes = writes.size() * sizeof(writes[0]);
    for (const auto& write : writes)
        if (write.second.capacity() > 15) bytes += malloc_usable_size(const_cast<char*>(write.second.data())) + 8;
    return static_cast<long>(bytes / 1024);
}

bool waitsForCall(TelvoraRun& run) {
    return run.runUntil([] { return currentLineEndsWith("Waiting") && serialWaiting() == 0; }, 600);
}

bool handleCall(TelvoraRun& run, ScriptedModem& modem) {
    modem.ring(1);
    if (!run.runUntil([] { return !currentLineEndsWith("Waiting"); }, 5)) return false;
    return waitsForCall(run);
}

}  // namespace

int main(int argc, char** argv) {
    const int warmUpCalls = 10;
    const int totalCalls = argc > 1 ? std::atoi(argv[1]) : 10000;
    TelvoraRun run("FAST", false);
    writeQuickFiles(run.directory(), true);
    ScriptedModem modem;
    modem.setDialSeconds(1);
    run.start();
    if (!waitsForCall(run)) {
        std::fprintf(stderr, "memory benchmark: the program did not reach the waiting state\n");
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    int handled = 0;
    long afterWarmUp = 0;
    long recordAfterWarmUp = 0;
    while (handled < totalCalls && handleCall(run, modem)) {
        if (++handled == warmUpCalls) {
            afterWarmUp = residentKilobytes();
            recordAfterWarmUp = writeRecordKilobytes();
        }
    }
    long atEnd = residentKilobytes();
    long recordAtEnd = writeRecordKilobytes();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    size_t dials = modem.dials().size();
    std::fprintf(stderr, "memory benchmark: %d calls, %zu dials, %.1f s real time (%.0f calls/s), %.0f h virtual\n",
                 handled, dials, seconds, handled / seconds, sim::elapsed() / 3600);
    if (handled < totalCalls) {
        std::fprintf(stderr, "memory benchmark: call %d did not end in the waiting state\n", handled + 1);
        return 1;
    }
    long rawGrowth = atEnd - afterWarmUp;
    long recordGrowth = recordAtEnd - recordAfterWarmUp;
    long growth = rawGrowth - recordGrowth;
    std::fprintf(stderr, "memory benchmark: RSS %ld KB after %d calls, %ld KB after %d; the record of %zu serial writes grew %ld KB\n",
                 afterWarmUp, warmUpCalls, atEnd, totalCalls, sim::serialWrites().size(), recordGrowth);
    printRow({"RSS growth, call " + std::to_string(warmUpCalls) + " to " + std::to_string(totalCalls),
              std::to_string(growth) + " KB (raw " + std::to_string(rawGrowth) + " - sim record " +
                  std::to_string(recordGrowth) + ")",
              "< 1024 KB", growth < 1024});
    return 0;
}
