// How the real program starts and ends in a real terminal: the farewell
// box left behind, the modem dialogue traced, the refusals of a terminal
// without colour or too small, and a modem that is not there.
#include <sstream>

#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

const std::string farewellText = "Thank You for using Telvora!";

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The farewell box, columns 20 to 61, as three rows.
std::vector<std::string> farewellBox() {
    std::string indent(19, ' ');
    return {indent + "╔" + repeated("═", 40) + "╗",
            indent + "║ " + farewellText + std::string(40 - 1 - farewellText.size(), ' ') + "║",
            indent + "╚" + repeated("═", 40) + "╝"};
}

// The box and nothing else. It is drawn on rows 13 to 15; after the program
// has ended it may stand a row higher, the terminal having scrolled to give
// the shell a fresh line.
::testing::AssertionResult showsOnlyTheFarewellBox(const Screen& screen) {
    std::vector<std::string> box = farewellBox();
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

std::string lineOf(const std::string& text, int number) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i < number && std::getline(lines, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The screen's words, whatever the rows they were wrapped into.
std::string wordsShown(const Screen& screen) {
    std::istringstream in([&] {
        std::string all;
        for (const std::string& row : screen) all += row + " ";
        return all;
    }());
    std::string text;
    for (std::string word; in >> word;) text += (text.empty() ? "" : " ") + word;
    return text;
}

TEST_F(TelvoraE2e, F10LeavesTheFarewellBoxAndSavesANormalExit) {
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    ASSERT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 6), "0,0,1,2,0");
    press("F10");
    ASSERT_TRUE(screenShows(farewellText));
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "telvora has not ended:\n" << shown(screen());
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(showsOnlyTheFarewellBox(screen())) << "after the end";

    std::vector<std::string> settings = shortWaitSettings();
    settings[5] = "0,0,1,2,1";
    EXPECT_TRUE(homeFileHolds("QX_STNGS.dat", crlfLines(settings))) << "normalExit 1, everything else as it was";
    EXPECT_FALSE(fs::exists(deviceLockFile())) << "the port's lock is given back";
}

TEST_F(TelvoraE2e, DebugTracesTheModemDialogue) {
    startSimulator();
    Launch launch;
    launch.args = {"FAST", "debug"};
    startTelvora(launch);
    std::string date = todayText();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    std::vector<std::string> commands = modemCommands();
    ASSERT_EQ(commands.size(), 2u);
    const std::string init = commands[1];

    std::string trace = readHomeFile("QXDEBUG.DAT");
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.substr(trace.size() - 2), "\r\n");
    std::istringstream lines(trace);
    std::string header;
    std::getline(lines, header);
    EXPECT_TRUE(header == "Telvora v 1.13 Debug File: " + date + "\r" || header == "Telvora v 1.13 Debug File: " + todayText() + "\r")
        << header;
    // What was sent and, after each command, the last reply read for it.
    std::vector<std::pair<std::string, std::string>> exchanges;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ' && line.back() == '\r')
            << "a line of the time, the direction and the text: " << line;
        std::string what = line.substr(9, line.size() - 10);
        if (what.rfind("Sending ", 0) == 0 && what.size() > 18 && what.substr(what.size() - 9) == ", to modem")
            exchanges.push_back({what.substr(8, what.size() - 17), ""});
        else if (what.rfind("Received ", 0) == 0 && what.size() > 20 && what.substr(what.size() - 11) == ", from modem" &&
                 !exchanges.empty())
            exchanges.back().second = what.substr(9, what.size() - 20);
        else
            ADD_FAILURE() << "not a trace line: " << line;
    }
    ASSERT_EQ(exchanges.size(), 2u) << trace;
    EXPECT_EQ(exchanges[0], std::make_pair(std::string("ATZ"), std::string("OK")));
    EXPECT_EQ(exchanges[1], std::make_pair(init, std::string("0")));
}

TEST_F(TelvoraE2e, ATerminalWithoutColourIsRefusedAndNoFileTouched) {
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
    ASSERT_GE(notice.size(), 13u);
    EXPECT_EQ(columnOf(notice[5], "The Modem is not responding!"), 27) << shown(notice);
    EXPECT_EQ(columnOf(notice[7], "Please Check power and setup and try again"), 20) << shown(notice);
    EXPECT_EQ(columnOf(notice[9], "<ESC=Cancel>    <F1=Set Modem>    <ENTER=OK>"), 18) << shown(notice);
    EXPECT_TRUE(shows(notice, "COM2 (" + device + ") cannot be opened")) << "the reason:\n" << shown(notice);

    press("Escape");
    ASSERT_TRUE(screenShows(farewellText));
    std::optional<int> status = telvoraEnds();
    ASSERT_TRUE(status) << "telvora has not ended:\n" << shown(screen());
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(showsOnlyTheFarewellBox(screen()));
    EXPECT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 6), "0,0,1,2,1") << "a normal exit";
}

struct TerminalSize {
    int cols, rows;
};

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
    EXPECT_EQ(wordsShown(screen()),
              "Telvora needs a terminal of at least 80 columns and 25 rows (this one is " + size + ").")
        << shown(screen());
    EXPECT_EQ(homeFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(E2e, TooSmallTerminal, ::testing::Values(TerminalSize{80, 24}, TerminalSize{79, 25}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
}  // namespace e2e
