#include "tools/benchmark/process_stats.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string procFile(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    if (!in) throw std::runtime_error("cannot read /proc/" + std::to_string(pid) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fields 14 and 15 of /proc/PID/stat; the command name before them is in
// parentheses and may hold blanks, so counting starts after the last ')'.
double cpuSeconds(pid_t pid) {
    std::string stat = procFile(pid, "stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int number = 3; number < 14; ++number) fields >> field;
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) * clockTickSeconds();
}

long contextSwitches(pid_t pid) {
    std::istringstream status(procFile(pid, "status"));
    long total = 0;
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

}  // namespace

double clockTickSeconds() { return 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK)); }

ProcessStats readProcessStats(pid_t pid) { return {cpuSeconds(pid), contextSwitches(pid)}; }
