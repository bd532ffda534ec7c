// Signals. SIGCHLD only wakes the wait primitive. SIGTERM and SIGHUP mean the program was ended on purpose: they
// are passed through a pipe to the wait primitive, which runs the normal
// shut-down. A crash signal puts the terminal back the only way that is safe
// inside a signal handler (tcsetattr and a fixed reset string), then lets the
// signal take its default course.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "platform/keyboard.h"
#include "platform/posix/terminal_internal.h"

namespace {

int signalPipe[2] = {-1, -1};
struct termios originalTerminal;
bool haveOriginalTerminal = false;
volatile sig_atomic_t terminationArrived = 0;

void onTermination(int) {
    terminationArrived = 1;
    int savedErrno = errno;
    if (signalPipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

// A started program ended: only the wait primitive's wake; it reaps.
void onChild(int) {
    int savedErrno = errno;
    if (signalPipe[1] >= 0) {
        char byte = 2;
        [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

void onCrash(int signalNumber) {
    if (haveOriginalTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &originalTerminal);
    static const char reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, reset, sizeof reset - 1);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace

void signalsInstall() {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) signalPipe[0] = signalPipe[1] = -1;
    if (tcgetattr(STDIN_FILENO, &originalTerminal) == 0) haveOriginalTerminal = true;
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    struct sigaction child {};
    child.sa_handler = onChild;
    sigemptyset(&child.sa_mask);
    child.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &child, nullptr);
    struct sigaction crash {};
    crash.sa_handler = onCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND;
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(s, &crash, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A file size limit (ulimit -f) then fails the write, which is reported,
    // instead of killing the program in the middle of a save.
    signal(SIGXFSZ, SIG_IGN);
}

int signalsPollDescriptor() { return signalPipe[0]; }

void signalsCollect() {
    if (signalPipe[0] >= 0) {
        char buffer[64];
        while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
    }
    if (terminationArrived) {
        terminationArrived = 0;
        keyboardTerminationRequested();
    }
}
