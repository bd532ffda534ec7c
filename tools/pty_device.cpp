#include "tools/pty_device.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// A pseudo-terminal starts in cooked mode with echo on: Telvora's commands
// would come back to it as if the modem had said them.
void makeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) fail("cannot read the terminal settings");
    cfmakeraw(&settings);
    if (tcsetattr(fd, TCSANOW, &settings) != 0) fail("cannot make the terminal raw");
}

// Until the slave has been opened once the master does not report a hang-up,
// and what is written to it waits in the device for whoever opens it first.
// Opened and closed once, the slave reads as closed from the start.
void touchSlave(const std::string& path) {
    int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) fail("cannot open " + path);
    close(slave);
}

void makeLink(const std::string& target, const std::string& linkPath) {
    struct stat existing {};
    if (lstat(linkPath.c_str(), &existing) == 0) {
        // Only a link left behind by an earlier run is replaced, never a file.
        if (!S_ISLNK(existing.st_mode)) throw std::runtime_error(linkPath + " exists and is not a symlink");
        unlink(linkPath.c_str());
    }
    if (symlink(target.c_str(), linkPath.c_str()) != 0) fail("cannot make the link " + linkPath);
}

}  // namespace

PtyDevice openPty(const std::string& linkPath) {
    PtyDevice pty;
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (pty.master < 0) fail("cannot open a pseudo-terminal");
    try {
        if (grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) fail("cannot unlock the pseudo-terminal");
        const char* name = ptsname(pty.master);
        if (!name) fail("cannot name the pseudo-terminal");
        pty.slavePath = name;
        makeRaw(pty.master);
        touchSlave(pty.slavePath);
        if (!linkPath.empty()) {
            makeLink(pty.slavePath, linkPath);
            pty.linkPath = linkPath;
        }
    } catch (...) {
        close(pty.master);
        throw;
    }
    return pty;
}

void closePty(PtyDevice& pty) {
    if (!pty.linkPath.empty()) unlink(pty.linkPath.c_str());
    pty.linkPath.clear();
    if (pty.master >= 0) close(pty.master);
    pty.master = -1;
}
