// How the real program starts and ends in a real terminal: the farewell
// box left behind, the modem dialogue traced, the refusals of a terminal
// without colour or too small, a modem that is not there, and a second
// Telvora in the same directory.
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

// Being plain ASCII, its size() of 28 is also its width in columns, which farewellBox relies on
// when it works out the padding.
const std::string farewellText = "Thank You for using Telvora!";

// The piece is a string and not a char because a box-drawing character such as ═ takes three bytes
// in UTF-8.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The farewell box, columns 20 to 61, as three rows.
std::vector<std::string> farewellBox() {
    // Nineteen blanks put the left corner in column 20; with 40 columns between the two sides, the
    // right one stands in column 61. The text row has one blank, the 28 characters of farewellText
    // and 40 - 1 - 28 = 11 blanks before its right side.
    std::string indent(19, ' ');
    return {indent + "╔" + repeated("═", 40) + "╗",
            indent + "║ " + farewellText + std::string(40 - 1 - farewellText.size(), ' ') + "║",
            indent + "╚" + repeated("═", 40) + "╝"};
}

// The box and nothing else. It is drawn on rows 13 to 15; after the program
// has ended it may stand a row higher, the terminal having scrolled to give
// the shell a fresh line.
::testing::AssertionResult showsOnlyTheFarewellBox(const Screen& screen) {
    // The comparison is exact in both directions: a box row must equal its text, and a row outside
    // the box must be an empty string, so one leftover character anywhere fails the check.
    std::vector<std::string> box = farewellBox();
    // The tops are indexes from 0, so 12 stands for rows 13 to 15 and 11 for the box scrolled up
    // by one. The size test in the loop also keeps screen[row] in range when the capture has fewer
    // than 25 rows.
    for (int top : {12, 11}) {
        bool found = screen.size() == 25;
        for (int row = 0; found && row < 25; ++row) {
            bool inBox = row >= top && row < top + 3;
            found = inBox ? screen[row] == box[row - top] : screen[row].empty();
        }
        if (found) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the screen is not the farewell box alone:\n" << shown(screen);
}

// The characters shown, whatever the rows they were wrapped into.
std::string withoutBlanks(const Screen& screen) {
    // The blanks between words go as well as those at a wrap, so both sides of a comparison have
    // to pass through here.
    std::string text;
    for (const std::string& row : screen)
        for (char c : row)
            if (c != ' ') text += c;
    return text;
}

// A command sent and the last reply read for it.
using Exchange = std::pair<std::string, std::string>;

// The trace lines after the header: each the time, then "Sending " and the
// command and ", to modem", or "Received ", the reply and ", from modem".
std::vector<Exchange> traceExchanges(std::istream& lines) {
    const std::string sending = "Sending ", toModem = ", to modem", received = "Received ", fromModem = ", from modem";
    // A reply is attached to the newest command and overwrites an earlier reply to it. A reply
    // before the first command has nothing to belong to and is reported as a bad line.
    std::vector<Exchange> exchanges;
    for (std::string line; std::getline(lines, line);) {
        // The size test comes first, since it makes the fixed positions after it valid. getline
        // removes only the newline, so the carriage return must still be the last character.
        bool timed = line.size() > 10 && line[2] == ':' && line[5] == ':' && line[8] == ' ' && line.back() == '\r';
        // Drops nine characters of time and blank in front and the carriage return behind.
        // "12:34:56 Sending ATZ, to modem\r" has 31 characters, so 21 are taken from position 9:
        // "Sending ATZ, to modem". A line without the time becomes empty and ends in the failure
        // branch.
        std::string what = timed ? line.substr(9, line.size() - 10) : "";
        if (what.starts_with(sending) && what.ends_with(toModem))
            exchanges.push_back({what.substr(sending.size(), what.size() - sending.size() - toModem.size()), ""});
        else if (what.starts_with(received) && what.ends_with(fromModem) && !exchanges.empty())
            exchanges.back().second = what.substr(received.size(), what.size() - received.size() - fromModem.size());
        else
            ADD_FAILURE() << "not a trace line: " << line;
    }
    return exchanges;
}

TEST_F(TelvoraE2e, F10LeavesTheFarewellBoxAndSavesANormalExit) {
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    ASSERT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 6), "0,0,1,2,0");
    EXPECT_TRUE(fs::exists(deviceLockFile())) << "the port is locked in the lock directory it was given";
    press("F10");
    ASSERT_TRUE(screenShows(farewellText));
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "telvora has not ended:\n" << shown(screen());
    EXPECT_EQ(*status, 0);
    // The start script goes on sleeping after the program has ended, which is why the pane can
    // still be captured here.
    EXPECT_TRUE(showsOnlyTheFarewellBox(screen())) << "after the end";

    std::vector<std::string> settings = shortWaitSettings();
    // Index 5 is the line that lineOf calls 6, since lineOf counts from 1.
    settings[5] = "0,0,1,2,1";
    EXPECT_TRUE(homeFileHolds("QX_STNGS.dat", crlfLines(settings))) << "normalExit 1, everything else as it was";
    EXPECT_FALSE(fs::exists(deviceLockFile())) << "the port's lock is given back";
}

