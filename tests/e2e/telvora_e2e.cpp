/*
 * Gives each test a temporary directory with a home and a lock directory, runs the modem simulator
 * and the real program from it, and answers questions about the screen, the files and the
 * simulator's log. startSimulator has to come before startTelvora when the default device is used,
 * because it waits for the device link and records the target that deviceLockFile needs.
 * startTelvora runs the program from a shell script in a pane; the script writes telvora.status
 * afterwards, by which screenComes and telvoraEnds learn of the end. The waits look repeatedly
 * until they succeed or their time is up and return the outcome, while a failed start throws.
 */
#include "tests/e2e/telvora_e2e.h"

#include <stdlib.h>
#include <time.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

constexpr auto pollStep = std::chrono::milliseconds(100);
constexpr double simulatorEndSeconds = 5;
constexpr double controlSeconds = 20;
// Used twice by the script: as the limit on the program's run and as the length of the sleep that
// keeps the pane afterwards.
constexpr int telvoraLimitSeconds = 600;

// Makes one shell word of any text. Nothing is special between single quotes except the quote
// itself, so that one closes the word, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// A file that is missing or cannot be opened reads as empty, which lets the waits below treat "not
// written yet" like "not right yet". Binary mode keeps the carriage returns.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream closes on return, so a process started afterwards sees
// the whole file.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Control characters made visible, for messages about file contents.
std::string visible(const std::string& text) {
    std::string result;
    // A newline is shown as a mark and still breaks the line, so the message keeps the file's
    // layout.
    for (char c : text) {
        if (c == '\r')
            result += "\\r";
        else if (c == '\t')
            result += "\\t";
        else if (c == '\n')
            result += "\\n\n";
        else
            result += c;
    }
    return result;
}

std::string nowFormatted(const char* format) {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // strftime leaves the buffer unspecified when the result does not fit; the two formats in use
    // need 10 and 5 characters.
    char text[32];
    strftime(text, sizeof text, format, &local);
    return text;
}

// Splits at any run of blanks, so a word that itself contains a blank cannot be passed through
// tellModem.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

}  // namespace

