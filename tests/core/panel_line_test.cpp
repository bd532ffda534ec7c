// Whole panel rows from their fields: the columns the owner reads every call by.
#include "core/panel_line.h"

#include <gtest/gtest.h>

#include "core/status_text.h"
#include "tests/support/shown_status.h"

namespace {

// Base line that the tests vary one field at a time. The clock text is 8 characters wide, with a
// blank where a two-digit hour has its first digit.
PanelLine callOne(PanelMark mark, long rings = 0, PanelState state = PanelState::none) {
    PanelLine line;
    line.callNumber = 1;
    line.clock = " 9:00 AM";
    line.mark = mark;
    line.rings = rings;
    line.state = state;
    return line;
}

}  // namespace

TEST(PanelLine, EveryShapeOfTheCurrentLine) {
    PanelLine tenth = callOne(PanelMark::waiting);
    // An indent of 4, one blank and the two digits of 10 fill 7 columns, so the last digit stands
    // where the 1 of call 1 stands.
    tenth.indent = 4;
    tenth.callNumber = 10;
    PanelLine reminder = callOne(PanelMark::notice);
    reminder.label = "Reminder";
    PanelLine dialingReminder = reminder;
    dialingReminder.state = PanelState::dialing;
    struct Case {
        const char* what;
        PanelLine line;
        std::string shown;
    };
    // The head is 21 characters long. The mark with its blanks takes 16 more when a state follows,
    // so the state begins in column 38 and a full line has 21 + 16 + 25 = 62 characters.
    const std::string head = "      1       9:00 AM";
    // Two shapes leave the usual columns. 50 rings follow the head after 3 blanks, where 12 rings
    // have 6. A retry after 10 rings starts one column further left than a retry after 3, and its
    // state moves left with it.
    for (const Case& c : {
             Case{"a new line", callOne(PanelMark::waiting), head + "    Waiting"},
             Case{"call 10 keeps its last digit in column 7", tenth, "     10       9:00 AM    Waiting"},
             Case{"a simulated call", callOne(PanelMark::testing), head + "    Testing "},
             Case{"rings being counted", callOne(PanelMark::checking), head + "    Checking"},
             Case{"3 rings", callOne(PanelMark::rings, 3), head + "       3"},
             Case{"12 rings", callOne(PanelMark::rings, 12), head + "      12"},
             Case{"50 rings: no blanks are padded", callOne(PanelMark::rings, 50), head + "   50"},
             Case{"the call has ended", callOne(PanelMark::rings, 3, PanelState::waitingToDial),
                  head + "       3        Waiting to Dial          "},
             Case{"the pick-up window", callOne(PanelMark::rings, 1, PanelState::checkingForPickUp),
                  head + "       1        Checking for Pick Up Call"},
             Case{"dialling", callOne(PanelMark::rings, 3, PanelState::dialing),
                  head + "       3        Dialing.................."},
             Case{"a retry", callOne(PanelMark::retry, 3, PanelState::waitingToRedial),
                  head + "    *Retry*     Waiting to Re-Dial       "},
             Case{"a retry after 10 rings", callOne(PanelMark::retry, 10, PanelState::waitingToRedial),
                  head + "   *Retry*     Waiting to Re-Dial       "},
             Case{"a due reminder", reminder, head + "    Reminder" + std::string(29, ' ')},
             Case{"a reminder being dialled", dialingReminder, head + "    Reminder    Dialing.................."},
         }) {
        EXPECT_EQ(formatPanelLine(c.line), c.shown) << c.what;
    }
}