TEST_F(TelvoraE2e, DebugTracesTheModemDialogue) {
    startSimulator();
    Launch launch;
    // The second word is in lower case on purpose: the trace is expected all the same.
    launch.args = {"FAST", "debug"};
    // Taken before the start because midnight may pass before the header is written; the header
    // may carry this date or the one at the time of the check.
    std::string dateBefore = todayText();
    startTelvora(launch);
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    std::vector<std::string> commands = modemCommands();
    ASSERT_EQ(commands.size(), 2u);
    // The second command is taken from the simulator's log, so the trace is compared with what
    // really arrived and not with a copy of the text kept here.
    const std::string init = commands[1];

    std::string trace = readHomeFile("QXDEBUG.DAT");
    // Without this check, size() - 2 would wrap round on a shorter trace and substr would throw.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.substr(trace.size() - 2), "\r\n");
    std::istringstream lines(trace);
    std::string header;
    std::getline(lines, header);
    EXPECT_TRUE(header == "Telvora v 1.13 Debug File: " + dateBefore + "\r" ||
                header == "Telvora v 1.13 Debug File: " + todayText() + "\r")
        << header;
    // The header has already been read from this stream, so the exchanges start at the next line.
    std::vector<Exchange> exchanges = traceExchanges(lines);
    ASSERT_EQ(exchanges.size(), 2u) << trace;
    EXPECT_EQ(exchanges[0], Exchange("ATZ", "OK"));
    EXPECT_EQ(exchanges[1], Exchange(init, "0"));
}

TEST_F(TelvoraE2e, ATerminalWithoutColourIsRefusedAndNoFileTouched) {
    // The snapshot holds write times as well as contents, so a file rewritten with the same bytes
    // would also show.
    auto before = homeFiles();
    Launch launch;
    launch.device = beside("no-modem").string();
    launch.term = "dumb";
    startTelvora(launch);
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "telvora has not ended:\n" << shown(screen());
    EXPECT_NE(*status, 0);
    Screen end = screen();
    ASSERT_GE(end.size(), 2u);
    EXPECT_EQ(end[0], "");
    EXPECT_EQ(end[1], "This program requires a Color Monitor, CGA or higher") << shown(end);
    EXPECT_EQ(homeFiles(), before);
}

TEST_F(TelvoraE2e, AModemThatIsNotThereIsReportedAndEscEnds) {
    std::string device = beside("no-modem").string();
    Launch launch;
    launch.device = device;
    startTelvora(launch);
    ASSERT_TRUE(screenShows("The Modem is not responding!"));
    Screen notice = screen();
    // Keeps the row indexes below valid; a failed capture ends the test here instead of reading
    // past the end.
    ASSERT_GE(notice.size(), 13u);
    // columnOf counts from 1 and gives 0 for a missing text, so one comparison checks both
    // presence and place. The 28 characters are centred in 80 columns: (80 - 28) / 2 = 26 blanks,
    // then column 27.
    EXPECT_EQ(columnOf(notice[5], "The Modem is not responding!"), 27) << shown(notice);
    EXPECT_EQ(columnOf(notice[7], "Please Check power and setup and try again"), 20) << shown(notice);
    EXPECT_EQ(columnOf(notice[9], "<ESC=Cancel>    <F1=Set Modem>    <ENTER=OK>"), 18) << shown(notice);
    EXPECT_TRUE(shows(notice, "COM2 (" + device + ") cannot be opened")) << "the reason:\n" << shown(notice);

    press("Escape");
    ASSERT_TRUE(screenShows(farewellText));
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "telvora has not ended:\n" << shown(screen());
    EXPECT_EQ(*status, 3) << "a normal exit, but without a modem: the status says so";
    EXPECT_TRUE(showsOnlyTheFarewellBox(screen()));
    EXPECT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 6), "0,0,1,2,1") << "a normal exit";
}