WorkDirectory::WorkDirectory() {
    std::string pattern = (fs::temp_directory_path() / "telvora-e2e-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so it needs the string's own writable buffer.
    // On failure path stays empty, which SetUp checks and the destructor respects.
    if (mkdtemp(pattern.data())) path = pattern;
}

WorkDirectory::~WorkDirectory() {
    // The overload with an error code is used because an exception must not leave a destructor.
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
}

SimulatorProcess::~SimulatorProcess() { endChild(pid, simulatorEndSeconds); }

// The texts are raw strings because the fields carry their own quotes. The order is that of the
// file; tests change single lines by index, such as index 5 for the line with the normal-exit
// field.
std::vector<std::string> shortWaitSettings() {
    return {R"("1200","N","8","1")",
            R"("02","0","5","30")",
            "1,2,2,1",
            R"("3",3,"7","4271953/204/618")",
            R"(2,1,"",1,2)",
            "0,0,1,2,0",
            R"(2,"COM2:","X2","70","")",
            "1,40,3,6,2",
            "3,2,2,11",
            "6,2,1,3,0",
            R"("ATZ",",RS,DS0")"};
}

// Five entries of three lines each and one closing line make 16 lines. With firstSelected the
// first entry's flag is 2 instead of 1 and the closing line is 1 instead of 0; the two have to
// change together.
std::string phoneNumbers(bool firstSelected) {
    std::vector<std::string> lines{firstSelected ? "2" : "1", "\"5551234\"", "\"Pager         \""};
    for (int entry = 2; entry <= 5; ++entry) lines.insert(lines.end(), {"1", "\"\"", "\"              \""});
    lines.push_back(firstSelected ? "1" : "0");
    return crlfLines(lines);
}

// Counts from 1. In a text whose lines all end with a newline, a number past the end gives an
// empty string. The carriage return that getline leaves is removed, so callers compare the bare
// text.
std::string lineOf(const std::string& text, int number) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i < number && std::getline(lines, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The last line gets its line end too, as an exact comparison with a whole file needs.
std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string todayText() { return nowFormatted("%m-%d-%Y"); }

std::string minuteText() { return nowFormatted("%H:%M"); }

int columnOf(const std::string& row, const std::string& text) {
    size_t at = row.find(text);
    if (at == std::string::npos) return 0;
    int column = 1;
    // Counts characters, not bytes: the bytes after the first of a UTF-8 character have the form
    // 10xxxxxx and are skipped. In "║ ab" the text "ab" starts at byte 4, but only ║ and the blank
    // are counted, so the column is 3.
    for (size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
    return column;
}

// Layout of a row: the call number right-aligned in 7 columns, six blanks, a clock of 8 characters
// from index 13, and the rest from index 21. For call 1 that is six blanks, "1" and six blanks
// before the clock. The rest must match to the end of the row, leading blanks included.
bool isPanelRow(const std::string& row, int call, const std::string& rest) {
    std::string number = std::to_string(call);
    // Both tests protect what follows: the clock needs 21 characters in the row, and 7 -
    // number.size() is unsigned and would wrap for a longer number.
    if (row.size() < 21 || number.size() > 7) return false;
    std::string clock = row.substr(13, 8);
    auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(clock[i])) != 0; };
    // Only the shape of the clock is checked, since the time itself is not known to the test: "
    // 9:05 AM" and "12:30 PM" both pass.
    bool clockShape = (clock[0] == ' ' || clock[0] == '1') && digit(1) && clock[2] == ':' && clock[3] >= '0' &&
                      clock[3] <= '5' && digit(4) && clock[5] == ' ' && (clock[6] == 'A' || clock[6] == 'P') &&
                      clock[7] == 'M';
    return row.substr(0, 13) == std::string(7 - number.size(), ' ') + number + std::string(6, ' ') && clockShape &&
           row.substr(21) == rest;
}

int panelRowIndex(const Screen& screen, int call, const std::string& rest) {
    for (size_t i = 0; i < screen.size(); ++i)
        if (isPanelRow(screen[i], call, rest)) return static_cast<int>(i);
    return -1;
}

std::function<bool(const Screen&)> panelShows(int call, const std::string& rest) {
    // Captured by value because the function is called after panelShows has returned, when the
    // caller's string may be gone.
    return [=](const Screen& screen) { return panelRowIndex(screen, call, rest) >= 0; };
}

std::string shown(const Screen& screen) {
    std::string text;
    // The bar in front makes empty rows and leading blanks visible in a failure message.
    for (const std::string& row : screen) text += "|" + row + "\n";
    return text;
}

// Searches each row by itself, so a text wrapped over two rows is not found.
bool shows(const Screen& screen, const std::string& text) {
    for (const std::string& row : screen)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

void TelvoraE2e::SetUp() {
    std::string missing = tmuxMissing();
    ASSERT_TRUE(missing.empty()) << missing;
    ASSERT_FALSE(work.path.empty()) << "cannot make a temporary directory";
    // Panes of our own server, in a UTF-8 locale, whoever runs the tests.
    setenv("LANG", "C.UTF-8", 1);
    // LC_ALL would override the LANG set above. TMUX is present when the tests themselves run
    // inside tmux, and children would inherit it.
    unsetenv("LC_ALL");
    unsetenv("TMUX");
    fs::create_directory(home());
    fs::create_directory(lockDirectory());
    // Both files have to be there before the program starts, so that it finds known settings and a
    // selected number.
    writeHomeFile("QX_STNGS.dat", crlfLines(shortWaitSettings()));
    writeHomeFile("QX_NMBRS.DAT", phoneNumbers(true));
}

void TelvoraE2e::TearDown() {
    // The work directory and the pane are members of the fixture and outlive TearDown, so their
    // last state can still be read here.
    if (!HasFailure()) return;
    std::cout << "The screen at the end:\n" << shown(screen());
    if (simulator.pid > 0) std::cout << "The simulator's log:\n" << modemLog();
    for (const char* name : {"QX_LOG.DAT", "QXDEBUG.DAT"})
        if (fs::exists(home() / name)) std::cout << name << ":\n" << visible(readHomeFile(name)) << "\n";
}

void TelvoraE2e::writeHomeFile(const std::string& name, const std::string& content) const {
    writeFile(home() / name, content);
}

std::string TelvoraE2e::readHomeFile(const std::string& name) const { return readFile(home() / name); }

// The write time goes in front of the contents, so comparing two snapshots reveals a file added,
// removed, changed or merely written again.
std::map<std::string, std::string> TelvoraE2e::homeFiles() const {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(home(), error)) {
        auto written = fs::last_write_time(entry.path(), error).time_since_epoch().count();
        files[entry.path().filename().string()] = "written " + std::to_string(written) + ":\n" + readFile(entry.path());
    }
    return files;
}

void TelvoraE2e::startSimulator() {
    simulator.pid = startProgram({TELVORA_MODEM_SIM, "--link", beside("modem").string(), "--control",
                                  beside("modem.ctl").string(), "--log", beside("modem.log").string(), "--first-call",
                                  "0", "--call-every", "0", "--speed", "2", "--ring-interval", "1"},
                                 beside("modem.out").string());
    if (simulator.pid <= 0) throw std::runtime_error(std::string("cannot start ") + TELVORA_MODEM_SIM);
    auto start = Clock::now();
    // Both names are awaited, as tellModem needs the control file and the program needs the device
    // link. If they do not come in time, the simulator's own output goes into the exception.
    while (!fs::exists(beside("modem.ctl")) || !fs::exists(beside("modem"))) {
        if (secondsSince(start) > stepSeconds)
            throw std::runtime_error("the simulator made no device: " + readFile(beside("modem.out")));
        std::this_thread::sleep_for(pollStep);
    }
    // The lock file is named after the real device, not after the link the program is given, so
    // the link's target is kept.
    modemDevice = fs::read_symlink(beside("modem")).string();
}

// Runs the simulator's program a second time, as a client of the one already running. A refusal
// marks the test as failed, but the output is returned and the test goes on.
std::string TelvoraE2e::tellModem(const std::string& command) {
    std::vector<std::string> argv{TELVORA_MODEM_SIM, "--control", beside("modem.ctl").string()};
    for (const std::string& word : words(command)) argv.push_back(word);
    Finished told = runProgram(argv, controlSeconds);
    EXPECT_TRUE(told.ended && told.status == 0) << "the simulator did not take \"" << command << "\": " << told.output;
    return told.output;
}

std::vector<std::string> TelvoraE2e::modemCommands() const {
    std::vector<std::string> commands;
    std::istringstream lines(modemLog());
    const std::string mark = " command ";
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find(mark);
        // The mark must begin at the line's first blank, right after the leading field, so the
        // word "command" further on in another entry does not count. In "12.3 command ATZ" the
        // mark is found at 4 and is 9 long, so the command starts at 13.
        if (at != std::string::npos && line.find(' ') == at) commands.push_back(line.substr(at + mark.size()));
    }
    return commands;
}