TEST(PanelLine, StatesStandInTheSameColumnsOnCallAndNoticeLines) {
    PanelLine reminder = callOne(PanelMark::notice, 0, PanelState::dialing);
    reminder.label = "Pwr Fail";
    std::string call = formatPanelLine(callOne(PanelMark::rings, 3, PanelState::dialing));
    EXPECT_EQ(call.size(), 62u) << "the state field starts in column 38";
    EXPECT_EQ(formatPanelLine(reminder).size(), call.size());
    // The line still carries the dialing state; the end text takes its place instead of following
    // it.
    EXPECT_EQ(formatEndedLine(callOne(PanelMark::rings, 2, PanelState::dialing), "No Numbers Selected      "),
              "      1       9:00 AM       2        No Numbers Selected      ");
    // This line has no state, yet the blanks between ring count and state field are still written,
    // so the end text starts in column 38 here too. The text is 23 characters wide and gets no
    // padding from this call.
    EXPECT_EQ(formatEndedLine(callOne(PanelMark::rings, 3), "Processing Another Call"),
              "      1       9:00 AM       3        Processing Another Call")
        << "a final text shorter than the field";
}

// Final texts are handed over as words; the field's blanks are the formatter's.
TEST(PanelLine, FinalTextsFillTheStateField) {
    EXPECT_EQ(stateField("Call Sent Successfully"), "Call Sent Successfully   ");
    EXPECT_EQ(stateField("Phone is Busy: Will Retry"), "Phone is Busy: Will Retry") << "a text as wide as the field";
    EXPECT_EQ(stateField("No Answer@:5551234 Will Retry"), "No Answer@:5551234 Will Retry")
        << "a wider text is not cut";
    // The second argument replaces the usual width of 25: the text has 20 characters, so 9 blanks
    // fill it to 29.
    EXPECT_EQ(stateField("Simulation Completed", stateFieldWidth + 4), "Simulation Completed         ");
    // The first 37 characters are everything before the state field, so this compares both the
    // columns and the text.
    EXPECT_EQ(formatEndedLine(callOne(PanelMark::rings, 2), stateField("Pick Up Call Pending")),
              formatPanelLine(callOne(PanelMark::rings, 2, PanelState::waitingToDial)).substr(0, 37) +
                  "Pick Up Call Pending     ")
        << "a final text fills the columns of the state it replaces";
}

TEST(StatusText, CompletedLinesKeepTheirTextAndTheNextLineStartsEmpty) {
    // The shown status is shared between tests, so it is emptied before the first line and again
    // at the end; otherwise lines.back() could belong to another test.
    statusClear(shownStatus());
    // panelBegin() sets the current line and panelEnd() moves it, with its final text, to the
    // completed lines. The current line is empty until the next panelBegin().
    panelBegin(shownStatus(), callOne(PanelMark::rings, 3, PanelState::dialing));
    panelEnd(shownStatus(), "Call Sent Successfully   ");
    EXPECT_EQ(shownStatus().lines.back(), "      1       9:00 AM       3        Call Sent Successfully   ");
    EXPECT_EQ(statusCurrentLine(shownStatus()), "");
    EXPECT_FALSE(panelIsWaiting(shownStatus()));
    panelBegin(shownStatus(), callOne(PanelMark::waiting));
    EXPECT_TRUE(panelIsWaiting(shownStatus()));
    panelMarkNotice(shownStatus(), "Reminder");
    panelMarkNotice(shownStatus(), "Reminder");
    EXPECT_EQ(statusCurrentLine(shownStatus()),
              "      1       9:00 AM    Reminder" + std::string(22, ' ') + "Reminder" + std::string(29, ' '))
        << "two notices due in one minute both show, the second over the first one's blanks";
    panelEndWith(shownStatus(), "Modem off line??? - Reinitializing");
    // 38 is the note's 34 characters and the 4 blanks before it. Only the tail is compared, as the
    // two notices stand in front.
    EXPECT_EQ(shownStatus().lines.back().substr(shownStatus().lines.back().size() - 38),
              "    Modem off line??? - Reinitializing");
    statusClear(shownStatus());
}

