// The call monitor loop of the real program against the real simulator:
// a call's road from the first ring to the page, a call with no number to
// page, and a modem that says something other than RING while rings are
// counted.
#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

// "09:05" becomes "0905", the form used in the dial string. Anything after the minutes is dropped.
std::string withoutColon(const std::string& time) { return time.substr(0, 2) + time.substr(3, 2); }

// Puts each command on its own indented line for a failure message.
std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

TEST_F(TelvoraE2e, OneCallIsCountedDialledAndLogged) {
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));

    // Read before the ring, and again once the call is being checked, so that a minute or midnight
    // passing in between does not fail the test.
    std::string dateBefore = todayText(), minuteBefore = minuteText();
    tellModem("ring 3");
    ASSERT_TRUE(screenComes("call 1 checking", panelShows(1, "    Checking")));
    std::string minuteChecking = minuteText();
    ASSERT_TRUE(screenComes("the ring count", panelShows(1, "       3        Waiting to Dial")));
    // The clock starts when the test sees the row, which may be some time after the program wrote
    // it. The measured delay can thus fall short of 2 s, hence the lower limit of 1 s. The upper
    // limit leaves room for a slow machine.
    auto counted = Clock::now();
    std::string dateCounted = todayText();
    ASSERT_TRUE(screenComes("dialing", panelShows(1, "       3        Dialing..................")));
    double beginDialDelay = secondsSince(counted);
    EXPECT_GE(beginDialDelay, 1.0) << "the begin-dial delay is 2 s";
    EXPECT_LE(beginDialDelay, 15.0) << "the begin-dial delay is 2 s";
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       3        Call Sent Successfully")));
    ASSERT_TRUE(screenComes("call 2 waiting", panelShows(2, "    Waiting")));

    // The hang-up is the last command of the call. Waiting for it means the list read next holds
    // all four.
    ASSERT_TRUE(modemReceives("ATH0"));
    std::vector<std::string> commands = modemCommands();
    ASSERT_EQ(commands.size(), 4u) << listed(commands);
    EXPECT_EQ(commands[0], "ATZ");
    EXPECT_EQ(commands[1].substr(0, 6), "ATV0E0") << "the initialisation string";
    std::string dial = commands[2];
    // "ATDT5551234@1*" is 14 characters, the time 4 and "*3#;H0" 6, which makes 24. With the
    // length settled, the time can be cut out at position 14.
    ASSERT_EQ(dial.size(), 24u) << dial;
    std::string hhmm = dial.substr(14, 4);
    // The time is put back in from the dial string itself, so this line checks what surrounds it:
    // the number, the call 1 and the 3 rings. Whether the time is right is checked next.
    EXPECT_EQ(dial, "ATDT5551234@1*" + hhmm + "*3#;H0");
    EXPECT_TRUE(hhmm == withoutColon(minuteBefore) || hhmm == withoutColon(minuteChecking))
        << "the time of the call, " << hhmm << ", is when it rang in: " << minuteBefore << " to " << minuteChecking;
    EXPECT_EQ(commands[3], "ATH0");

    std::vector<std::string> fields;
    // Each placeholder's text is handed back in the order of the pattern, so fields[0] is the date
    // and fields[1] the time.
    ASSERT_TRUE(homeFileMatches("QX_LOG.DAT", "{date}\t 1 \t{time}\t 3 \t\r\nCall Sent Successfully   \r\n", &fields));
    EXPECT_TRUE(fields[0] == dateBefore || fields[0] == dateCounted) << fields[0];
    EXPECT_EQ(withoutColon(fields[1]), hhmm) << "the log and the message give the same time of call";
}

TEST_F(TelvoraE2e, ACallWithNoNumberSelectedIsLoggedAndNotDialled) {
    // Written before the start, so that the program comes up with no number selected.
    writeHomeFile("QX_NMBRS.DAT", phoneNumbers(false));
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("no numbers selected", panelShows(1, "       2        No Numbers Selected")));
    // Once call 2 is waiting, call 1 is over, and a dial for it would already be in the command
    // list.
    ASSERT_TRUE(screenComes("call 2 waiting", panelShows(2, "    Waiting")));

    EXPECT_TRUE(homeFileMatches("QX_LOG.DAT", "{date}\t 1 \t{time}\t 2 \t\r\nNo Numbers Selected\r\n"));
    std::vector<std::string> commands = modemCommands();
    EXPECT_EQ(commands.size(), 2u) << "the reset and the initialisation, no dial:\n" << listed(commands);
}

// The first call is dropped for want of a number, so that the restart at
// call 1 shows.
TEST_F(TelvoraE2e, AZeroWhileRingsAreCountedReinitialisesAndRestartsAtCallOne) {
    writeHomeFile("QX_NMBRS.DAT", phoneNumbers(false));
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("call 2 waiting", panelShows(2, "    Waiting")));

    tellModem("ring 1");
    // The 0 must arrive while rings are being counted. Sent before this row shows, it could meet a
    // line that is still waiting.
    ASSERT_TRUE(screenComes("call 2 checking", panelShows(2, "    Checking")));
    tellModem("say 0");
    const std::string notice = "    Checking    Modem off line??? - Reinitializing";
    ASSERT_TRUE(screenComes("the off-line notice", panelShows(2, notice)));
    // The count restarts with the cut call: call 1, its one ring, notified
    // (with no number selected, as far as that goes).
    ASSERT_TRUE(screenComes("the cut call as call 1 after the notice", [&](const Screen& s) {
        // The cut call has to stand directly below the notice. The bounds are tested first,
        // because the notice may be missing or may be the last row, and then there is no next row
        // to read.
        int noticed = panelRowIndex(s, 2, notice);
        return noticed >= 0 && noticed + 1 < static_cast<int>(s.size()) &&
               isPanelRow(s[noticed + 1], 1, "       1        No Numbers Selected");
    }));

    std::vector<std::string> commands = modemCommands();
    // Two commands come from the startup, the reset and the initialisation, and two from the
    // recovery.
    ASSERT_EQ(commands.size(), 4u) << listed(commands);
    EXPECT_EQ(commands[2], "ATH0") << "on hook before anything else";
    EXPECT_EQ(commands[3], commands[1]) << "the initialisation string again";
    // The call numbers run 1, 2, 1: the dropped call, the call cut off with its one ring, and the
    // same call again after the count restarted.
    EXPECT_TRUE(homeFileMatches("QX_LOG.DAT",
                                "{date}\t 1 \t{time}\t 2 \t\r\nNo Numbers Selected\r\n"
                                "{date}\t 2 \t{time}\t 1 \tModem off Line ??? - Reinitializing\r\n"
                                "{date}\t 1 \t{time}\t 1 \t\r\nNo Numbers Selected\r\n"));
}

}  // namespace
}  // namespace e2e