std::string TelvoraE2e::modemLog() const { return readFile(beside("modem.log")); }

fs::path TelvoraE2e::deviceLockFile() const {
    // /dev/pts/3 loses its /dev/ and then has its remaining slash replaced, giving LCK..pts_3.
    // rfind with position 0 only tests the beginning of the name.
    std::string name = modemDevice.rfind("/dev/", 0) == 0 ? modemDevice.substr(5) : modemDevice;
    for (char& c : name)
        if (c == '/') c = '_';
    return lockDirectory() / ("LCK.." + name);
}

// Every value put into the script goes through quoted, so blanks and quotes in paths or words
// reach the program unchanged. timeout runs with --foreground because the program has to read keys
// from the pane's terminal.
void TelvoraE2e::startTelvora(const Launch& launch) {
    std::string device = launch.device.empty() ? beside("modem").string() : launch.device;
    std::string script = "cd " + quoted(home().string()) + " || exit 1\n";
    if (!launch.term.empty()) script += "TERM=" + quoted(launch.term) + "; export TERM\n";
    script += "TELVORA_LOCK_DIR=" + quoted(lockDirectory().string()) + "; export TELVORA_LOCK_DIR\n";
    for (const std::string& entry : launch.environment) {
        // An entry has to contain an equals sign: the value is taken from one past the name, which
        // is out of range without it. Only the value is quoted, so the name must be a valid shell
        // name.
        std::string name = entry.substr(0, entry.find('='));
        script += name + "=" + quoted(entry.substr(name.size() + 1)) + "; export " + name + "\n";
    }
    // The time limit ends the program even when a test could not (it was killed).
    std::string command = "timeout --foreground " + std::to_string(telvoraLimitSeconds) + " " + quoted(TELVORA_PROGRAM);
    for (const std::string& arg : launch.args) command += " " + quoted(arg);
    command += " " + quoted("COM2=" + device);
    // The limit is the program's own: the script still writes its status.
    script += (launch.noFileWrites ? "(ulimit -f 0; exec " + command + ")" : command) + "\n";
    // Must follow the program's line directly, as $? holds the status of the last command only.
    script += "echo $? > " + quoted(beside("telvora.status").string()) + "\n";
    // Keeps the pane, and what the program left on it.
    script += "exec sleep " + std::to_string(telvoraLimitSeconds) + "\n";
    writeFile(beside("run.sh"), script);
    std::string problem = openPane(pane, "exec sh " + quoted(beside("run.sh").string()), launch.cols, launch.rows);
    if (!problem.empty()) throw std::runtime_error(problem);
}

