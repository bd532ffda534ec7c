#include "platform/posix/serial/terminal_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

namespace {

struct ProcessTerminal {
    pid_t session = 0;
    dev_t terminal = 0;  ///< 0: none
};

// The fields after the process's name, split at blanks.
std::string_view nextField(std::string_view& rest) {
    size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    rest.remove_prefix(begin);
    std::string_view field = rest.substr(0, rest.find(' '));
    rest.remove_prefix(field.size());
    return field;
}

long numberOf(std::string_view field) {
    long value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// "1234 (name) S ppid pgrp session tty_nr ...": the name may hold blanks
// and parentheses, so the fields are counted from its last ")".
ProcessTerminal readProcessTerminal(const std::string& pid) {
    std::string path = "/proc/" + pid + "/stat";
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char text[512];
    ssize_t length = read(fd, text, sizeof text);
    close(fd);
    std::string_view rest(text, length > 0 ? static_cast<size_t>(length) : 0);
    size_t nameEnd = rest.rfind(')');
    if (nameEnd == std::string_view::npos) return {};
    rest.remove_prefix(nameEnd + 1);
    std::string_view fields[5];  // state, ppid, pgrp, session, tty_nr
    for (std::string_view& field : fields) field = nextField(rest);
    // tty_nr holds the major number in bits 8 to 15, the minor in bits 0 to 7 and 20 to 31.
    auto code = static_cast<unsigned long>(numberOf(fields[4]));
    if (code == 0) return {};
    auto major = static_cast<unsigned int>((code >> 8) & 0xfff);
    auto minor = static_cast<unsigned int>((code & 0xff) | ((code >> 12) & 0xfff00));
    return {static_cast<pid_t>(numberOf(fields[3])), makedev(major, minor)};
}

bool isNumber(const char* name) {
    if (*name == '\0') return false;
    for (; *name; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
    return true;
}

}  // namespace

pid_t terminalSession(dev_t device) {
    DIR* processes = opendir("/proc");
    if (processes == nullptr) return 0;
    pid_t session = 0;
    while (dirent* entry = readdir(processes)) {
        if (!isNumber(entry->d_name)) continue;
        ProcessTerminal process = readProcessTerminal(entry->d_name);
        if (process.terminal == device && process.session > 0) {
            session = process.session;
            break;
        }
    }
    closedir(processes);
    return session;
}
