/*
 * Checks how the log panel puts a status text on the simulated screen: a fixed frame in rows 2 to
 * 7 and, below it, an 18-row text area that holds the end of the text. Tests add text with
 * appendPanelText or the panel edit calls, then read the screen back as row strings. drawLogPanel
 * draws the frame over a blank area, and redrawLogPanel fills in the lines. The fixture also hooks
 * the shared status, so a change redraws the panel by itself, but only while view.mainScreenShown
 * is set; tests that leave the flag alone call redrawLogPanel themselves.
 */
#include "screens/log_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "tests/support/panel_text.h"
#include "tests/support/screen_text.h"
#include "tests/support/shown_status.h"

namespace {

// Takes a string and not a char because a box character such as ═ is several bytes in UTF-8, which
// std::string's fill constructor cannot repeat.
std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// The text may be at most 80 bytes: a longer one makes the unsigned subtraction wrap round to a
// huge count. It counts bytes, so it suits plain ASCII text only.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

std::string lineNumbered(int n) { return "line " + std::to_string(n); }

// The rows of the text area as shown, 8 to 25, right-trimmed.
std::vector<std::string> areaRows() {
    std::vector<std::string> rows;
    for (int row = 8; row <= 25; ++row) {
        std::string text = shownRow(row);
        // For a blank row find_last_not_of returns npos, and npos + 1 is 0, so the whole row is
        // erased and comes out as "". The result therefore has 18 entries whatever is shown, with
        // index 0 for row 8 and index 17 for row 25.
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

class LogPanel : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        initialiseDefaults();
        // The hook captures this fixture while the status is reached through a global function, so
        // TearDown has to clear it before the fixture is gone.
        shownStatus().changed = [this] { redrawLogPanelIfShown(view, shownStatus()); };
    }
    void TearDown() override { shownStatus().changed = nullptr; }
    LogPanelView view;
    // Ends each line with a break, so the current line is empty afterwards and the next appended
    // text starts a row of its own. A count of 0 adds nothing.
    void completedLines(int count) {
        for (int n = 1; n <= count; ++n) appendPanelText(lineNumbered(n) + lineBreak);
    }
};

}  // namespace

TEST_F(LogPanel, FrameAndHeadingsAtTheirRowsAndColours) {
    drawLogPanel(view);
    std::string across = repeated("═", 78);
    EXPECT_EQ(shownRow(2), "╔" + across + "╗");
    // The title with its two blanks is 13 wide, and 32 + 13 + 33 gives the same 78 cells between
    // the borders as the other frame rows.
    EXPECT_EQ(shownRow(3), "╠" + repeated("═", 32) + " TELVORA LOG " + repeated("═", 33) + "╣");
    EXPECT_EQ(shownRow(4), "╠" + across + "╣");
    EXPECT_EQ(shownRow(5), "║   " + std::string(" Call                 Ring") + std::string(49, ' ') + "║");
    EXPECT_EQ(shownRow(6), "║   Number     Time       Count          Result" + std::string(32, ' ') + "║");
    EXPECT_EQ(shownRow(7), "╚" + across + "╝");
    // The border takes column 1 and the 32 bars columns 2 to 33, so the title's leading blank is
    // at 34 and its T at 35.
    EXPECT_EQ(screenCellAt(3, 35), (ScreenCell{'T', 15, 1}));
    EXPECT_EQ(screenCellAt(3, 33), (ScreenCell{205, 14, 1}));
    EXPECT_EQ(screenCellAt(5, 6), (ScreenCell{'C', 11, 1}));
    EXPECT_EQ(screenCellAt(6, 5), (ScreenCell{'N', 11, 1}));
    EXPECT_EQ(screenCellAt(6, 80), (ScreenCell{186, 14, 1}));
    for (int row = 8; row <= 25; ++row) EXPECT_EQ(shownRow(row), std::string(80, ' ')) << row;
    EXPECT_EQ(screenCellAt(25, 80), (ScreenCell{' ', 14, 1}));
    EXPECT_FALSE(screenCursorVisible());
}

TEST_F(LogPanel, AShortTextStandsFromRowEightDown) {
    completedLines(2);
    appendPanelText("current");
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    std::vector<std::string> expected(18, "");
    expected[0] = "line 1";
    expected[1] = "line 2";
    expected[2] = "current";
    EXPECT_EQ(areaRows(), expected);
    EXPECT_EQ(screenCellAt(10, 1), (ScreenCell{'c', 14, 1}));
}

TEST_F(LogPanel, ALongHistoryShowsItsLastEighteenLinesWithTheCurrentOnRow25) {
    completedLines(30);
    appendPanelText("current");
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    std::vector<std::string> expected;
    for (int n = 14; n <= 30; ++n) expected.push_back(lineNumbered(n));
    expected.push_back("current");
    EXPECT_EQ(areaRows(), expected);
    EXPECT_EQ(shownRow(7).substr(0, 3), "╚") << "the frame above the area does not scroll";
}