// With no pane opened the screen is empty, so TearDown can call this even after a test that failed
// early.
Screen TelvoraE2e::screen() const { return pane.socketName.empty() ? Screen{} : capturePane(pane); }

::testing::AssertionResult TelvoraE2e::screenComes(const std::string& what,
                                                   const std::function<bool(const Screen&)>& test, double seconds) {
    auto start = Clock::now();
    for (;;) {
        // Once the program has ended the screen changes no more: one last look.
        bool ended = fs::exists(beside("telvora.status"));
        Screen now = screen();
        // The test is applied before the end or the time is considered, so a screen that is right
        // at the last look still counts.
        if (test(now)) return ::testing::AssertionSuccess();
        if (ended || secondsSince(start) > seconds) {
            std::string why = ended ? "telvora has ended (status " + readFile(beside("telvora.status")) + ")"
                                    : "waited " + std::to_string(static_cast<int>(seconds)) + " s";
            return ::testing::AssertionFailure() << what << " did not come: " << why << "; the screen shows:\n"
                                                 << shown(now);
        }
        std::this_thread::sleep_for(pollStep);
    }
}

::testing::AssertionResult TelvoraE2e::screenShows(const std::string& text, double seconds) {
    // Capturing by reference is enough here, because screenComes has finished with the function
    // when it returns.
    return screenComes(
        "\"" + text + "\"", [&](const Screen& s) { return shows(s, text); }, seconds);
}

::testing::AssertionResult TelvoraE2e::modemReceives(const std::string& command, double seconds) {
    auto start = Clock::now();
    for (;;) {
        // Reads the log from its beginning on every round, so a command that came before this wait
        // began also counts. It has to match as a whole.
        for (const std::string& received : modemCommands())
            if (received == command) return ::testing::AssertionSuccess();
        if (secondsSince(start) > seconds)
            return ::testing::AssertionFailure() << "the simulator did not receive " << command << "; its log:\n"
                                                 << modemLog() << "the screen shows:\n"
                                                 << shown(screen());
        std::this_thread::sleep_for(pollStep);
    }
}

