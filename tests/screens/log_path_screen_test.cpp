// The log path screen, opened with F1 of the Log File sub-menu.
#include "screens/log_path_screen.h"

#include "core/config.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"

namespace {

// Single-character keys are made into strings because press takes a string; the cursor keys below
// get theirs from keys::extended.
const std::string enter(1, keys::enter), esc(1, keys::esc), tab(1, keys::tab), backspace(1, keys::backspace);
const std::string upKey = keys::extended(keys::up), downKey = keys::extended(keys::down);
const std::string leftKey = keys::extended(keys::left), rightKey = keys::extended(keys::right);

// The box is 52 columns wide, 50 between its borders, which leaves 14 blanks on either side of an
// 80-column row.
std::string boxLine(const char* left, const char* middle, const char* right) {
    std::string line = left;
    for (int i = 0; i < 50; ++i) line += middle;
    return line + right;
}

class LogPathScreen : public MainScreenTest {
protected:
    // Opens the screen by the user's own way, F3 and then F1. Set config.logPath before calling
    // it, since the field is filled with the path when the screen opens.
    void openScreen() {
        showMainScreen();
        pressF(3);
        pressF(1);
    }
    // One press for each character, so a text takes as many simulated seconds as it has
    // characters.
    void typeText(const std::string& text) {
        for (char c : text) press(std::string(1, c));
    }
    static std::vector<std::string> namesIn(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives its entries in no particular order, so they are sorted before a
        // comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(LogPathScreen, DrawnWithTheCursorAfterThePath) {
    config.logPath = "logs/";
    openScreen();
    auto row = [](int r) { return shownRow(r); };
    std::string pad15(14, ' ');
    EXPECT_EQ(row(5), pad15 + boxLine("╔", "═", "╗") + std::string(14, ' '));
    EXPECT_EQ(row(6), pad15 + "║  Enter New Path for LogFile:" + std::string(21, ' ') + "║" + std::string(14, ' '));
    // The bracket is in column 18 and the field covers columns 19 to 50: 5 characters of path and
    // 27 blanks make its 32 cells. The cursor after "logs/" is thus at 19 + 5 = 24.
    EXPECT_EQ(row(8),
              pad15 + "║  [logs/" + std::string(27, ' ') + "] " + std::string(13, ' ') + "║" + std::string(14, ' '));
    EXPECT_EQ(row(10), pad15 + boxLine("╠", "═", "╣") + std::string(14, ' '));
    EXPECT_EQ(row(11), pad15 + "║" + std::string(23, ' ') + "<ESC=CANCEL>     <ENTER=OK>" + "║" + std::string(14, ' '));
    EXPECT_EQ(row(12), pad15 + boxLine("╚", "═", "╝") + std::string(14, ' '));
    EXPECT_EQ(screenCellAt(6, 18), (ScreenCell{'E', 15, 1}));
    EXPECT_TRUE(screenCursorVisible());
    EXPECT_EQ(screenCursorRow(), 8);
    EXPECT_EQ(screenCursorCol(), 24);
}

TEST_F(LogPathScreen, TakesAWritableDirectoryWithoutItsBlanksAndTouchesNoFileThere) {
    // Both directories exist, so keeping the blank would give a different, usable path and not
    // just an error. The typed "my logs" has to become "mylogs" with a slash added.
    std::filesystem::create_directory("my logs");
    std::filesystem::create_directory("mylogs");
    { std::ofstream("mylogs/temp") << "the user's own"; }
    openScreen();
    typeText("my logs");
    press(enter);
    EXPECT_EQ(config.logPath, "mylogs/");
    EXPECT_EQ(run.log.logFileName, "mylogs/QX_LOG.DAT") << "the sub-menu names the log file after the path";
    EXPECT_EQ(namesIn("mylogs"), std::vector<std::string>{"temp"}) << "the write test leaves nothing behind";
    EXPECT_EQ(file("mylogs/temp"), "the user's own");
    EXPECT_TRUE(screenShows("F1-Set Path")) << "back on the sub-menu";
}

TEST_F(LogPathScreen, AnEmptyFieldIsTheCurrentDirectory) {
    config.logPath = "old/";
    openScreen();
    // Four presses erase the four characters of "old/". The empty path then gets no slash, and the
    // log file name stands alone.
    for (int i = 0; i < 4; ++i) press(std::string(1, keys::backspace));
    press(enter);
    EXPECT_EQ(config.logPath, "");
    EXPECT_EQ(run.log.logFileName, "QX_LOG.DAT");
}

TEST_F(LogPathScreen, ABadPathIsShownForThreeSecondsThenTheScreenStartsAgainEmpty) {
    config.logPath = "";
    openScreen();
    typeText("nowhere/at/all");
    sim::typeKey(enter);
    // One second in, the message still stands. The further three seconds below reach past its end.
    sim::programRunUntil(sim::elapsed() + 1);
    // The message is 32 characters long and covers the field exactly, so the same columns can be
    // checked for blanks afterwards.
    EXPECT_EQ(shownText(8, 19, 50), "Bad Path or Write Protected Disk");
    EXPECT_EQ(sim::beeps(), 1);
    EXPECT_FALSE(screenCursorVisible());
    sim::programRunUntil(sim::elapsed() + 3);
    EXPECT_EQ(shownText(8, 19, 50), std::string(32, ' ')) << "the screen again, with an empty path";
    EXPECT_TRUE(screenCursorVisible());
    press(esc);
    EXPECT_EQ(config.logPath, "");
    EXPECT_TRUE(screenShows("F1-Set Path"));
}

TEST_F(LogPathScreen, EscKeepsThePath) {
    config.logPath = "kept/";
    openScreen();
    // These characters go in after "kept/" in the field; Esc must drop the edit without touching
    // the configuration.
    typeText("other");
    press(esc);
    EXPECT_EQ(config.logPath, "kept/");
}

TEST_F(LogPathScreen, NoKeyLeavesTheField) {
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> keys;
        int column;
        std::string shown;
    };
    const std::string full(32, 'p');
    // The cursor starts at 19 plus the length of the path: 22 for "ab/", and 51 for the full 32
    // characters, which is one past the last cell. "abc/" starts at 23, and two Backspaces bring
    // it to 21 with "ab" left.
    for (const Case& c : {
             Case{"Up and Down keep the cursor where it is", "ab/", {upKey, downKey}, 22, "ab/"},
             Case{"Tab moves on as Right does", "ab/", {tab, tab}, 24, "ab/"},
             Case{"Left and Backspace stop at the first cell, erasing nothing there",
                  "ab/",
                  {leftKey, leftKey, leftKey, backspace, leftKey},
                  19,
                  "ab/"},
             Case{"Right and Tab stop one past the last cell, where typing is ignored",
                  full,
                  {rightKey, tab, "x"},
                  51,
                  full},
             Case{"Backspace erases on its way back", "abc/", {backspace, backspace}, 21, "ab"},
         }) {
        SCOPED_TRACE(c.what);
        // Comes before the path is set because it restores the default configuration.
        freshMachine();
        config.logPath = c.path;
        openScreen();
        for (const auto& key : c.keys) press(key);
        EXPECT_EQ(screenCursorRow(), 8);
        EXPECT_EQ(screenCursorCol(), c.column);
        // Pads the expected text to the 32 cells of the field, so leftovers behind a shorter path
        // are noticed too.
        EXPECT_EQ(shownText(8, 19, 50), (c.shown + std::string(32, ' ')).substr(0, 32));
        // The program works on run, which freshMachine replaces for the next case, so it is
        // stopped first.
        sim::programStop();
    }
}
