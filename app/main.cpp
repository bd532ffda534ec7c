// The telvora program: the command line, then the start-up.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_exit.h"
#include "app/run_state.h"
#include "app/telvora_main.h"
#include "core/version.h"
#include "platform/uucp_lock_directory.h"

namespace {

// Printed whole both for --help and after an unknown word. The exit statuses listed here are plain
// text, so a change to the ExitStatus values or to the accepted words has to be carried over by
// hand.
const char* const usage =
    "Usage: telvora [FAST] [DEBUG] [COM1=DEVICE] [COM2=DEVICE] [HOOK=PROGRAM]\n"
    "               [MQTT=URL [MQTT_ID=ID] [MQTT_CA=FILE]]\n"
    "\n"
    "Watches a telephone line through a Hayes-compatible modem, counts the rings\n"
    "of every call and pages its owner with a touch-tone message.\n"
    "\n"
    "  FAST          skip the title screen\n"
    "  DEBUG         write the modem dialogue to QXDEBUG.DAT\n"
    "  COM1=DEVICE   the device of serial port COM1 (default /dev/ttyS0)\n"
    "  COM2=DEVICE   the device of serial port COM2 (default /dev/ttyS1)\n"
    "  HOOK=PROGRAM  a program run for each event, its facts in TELVORA_* variables\n"
    "  MQTT=URL      publish events to the broker mqtt://[user@]host[:port] or mqtts://...\n"
    "                (the password from the file TELVORA_MQTT_PASSWORD_FILE names, mode 0600)\n"
    "  MQTT_ID=ID    the line's id in its topics telvora/ID/... (default: from the device)\n"
    "  MQTT_CA=FILE  the CA certificate of an mqtts:// broker (default: the system's)\n"
    "                (a word not given comes from TELVORA_MQTT, TELVORA_MQTT_ID, TELVORA_MQTT_CA)\n"
    "  --help, -h    show this text\n"
    "  --version     show the version\n"
    "\n"
    "Each argument is one word, so a quoted path may hold blanks; FAST and DEBUG\n"
    "may also be written /FAST and /DEBUG. Any other word is refused.\n"
    "\n"
    "Settings, phone numbers and reminders are kept in QX_STNGS.dat, QX_NMBRS.DAT\n"
    "and QX_RMNDR.DAT in the current directory. F10 quits.\n"
    "\n"
    "Exit status:\n"
    "  0   F10, or asked to end by SIGTERM or SIGHUP\n"
    "  1   the terminal cannot show the screen (no colour, or smaller than 80x25)\n"
    "  2   a word it does not know, a bad MQTT word or password file, standard input\n"
    "      or output is not a terminal, or TELVORA_LOCK_DIR names no directory\n"
    "  3   ESC on \"The Modem is not responding!\"\n"
    "  4   the settings could not be saved on the way out\n"
    "  5   another Telvora runs in the current directory\n"
    "  70  an internal failure\n";

}  // namespace

int main(int argc, char** argv) {
    // The program's own name in argv[0] is left out; without arguments the list is empty.
    std::vector<std::string> words(argv + 1, argv + argc);
    CommandLineRequest request = readCommandLineWords(words);
    // Help, version and a refused word return from inside the switch, before the lock directory is
    // looked at or a RunState is built, so they work even when TELVORA_LOCK_DIR is wrong. Only a
    // run request gets past it.
    switch (request.ask) {
        // Help that was asked for goes to standard output and ends like an ordinary quit; the same
        // text after a refused word goes to standard error with the usage status.
        case CommandLineRequest::Ask::help: std::fputs(usage, stdout); return ExitStatus::quit;
        case CommandLineRequest::Ask::version:
            std::printf("%s %s\n", productName, versionText);
            return ExitStatus::quit;
        case CommandLineRequest::Ask::unknownWord:
            // Only the leading dash decides the wording: --fast is reported as an unknown option,
            // FSAT as an unknown word.
            std::fprintf(stderr, "telvora: unknown %s %s\n\n%s",
                         request.unknownWord.starts_with("-") ? "option" : "word", request.unknownWord.c_str(), usage);
            return ExitStatus::usage;
        case CommandLineRequest::Ask::run: break;
    }
    // For a system that keeps its lock files elsewhere, and for tests that
    // must not share /var/lock with the machine's other programs. A mistyped
    // one would leave the modem unlocked for everyone who looks elsewhere.
    if (const char* lockDirectory = std::getenv("TELVORA_LOCK_DIR"); lockDirectory && *lockDirectory) {
        // Reached only when the variable is set and not empty; otherwise the lock directory stays
        // as it was. An empty problem text means the directory can be used.
        if (std::string problem = uucpLockDirectoryProblem(lockDirectory); !problem.empty()) {
            std::fprintf(stderr, "telvora: the lock directory %s (TELVORA_LOCK_DIR): %s\n", lockDirectory,
                         problem.c_str());
            return ExitStatus::usage;
        }
        // Set before telvoraMain starts, so that whatever it runs finds the chosen directory
        // already in force.
        uucpSetLockDirectory(lockDirectory);
    }
    // The state of the whole run lives in this frame and is destroyed only after telvoraMain has
    // returned, so references to it stay valid throughout the run.
    RunState run;
    // The raw words are handed on, not the request, which served only to choose what to do here.
    // What telvoraMain returns becomes the exit status.
    return telvoraMain(run, words);
}