::testing::AssertionResult TelvoraE2e::homeFileHolds(const std::string& name, const std::string& content,
                                                     double seconds) {
    auto start = Clock::now();
    for (;;) {
        std::string now = readHomeFile(name);
        // A file caught half written simply does not match and is read again on the next round.
        if (now == content) return ::testing::AssertionSuccess();
        if (secondsSince(start) > seconds)
            return ::testing::AssertionFailure() << name << " holds\n"
                                                 << visible(now) << "\ninstead of\n"
                                                 << visible(content);
        std::this_thread::sleep_for(pollStep);
    }
}

namespace {

// The text of a placeholder's shape: 'd' a digit, any other character itself.
const std::pair<std::string, std::string> placeholders[] = {{"{date}", "dd-dd-dddd"}, {"{time}", "dd:dd"}};

// Matches the text against the pattern, the placeholders' values going to fields.
bool matchesPattern(const std::string& text, const std::string& pattern, std::vector<std::string>& fields) {
    fields.clear();
    size_t at = 0;
    // The step is left to the body, because a placeholder moves i by the length of its name and at
    // by the length of its shape. With "{time} OK" against "09:15 OK", i goes to 6 and at to 5,
    // "09:15" is stored, and the rest is compared character by character.
    for (size_t i = 0; i < pattern.size();) {
        bool placed = false;
        for (const auto& [name, shape] : placeholders) {
            if (pattern.compare(i, name.size(), name) != 0) continue;
            // at never passes the end of the text, so the subtraction cannot wrap.
            if (text.size() - at < shape.size()) return false;
            for (size_t k = 0; k < shape.size(); ++k) {
                char c = text[at + k];
                if (shape[k] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[k]) return false;
            }
            fields.push_back(text.substr(at, shape.size()));
            at += shape.size();
            i += name.size();
            placed = true;
            break;
        }
        // The break above leaves only the loop over the placeholders; this skips the literal
        // comparison for a position already dealt with.
        if (placed) continue;
        if (at >= text.size() || text[at] != pattern[i]) return false;
        ++at;
        ++i;
    }
    // Text left over after the pattern is a mismatch, so a file with an extra line does not pass.
    return at == text.size();
}

}  // namespace

::testing::AssertionResult TelvoraE2e::homeFileMatches(const std::string& name, const std::string& pattern,
                                                       std::vector<std::string>* fields, double seconds) {
    auto start = Clock::now();
    for (;;) {
        std::string now = readHomeFile(name);
        std::vector<std::string> found;
        if (matchesPattern(now, pattern, found)) {
            // Handed over only on success: after a failure the caller's vector is as it was. A
            // null pointer means that the values are not wanted.
            if (fields) *fields = found;
            return ::testing::AssertionSuccess();
        }
        if (secondsSince(start) > seconds)
            return ::testing::AssertionFailure() << name << " holds\n"
                                                 << visible(now) << "\ninstead of\n"
                                                 << visible(pattern);
        std::this_thread::sleep_for(pollStep);
    }
}

std::optional<int> TelvoraE2e::telvoraEnds(double seconds) {
    auto start = Clock::now();
    for (;;) {
        std::string status = readFile(beside("telvora.status"));
        // The shell creates the file before echo fills it, so existence alone is not enough; the
        // newline shows that the number is complete. stoi stops at it.
        if (!status.empty() && status.back() == '\n') return std::stoi(status);
        // Running out of time gives no value and leaves the program running, so the caller can
        // still show its screen.
        if (secondsSince(start) > seconds) return std::nullopt;
        std::this_thread::sleep_for(pollStep);
    }
}

}  // namespace e2e
