// The telvora program: the command line, then the start-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/telvora_main.h"
#include "core/version.h"
#include "platform/uucp_lock.h"

namespace {

const char* const usage =
    "Usage: telvora [FAST] [DEBUG] [COM1=DEVICE] [COM2=DEVICE]\n"
    "\n"
    "Watches a telephone line through a Hayes-compatible modem, counts the rings\n"
    "of every call and pages its owner with a touch-tone message.\n"
    "\n"
    "  FAST          skip the title screen\n"
    "  DEBUG         write the modem dialogue to QXDEBUG.DAT\n"
    "  COM1=DEVICE   the device of serial port COM1 (default /dev/ttyS0)\n"
    "  COM2=DEVICE   the device of serial port COM2 (default /dev/ttyS1)\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "Settings, phone numbers and reminders are kept in QX_STNGS.dat, QX_NMBRS.DAT\n"
    "and QX_RMNDR.DAT in the current directory. F10 quits.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", productName, versionText);
            return 0;
        }
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    // For a system that keeps its lock files elsewhere, and for tests that
    // must not share /var/lock with the machine's other programs.
    if (const char* lockDirectory = std::getenv("TELVORA_LOCK_DIR"); lockDirectory && *lockDirectory)
        uucpSetLockDirectory(lockDirectory);
    return telvoraMain(commandLine);
}