// The off-line note follows the line it cuts short; where it would run past
// column 80 (and wrap to the next row) it takes the place of the state field.
TEST(StatusText, TheOffLineNoteStaysWithinItsLine) {
    const std::string note = "Modem off line??? - Reinitializing";
    const std::string head = "      1       9:00 AM";
    PanelLine reminder = callOne(PanelMark::notice, 0, PanelState::dialing);
    reminder.label = "Reminder";
    struct Case {
        const char* what;
        PanelLine line;
        std::string shown;
    };
    // The note has 34 characters. After "Checking" it ends at 33 + 4 + 34 = 71 and fits. After a
    // full state line it would end at 62 + 4 + 34 = 100, so it starts at the state field instead
    // and ends at 37 + 34 = 71.
    for (const Case& c : {
             Case{"rings being counted", callOne(PanelMark::checking), head + "    Checking    " + note},
             Case{"waiting", callOne(PanelMark::waiting), head + "    Waiting    " + note},
             Case{"dialling", callOne(PanelMark::rings, 3, PanelState::dialing),
                  head + "       3        Modem off line??? - Reinitializing"},
             Case{"waiting to dial", callOne(PanelMark::rings, 3, PanelState::waitingToDial),
                  head + "       3        Modem off line??? - Reinitializing"},
             Case{"a retry", callOne(PanelMark::retry, 3, PanelState::waitingToRedial),
                  head + "    *Retry*     Modem off line??? - Reinitializing"},
             Case{"a reminder being dialled", reminder, head + "    Reminder    Modem off line??? - Reinitializing"},
         }) {
        statusClear(shownStatus());
        panelBegin(shownStatus(), c.line);
        panelEndWith(shownStatus(), note);
        EXPECT_EQ(shownStatus().lines.back(), c.shown) << c.what;
        EXPECT_LE(shownStatus().lines.back().size(), 80u) << c.what;
    }
    statusClear(shownStatus());
}

// Who called stands two blanks after the state or end text, never in its
// place: a name that does not fit gives way first, then the number.
TEST(PanelLine, TheCallerFollowsTheStateWhereItFits) {
    // This line has 62 characters, so 18 are left in a row of 80, and the two blanks in front
    // leave 16 for the caller. "5559876 JOHN DOE" and "Out of area ACME" both have exactly 16,
    // which puts these cases on the limit. A number of 20 digits does not fit even alone.
    const std::string waiting = "      1       9:00 AM       3        Waiting to Dial          ";
    struct Case {
        const char* what;
        Caller caller;
        std::string shown;
    };
    // The letters P and O stand in the number field in place of digits and are shown as words.
    // With P in both fields the word appears once, not as number and name.
    const Case cases[] = {
        {"number and name", {"5559876", "JOHN DOE"}, waiting + "  5559876 JOHN DOE"},
        {"a private caller", {"P", "P"}, waiting + "  Private"},
        {"out of area, a name", {"O", "ACME"}, waiting + "  Out of area ACME"},
        {"a name too long for the row", {"5559876", "BARTHOLOMEW HAWTHORNE"}, waiting + "  5559876"},
        {"a number too long for the row", {"12345678901234567890", ""}, waiting},
        {"no report", {}, waiting},
    };
    for (const Case& c : cases) {
        PanelLine line = callOne(PanelMark::rings, 3, PanelState::waitingToDial);
        line.caller = c.caller;
        EXPECT_EQ(formatPanelLine(line), c.shown) << c.what;
        EXPECT_LE(formatPanelLine(line).size(), 80u) << c.what;
    }
    PanelLine counting = callOne(PanelMark::checking);
    counting.caller = {"5559876", ""};
    EXPECT_EQ(formatPanelLine(counting), "      1       9:00 AM    Checking") << "no state, no caller";
    PanelLine ended = callOne(PanelMark::rings, 3, PanelState::waitingToDial);
    ended.caller = {"5559876", ""};
    // Five blanks stand before the number: three fill the 22-character text up to the field's 25,
    // and two separate the caller.
    EXPECT_EQ(formatEndedLine(ended, stateField("Call Sent Successfully")),
              "      1       9:00 AM       3        Call Sent Successfully     5559876");
    // The caller is left out although it would just fit: 71 characters with the note, two blanks
    // and 7 digits make 80.
    EXPECT_EQ(formatLineWithNote(ended, "Modem off line??? - Reinitializing"),
              "      1       9:00 AM       3        Modem off line??? - Reinitializing")
        << "the note takes the row";
}
