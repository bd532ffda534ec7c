// telvora-bench: the benchmarks of the real program, each named on the
// command line (idle, ring, memory, startup, and with a broker of their own
// mqtt-idle, mqtt-ring, mqtt-lines); prints one table row per figure.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/benchmark/benchmarks.h"
#include "tools/benchmark/interruption.h"

namespace {

const char* const usage =
    "Usage: telvora-bench [--telvora PATH] [--simulator PATH] [--floor PATH] [--idle-seconds S]\n"
    "                     [--trials N] [--calls N] [--lines N] [--faketime LIBRARY] [--speed F]\n"
    "                     idle|ring|memory|startup|mqtt-idle|mqtt-ring|mqtt-lines...\n";

// Joins relative to the directory of the running executable, so the defaults do not depend on the
// current directory: from /b/tools/benchmark, "../../telvora" becomes /b/telvora. If the link
// cannot be read, self is empty and the path stays relative to the current directory.
std::string besideThisProgram(const std::string& relative) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / relative).lexically_normal().string();
}

struct Options {
    BenchPaths paths{besideThisProgram("../../telvora"), besideThisProgram("../telvora-modem-sim"),
                     besideThisProgram("telvora-startup-floor")};
    double idleSeconds = 60;
    int trials = 10;
    int calls = 2000;
    int lines = 32;
    FastClock clock{"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"};
};

// Runs one benchmark to its end before printing, so one that throws leaves no rows. The idle time
// is doubled for mqtt-idle, 120 seconds by default, and passed on unchanged to idle and
// mqtt-lines.
void runBenchmark(const std::string& name, const Options& options) {
    std::vector<BenchRow> rows;
    if (name == "idle")
        rows = idleBenchmark(options.paths, options.idleSeconds);
    else if (name == "ring")
        rows = ringBenchmark(options.paths, options.trials);
    else if (name == "memory")
        rows = memoryBenchmark(options.paths, options.clock, options.calls);
    else if (name == "startup")
        rows = startUpBenchmark(options.paths, options.trials);
    else if (name == "mqtt-idle")
        rows = mqttIdleBenchmark(options.paths, options.idleSeconds * 2);
    else if (name == "mqtt-ring")
        rows = mqttRingBenchmark(options.paths, options.trials);
    else if (name == "mqtt-lines")
        rows = mqttLinesBenchmark(options.paths, options.lines, options.idleSeconds);
    else
        throw std::invalid_argument("unknown benchmark " + name);
    for (const auto& row : rows) printRow(row);
}

}  // namespace

// Exit status is 0 when every named benchmark ran to its end, 1 when one threw, 2 for a bad
// command line and 130 after an interruption. A row marked FAIL does not change it.
int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // False for the last word, so a trailing "--trials" without its number matches no option,
        // starts with a dash and ends in the usage text.
        bool valued = i + 1 < argc;
        if (word == "--telvora" && valued)
            options.paths.telvora = argv[++i];
        else if (word == "--simulator" && valued)
            options.paths.simulator = argv[++i];
        else if (word == "--floor" && valued)
            options.paths.floor = argv[++i];
        else if (word == "--idle-seconds" && valued)
            options.idleSeconds = std::atof(argv[++i]);
        else if (word == "--trials" && valued)
            options.trials = std::atoi(argv[++i]);
        else if (word == "--lines" && valued)
            options.lines = std::atoi(argv[++i]);
        else if (word == "--calls" && valued)
            options.calls = std::atoi(argv[++i]);
        else if (word == "--faketime" && valued)
            options.clock.library = argv[++i];
        else if (word == "--speed" && valued)
            options.clock.speed = std::atof(argv[++i]);
        else if (!word.empty() && word[0] != '-')
            names.push_back(word);
        else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    // The mqtt benchmarks run only when named.
    if (names.empty()) names = {"idle", "ring", "memory", "startup"};
    // Installed before the first benchmark starts a process, so that a signal unwinds the stack
    // and the destructors can clean up.
    catchInterruptions();
    int failed = 0;
    for (const auto& name : names) {
        try {
            runBenchmark(name, options);
        } catch (const Interrupted&) {
            // Interrupted does not derive from std::exception, hence its own handler; it ends the
            // whole run, where other errors only end one benchmark.
            std::fprintf(stderr, "telvora-bench: interrupted\n");
            // 128 plus SIGINT's number 2, as shells report it; SIGTERM and SIGHUP give the same
            // status here.
            return 130;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "telvora-bench: %s: %s\n", name.c_str(), error.what());
            // Remembered while the remaining benchmarks still run.
            failed = 1;
        }
    }
    return failed;
}
