/*
 * Writes time-stamped event lines to a file or to standard output and makes raw modem text fit for
 * one line. logEvent writes its text unchanged, so text that may hold line ends should go through
 * printable first.
 */
#include "tools/event_log.h"

#include <sys/time.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

EventLog openEventLog(const std::string& path) {
    if (path.empty()) return {};
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) throw std::runtime_error("cannot open the log " + path + ": " + std::strerror(errno));
    return {file, true};
}

void closeEventLog(EventLog& log) {
    if (log.ownsFile) std::fclose(log.file);
    // Back to standard output without ownership, so closing twice or logging afterwards does not
    // touch the closed file.
    log = {};
}

void logEvent(EventLog& log, const std::string& text) {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    // Microseconds are cut to milliseconds, not rounded: 45678 is shown as .045.
    std::fprintf(log.file, "%s.%03d %s\n", stamp, static_cast<int>(now.tv_usec / 1000), text.c_str());
    std::fflush(log.file);
}

std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) {
            // Bytes from 127 up are escaped one by one, so a two-byte UTF-8 character appears as
            // two codes, such as \xC3\xA9.
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
            shown += code;
        } else
            shown += c;
    }
    return shown;
}