// Its own terminal given as the modem's device is refused before anything is
// written to it: no AT command lands on the screen, and the keys stay the owner's.
TEST_F(TelvoraE2e, ItsOwnTerminalGivenAsTheModemIsRefusedAndLeftAlone) {
    Launch launch;
    // This name leads each process to its own standard input, which for the program in the pane is
    // the terminal it draws on.
    launch.device = "/dev/stdin";
    startTelvora(launch);
    ASSERT_TRUE(screenShows("The Modem is not responding!"));
    Screen notice = screen();
    EXPECT_TRUE(shows(notice, "COM2 (/dev/stdin) is Telvora's own terminal, not a modem")) << shown(notice);
    EXPECT_FALSE(shows(notice, "ATZ")) << shown(notice);
    press("Escape");
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "ESC is still the owner's key:\n" << shown(screen());
    EXPECT_EQ(*status, 3);
}

struct TerminalSize {
    int cols, rows;
};

// GoogleTest finds this by the namespace of its argument and uses it to print the parameter, for
// example as 80x24, in place of raw bytes.
void PrintTo(const TerminalSize& size, std::ostream* out) { *out << size.cols << "x" << size.rows; }

class TooSmallTerminal : public TelvoraE2e, public ::testing::WithParamInterface<TerminalSize> {};

TEST_P(TooSmallTerminal, IsRefusedWithWhatIsNeededAndNoFileTouched) {
    auto [cols, rows] = GetParam();
    auto before = homeFiles();
    Launch launch;
    launch.device = beside("no-modem").string();
    launch.cols = cols;
    launch.rows = rows;
    startTelvora(launch);
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "telvora has not ended:\n" << shown(screen());
    EXPECT_NE(*status, 0);
    std::string size = std::to_string(cols) + "x" + std::to_string(rows);
    std::string needed = "Telvora needs a terminal of at least 80 columns and 25 rows (this one is " + size + ").";
    // The message is 80 characters long, so it just fits a row of the 80x24 terminal but wraps in
    // the 79x25 one. Comparing without blanks makes the place of the wrap irrelevant.
    EXPECT_EQ(withoutBlanks(screen()), withoutBlanks({needed})) << shown(screen());
    EXPECT_EQ(homeFiles(), before);
}

// Each size falls short in one direction only, by one row or one column, so that each limit is
// tested by itself.
INSTANTIATE_TEST_SUITE_P(E2e, TooSmallTerminal, ::testing::Values(TerminalSize{80, 24}, TerminalSize{79, 25}),
                         [](const auto& size) {
                             return std::to_string(size.param.cols) + "x" + std::to_string(size.param.rows);
                         });

}  // namespace
// Started as run.sh would start it twice: the second, in a terminal of its
// own, finds the first and leaves before it reads or writes anything.
TEST_F(TelvoraE2e, ASecondTelvoraInTheDirectoryNamesThePidOfTheFirstAndLeaves) {
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    std::string firstPid = readHomeFile("telvora.lock");
    // The pop_back that follows needs at least one character.
    ASSERT_FALSE(firstPid.empty());
    firstPid.pop_back();  // its newline
    auto before = homeFiles();
    size_t commands = modemCommands().size();

    fs::path status = beside("second.status");
    // The stream is a temporary that is closed at the end of this statement, so the whole script
    // is on disk before the pane runs it. Its closing sleep keeps the pane open for the captures
    // below.
    std::ofstream(beside("second.sh")) << "cd '" << home().string() << "' || exit 1\n"
                                       << "TELVORA_LOCK_DIR='" << lockDirectory().string() << "' '" << TELVORA_PROGRAM
                                       << "' FAST 'COM2=" << beside("modem").string() << "'\n"
                                       << "echo $? > '" << status.string() << "'\nexec sleep 60\n";
    TerminalPane second;
    ASSERT_EQ(openPane(second, "exec sh '" + beside("second.sh").string() + "'", 80, 25), "");
    // Running out of time is not reported here: the status file then cannot be read, and the
    // assertion below fails with the second pane's screen.
    for (auto start = Clock::now(); !fs::exists(status) && secondsSince(start) < stepSeconds;)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream statusFile(status);
    int exitStatus = -1;
    ASSERT_TRUE(statusFile >> exitStatus) << "the second has not ended:\n" << shown(capturePane(second));
    EXPECT_EQ(exitStatus, 5);
    std::string told;
    // The message is longer than a row once it contains the path, so the rows are joined before it
    // is searched for.
    for (const std::string& row : capturePane(second)) told += row;
    // The path is expected with its symbolic links resolved, hence canonical.
    EXPECT_NE(
        told.find("telvora: Telvora already runs in " + fs::canonical(home()).string() + " (pid " + firstPid + ")"),
        std::string::npos)
        << shown(capturePane(second));
    EXPECT_EQ(homeFiles(), before) << "the second wrote nothing";
    EXPECT_EQ(modemCommands().size(), commands) << "and sent the modem nothing";
    EXPECT_TRUE(shows(screen(), "Waiting")) << "the first runs on";
    EXPECT_TRUE(processAlive(std::stoi(firstPid)));
}

}  // namespace e2e