TEST_F(LogPanel, AnEmptyCurrentLineKeepsItsRowAtTheBottom) {
    completedLines(18);
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    EXPECT_EQ(areaRows().front(), "line 2");
    EXPECT_EQ(areaRows()[16], "line 18");
    EXPECT_EQ(areaRows().back(), "");
}

TEST_F(LogPanel, LinesLongerThanARowWrapAsTheScreenDoes) {
    // A line of exactly 80 must take one row with no blank row after it, while the 84 characters
    // of the next one take two.
    std::string exactlyOneRow(80, 'a');
    std::string twoRows = std::string(80, 'b') + "tail";
    appendPanelText(exactlyOneRow + lineBreak + twoRows + lineBreak + "current");
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    EXPECT_EQ(shownRow(8), exactlyOneRow);
    EXPECT_EQ(shownRow(9), std::string(80, 'b'));
    EXPECT_EQ(shownRow(10), padded("tail"));
    EXPECT_EQ(shownRow(11), padded("current"));
}

TEST_F(LogPanel, AWrappedLineAtTheTopLosesOnlyTheRowsThatScrolledOff) {
    // These 90 characters take two rows; with 16 lines and the current one that makes 19, one more
    // than fits. Only the row of x's may go, not the whole line it belongs to.
    appendPanelText(std::string(80, 'x') + "second row" + lineBreak);
    completedLines(16);
    appendPanelText("current");
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    EXPECT_EQ(shownRow(8), padded("second row"));
    EXPECT_EQ(shownRow(9), padded("line 1"));
    EXPECT_EQ(shownRow(25), padded("current"));
}

TEST_F(LogPanel, ARedrawLeavesNothingOfALongerLineBehind) {
    appendPanelText("     1       9:00 AM    Checking");
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    // The text is set directly and the redraw is called by hand. The old line ends in column 32
    // and the new one in column 28, so a redraw that did not blank the rest would leave "king"
    // behind the 3.
    shownStatus().current = "     1       9:00 AM       3";
    redrawLogPanel(view, shownStatus());
    EXPECT_EQ(shownRow(8), padded("     1       9:00 AM       3"));
}

TEST_F(LogPanel, ANoticeGoesAboveTheCurrentLine) {
    appendPanelText("first" + std::string(1, lineBreak) + "current");
    drawLogPanel(view);
    // From here on the status hook does the drawing, so the notice must appear without another
    // call to redrawLogPanel.
    view.mainScreenShown = true;
    redrawLogPanel(view, shownStatus());
    noteOnPanel(shownStatus(), "Log file could not be written");
    EXPECT_EQ(shownRow(8), padded("first"));
    EXPECT_EQ(shownRow(9), padded("Log file could not be written"));
    EXPECT_EQ(shownRow(10), padded("current"));
    EXPECT_EQ(statusCurrentLine(shownStatus()), "current");
}

TEST_F(LogPanel, ANoticeWithALineBreakBecomesTwoLines) {
    appendPanelText("current");
    drawLogPanel(view);
    view.mainScreenShown = true;
    noteOnPanel(shownStatus(), std::string("one") + lineBreak + "two");
    EXPECT_EQ(areaRows()[0], "one");
    EXPECT_EQ(areaRows()[1], "two");
    EXPECT_EQ(areaRows()[2], "current");
}

TEST_F(LogPanel, ANoticeWhileAnotherScreenIsShownWaitsForThePanel) {
    appendPanelText("current");
    drawLogPanel(view);
    view.mainScreenShown = false;
    screenSetColor(14, 0);
    screenWriteAt(14, 30, "a setup screen");
    noteOnPanel(shownStatus(), "noted");
    EXPECT_EQ(shownText(14, 30, 43), "a setup screen");
    // Row 8 is blank because drawLogPanel alone writes no lines; "current" would show here if the
    // notice had caused a redraw.
    EXPECT_EQ(shownRow(8), std::string(80, ' '));
    // An assertion that stops the test, since back() on an empty container is undefined.
    ASSERT_FALSE(shownStatus().lines.empty());
    EXPECT_EQ(shownStatus().lines.back(), "noted");
}

