// The Message Set Up screen, opened with F3 of the Settings sub-menu.
#include "screens/message_setup.h"

#include "core/config.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"

namespace {

const std::string tab(1, keys::tab), enter(1, keys::enter), esc(1, keys::esc);

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

/// An 80-column row: a box line at column 10 (or blanks), texts written over it at their columns.
std::string rowOf(const std::string& boxLine, std::initializer_list<std::pair<int, std::string>> texts) {
    std::u32string cells(80, U' ');
    auto put = [&cells](int column, const std::string& utf8) {
        std::u32string text;
        for (std::size_t i = 0; i < utf8.size();) {
            unsigned char c = utf8[i];
            int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
            for (int k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
            text += code;
            i += length;
        }
        cells.replace(column - 1, text.size(), text);
    };
    if (!boxLine.empty()) put(10, boxLine);
    for (const auto& [column, text] : texts) put(column, text);
    std::string utf8;
    for (char32_t code : cells) {
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

const std::string top = "╔" + repeated("═", 60) + "╗", rule = "╠" + repeated("═", 60) + "╣";
const std::string blank = "║" + std::string(60, ' ') + "║", divider = "║" + repeated("─", 60) + "║";
const std::string bottom = "╚" + repeated("═", 60) + "╝";

// The settings file of the defaults, line by line.
std::vector<std::string> defaultLines() {
    return {"\"1200\",\"N\",\"8\",\"1\"", "\"45\",\"1\",\"5\",\"30\"", "1,2,2,1", "\"3\",3,\"7\",\"4271953/204/618\"",
            "2,1,\"\",1,2",           "0,0,1,2,0",            "2,\"COM2:\",\"X2\",\"70\",\"\"", "1,40,25,6,2",
            "3,30,2,11",              "6,2,1,3,2",            "\"ATZ\",\",RS,DS0\""};
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

class MessageSetup : public MainScreenTest {
protected:
    void openScreen() {
        showMainScreen();
        pressF(2);
        pressF(3);
    }
    void type(const std::vector<std::string>& keys) {
        for (const auto& key : keys) press(key);
    }
};

}  // namespace

TEST_F(MessageSetup, DrawnWithTheDefaults) {
    openScreen();
    const std::vector<std::string> expected = {
        rowOf("", {}),
        rowOf(top, {}),
        rowOf(rule, {{32, " Message Set Up "}}),
        rowOf(blank, {{17, "After Dialing, Telvora will send the"}}),
        rowOf(blank, {{14, "selected information, in order - from top to bottom"}}),
        rowOf(rule, {}),
        rowOf(blank, {{14, "[ ] Private Code"}, {32, "[" + std::string(16, ' ') + "]"}}),
        rowOf(divider, {}),
        rowOf(blank, {{14, "[X] Call Number"}, {35, "(*) Digital"}, {48, "( ) Tones - Code:"}, {65, "[3]"}}),
        rowOf(divider, {}),
        rowOf(blank, {{14, "[X] Time of Call - (Digital Only)"}}),
        rowOf(blank, {{14, "[ ] Pause in Seconds:"}, {35, "[3]"}}),
        rowOf(divider, {}),
        rowOf(blank, {{14, "[X] Number of Rings"}, {35, "(*) Digital"}, {48, "( ) Tones - Code:"}, {65, "[7]"}}),
        rowOf(divider, {}),
        rowOf(blank, {{14, "[X] Terminate with `#' (for Pager Service)"}}),
        rowOf(blank, {{14, "[X] Pager Service supports `*' as Dash"}}),
        rowOf(rule, {}),
        rowOf(blank, {{39, "<ESC=CANCEL>"}, {56, "<ENTER=OK>"}}),
        rowOf(bottom, {}),
        rowOf("", {}),
        rowOf("", {}),
        rowOf("", {}),
    };
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(shownRow(row), expected[static_cast<std::size_t>(row - 3)]) << row;
    EXPECT_TRUE(screenShows("F5-Modem Settings")) << "the sub-menu rows stay";
    struct Cell {
        int row, column;
        ScreenCell shown;
    };
    for (const Cell& c : {Cell{5, 33, {'M', 15, 1}}, Cell{6, 17, {'A', 11, 1}}, Cell{9, 18, {'P', 14, 1}},
                          Cell{11, 15, {'X', 15, 1}}, Cell{11, 66, {'3', 15, 1}}, Cell{21, 57, {'E', 15, 1}},
                          Cell{21, 40, {'E', 14, 1}}, Cell{3, 1, {' ', 14, 0}}, Cell{23, 80, {' ', 14, 0}}})
        EXPECT_EQ(screenCellAt(c.row, c.column), c.shown) << c.row << "," << c.column;
    EXPECT_TRUE(screenCursorVisible());
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 15);
}

TEST_F(MessageSetup, WhatIsAcceptedIsStoredByteForByte) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::pair<int, std::string>> changedLines;  // index into the default lines
    };
    for (const Case& c : {
             Case{"nothing changed", {enter}, {}},
             Case{"a private code typed over the stored one, trailing blanks dropped",
                  {" ", tab, "5", "5", enter}, {{2, "2,2,2,1"}, {3, "\"3\",3,\"7\",\"5571953/204/618\""}}},
             Case{"a tone code typed while Digital is chosen is not stored", {tab, tab, tab, tab, "9", enter}, {}},
             Case{"switching to Tones stores the typed code", {tab, tab, tab, " ", tab, "9", enter},
                  {{9, "7,2,1,3,2"}, {3, "\"9\",3,\"7\",\"4271953/204/618\""}}},
             Case{"a letter on the time of call keeps the pause off and changes nothing else",
                  {tab, tab, tab, tab, tab, "a", enter}, {}},
             Case{"the ring count as tones, with its code", {keys::extended(keys::down), keys::extended(keys::down),
                                                         keys::extended(keys::down), keys::extended(keys::down),
                                                         tab, tab, " ", tab, "4", enter},
                  {{8, "3,30,2,12"}, {3, "\"3\",3,\"4\",\"4271953/204/618\""}}},
         }) {
        SCOPED_TRACE(c.what);
        freshMachine();
        openScreen();
        type(c.keys);
        std::vector<std::string> lines = defaultLines();
        for (const auto& [index, line] : c.changedLines) lines[static_cast<std::size_t>(index)] = line;
        EXPECT_EQ(file("QX_STNGS.dat"), crlf(lines));
        EXPECT_TRUE(screenShows("F5-Modem Settings")) << "back on the sub-menu";
        sim::programStop();
        std::filesystem::remove("QX_STNGS.dat");
    }
}

TEST_F(MessageSetup, EscChangesNothing) {
    openScreen();
    type({" ", tab, "9", "9", keys::extended(keys::down), " ", esc});
    EXPECT_EQ(file("QX_STNGS.dat"), "(missing)") << "nothing was saved";
    EXPECT_EQ(config.sendPrivateCode, 1);
    EXPECT_EQ(config.privateCode, "4271953/204/618");
    EXPECT_FALSE(screenCursorVisible());
}

TEST_F(MessageSetup, TheCodeFieldIsSkippedWhileThePrivateCodeIsOff) {
    openScreen();
    press(tab);
    EXPECT_EQ(screenCursorRow(), 11) << "Tab from item 1 goes to item 3";
    press(std::string(1, keys::backspace));
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 15) << "and Backspace back to item 1";
    press(keys::extended(keys::down));
    press(keys::extended(keys::up));
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 33) << "Up from item 3 lands on the code field: the row moves do not skip";
}
