#include "tools/benchmark/process_stats.h"

#include <unistd.h>

#include <fstream>
#include <initializer_list>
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

// The sum of the /proc/PID/status fields with these names ("Name:" lines).
long statusSum(pid_t pid, std::initializer_list<const char*> names) {
    std::istringstream status(procFile(pid, "status"));
    long total = 0;
    std::string line;
    while (std::getline(status, line))
        for (const char* name : names)
            if (line.rfind(std::string(name) + ":", 0) == 0) total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

}  // namespace

double clockTickSeconds() { return 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK)); }

ProcessStats readProcessStats(pid_t pid) {
    return {cpuSeconds(pid), statusSum(pid, {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"})};
}

long residentKilobytes(pid_t pid) { return statusSum(pid, {"VmRSS"}); }