TEST_F(LogPanel, ANoticeLongerThanARowBreaksAtABlankNotInAWord) {
    appendPanelText("current");
    drawLogPanel(view);
    view.mainScreenShown = true;
    // The part up to the colon is exactly 80 characters, so it fills the row, and the blank after
    // it is dropped at the break instead of opening the second row.
    std::string note =
        "Cannot write the log file /var/spool/telvora/a-rather-long-directory/QX_LOG.DAT: Permission denied";
    noteOnPanel(shownStatus(), note);
    EXPECT_EQ(areaRows()[0], "Cannot write the log file /var/spool/telvora/a-rather-long-directory/QX_LOG.DAT:");
    EXPECT_EQ(areaRows()[1], "Permission denied");
    EXPECT_EQ(areaRows()[2], "current");
    // With no blank to break at, the 90 characters are cut into 80 and 10.
    noteOnPanel(shownStatus(), std::string(90, 'x'));
    EXPECT_EQ(shownStatus().lines.back(), std::string(10, 'x')) << "a word longer than a row is cut";
}

namespace {

// A mark that no panel text contains, written into a row's last cells.
void plantMarker(int row) {
    // Columns 75 to 79 lie beyond the short lines used here. Rewriting a row pads it with blanks
    // and wipes the mark, so a mark still there proves that the row was not touched.
    screenSetColor(12, 1);
    screenWriteAt(row, 75, "#MARK");
}

bool markerAt(int row) { return shownText(row, 75, 79) == "#MARK"; }

PanelLine waitingLineForCall(long call) {
    PanelLine line;
    line.callNumber = call;
    line.clock = " 9:00 AM";
    return line;
}

}  // namespace

TEST_F(LogPanel, AnEditOfTheCurrentLineRewritesItsRowOnly) {
    completedLines(2);
    drawLogPanel(view);
    view.mainScreenShown = true;
    // Begun before the marks are planted, so that only the edits after them are judged. The two
    // completed lines hold rows 8 and 9, which puts this line on row 10.
    panelBegin(shownStatus(), waitingLineForCall(1));
    plantMarker(8);
    plantMarker(20);
    panelSetMark(shownStatus(), PanelMark::checking);
    EXPECT_EQ(shownRow(10), padded("      1       9:00 AM    Checking"));
    EXPECT_TRUE(markerAt(8)) << "a completed line's row is left alone";
    EXPECT_TRUE(markerAt(20)) << "an empty row is left alone";
    panelSetState(shownStatus(), PanelState::dialing);
    EXPECT_TRUE(markerAt(8));
    // After drawLogPanel the next redraw may not rely on what the rows showed before, so it writes
    // them all again, row 8 included, although its text has not changed.
    drawLogPanel(view);
    redrawLogPanel(view, shownStatus());
    EXPECT_FALSE(markerAt(8)) << "the panel drawn afresh draws every row";
    EXPECT_EQ(shownRow(8), padded("line 1"));
}

// Edited step by step, the panel shows what a fresh drawing of the same text shows.
TEST_F(LogPanel, EditsShowWhatAFreshDrawingShows) {
    struct Step {
        const char* what;
        // A plain function pointer: the steps capture nothing and reach the text through
        // shownStatus().
        void (*edit)();
    };
    const Step steps[] = {
        {"a new line", [] { panelBegin(shownStatus(), waitingLineForCall(1)); }},
        {"its mark", [] { panelSetMark(shownStatus(), PanelMark::rings, 3); }},
        {"its state", [] { panelSetState(shownStatus(), PanelState::waitingToDial); }},
        {"a longer state", [] { panelSetState(shownStatus(), PanelState::checkingForPickUp); }},
        {"a shorter line", [] { panelSetState(shownStatus(), PanelState::none); }},
        {"completed, scrolling up", [] { panelEnd(shownStatus(), "Call Sent Successfully   "); }},
        {"the next line", [] { panelBegin(shownStatus(), waitingLineForCall(2)); }},
        {"a notice above it", [] { noteOnPanel(shownStatus(), std::string(100, 'n')); }},
        {"a line wider than a row", [] { panelEndWith(shownStatus(), std::string(70, 't')); }},
        {"dropped", [] { panelDrop(shownStatus()); }},
    };
    // With 0 lines there is room for all the steps; with 15 the two-row notice brings the text to
    // 19 rows and starts the scrolling midway; with 30 the area is full from the outset.
    for (int history : {0, 15, 30}) {
        // Starts the machine afresh for each history. The view is not renewed by this, so
        // drawLogPanel has to follow before any comparison.
        SetUp();
        completedLines(history);
        drawLogPanel(view);
        view.mainScreenShown = true;
        redrawLogPanel(view, shownStatus());
        for (const Step& step : steps) {
            step.edit();
            // Read before the fresh drawing overwrites it. That drawing is both the expected
            // result and the start of the next step, so a difference is reported at the step that
            // caused it.
            std::vector<std::string> edited = areaRows();
            drawLogPanel(view);
            redrawLogPanel(view, shownStatus());
            EXPECT_EQ(edited, areaRows()) << step.what << " after " << history << " lines";
        }
    }
}
