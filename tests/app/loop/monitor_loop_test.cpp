// The call monitor loop, whole program on the simulated platform: calls
// ring in through a scripted modem and the panel line is followed through
// its states.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/settings_lines.h"
#include "tests/support/shown_status.h"
#include "tests/support/sim_modem.h"

namespace {

// The time column of a call at nine, with a blank before the hour so that it is 8 wide. The call
// number takes 13 columns before it and the ring count 16 after it, so a state text starts in
// column 38. The whole-line comparisons below depend on these widths.
const std::string clock9 = " 9:00 AM";

}  // namespace

TEST(MonitorLoop, OneCallWithThreeRingsIsDialledAfterTheBeginDialDelay) {
    Monitoring m;
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1      " + clock9 + "    Waiting");
    double start = sim::elapsed();
    m.modem.ring(3, 5);
    ASSERT_TRUE(m.lineEndsWith("Checking", 1));
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1      " + clock9 + "    Checking");
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30));
    // The rings come at 0, 5 and 10 seconds, and the call counts as over only after 8 seconds
    // without one: 10 + 8 = 18.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 18) << "8 seconds after the third ring";
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1      " + clock9 + "       3        Waiting to Dial          ");
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    // The delay runs from the end of the ring count, not from the first ring, so dialling starts
    // at 18 + 105 = 123 seconds.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 18 + 105);
    EXPECT_EQ(statusCurrentLine(shownStatus()).size(), 62u) << "the state field starts in column 38";
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_EQ(m.modem.dials().size(), 1u);
    // A finished call's line moves into lines, while the current line already belongs to the next
    // call. The result text is therefore looked for in lines.back().
    EXPECT_EQ(shownStatus().lines.back(), "      1      " + clock9 + "       3        Call Sent Successfully   ");
}

TEST(MonitorLoop, ASecondCallAfterEachCallMovesTheDialingAndJoinsTheMessage) {
    Monitoring m;
    double start = sim::elapsed();
    m.modem.ring(3, 5);
    // Both calls are scheduled before the loop runs. This one rings at 78 and 83 seconds, 60
    // seconds into the first call's wait.
    m.modem.ring(2, 5, 18 + 60);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 400));
    // The second call's count ends at 83 + 8 = 91, and the full delay starts again from there,
    // giving 196. The first call alone would have been dialled at 123.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 18 + 60 + 5 + 8 + 105) << "105 seconds after the second call's rings";
    ASSERT_GE(shownStatus().lines.size(), 1u);
    const std::string& first = shownStatus().lines.back();
    EXPECT_EQ(first.substr(first.size() - 23), "Processing Another Call");
    // The joined notification goes on under the later call's number, and the message below carries
    // the same 2 after the @.
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      2");
    ASSERT_TRUE(m.waitsForCall());
    ASSERT_EQ(m.modem.dials().size(), 1u);
    const std::string dial = m.modem.dials()[0];
    EXPECT_EQ(dial.substr(0, 14), "ATDT5551234@2*") << dial;
    EXPECT_EQ(dial.substr(dial.size() - 6), "*5#;H0") << "the rings of both calls: " << dial;
}

TEST(MonitorLoop, ASecondCallWithQueuingKeepsTheFirstCallsDeadline) {
    Monitoring m;
    // Mode 2 ties the deadline to the first ring of the waiting call, so later calls do not push
    // it back. Without it these rings would give 30 + 18 + 5 + 8 + 105 = 166 seconds.
    config.beginDialWhen = 2;
    double start = sim::elapsed();
    m.modem.ring(3, 5);
    m.modem.ring(2, 5, 18 + 30);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 400));
    // The second call is counted out by 48 + 5 + 8 = 61 seconds, well before the deadline, so it
    // has no effect on the moment of dialling.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 105) << "105 seconds after the first call's first ring";
}

TEST(MonitorLoop, WithQueuingASecondCallEndingLateIsDialledAtOnce) {
    Monitoring m;
    config.beginDialWhen = 2;
    double start = sim::elapsed();
    m.modem.ring(3, 5);
    m.modem.ring(20, 5, 18 + 60);  // rings until 173, counted until 181
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 400));
    // The deadline of 105 passes while the second call still rings. Dialling has to wait for the
    // end of its count at 181, and no further delay is added then.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 18 + 60 + 95 + 8);
}

TEST(MonitorLoop, F5SimulatesACallThatIsDialledThreeSecondsLater) {
    Monitoring m;
    double start = sim::elapsed();
    m.run.pressF(5);
    ASSERT_TRUE(m.lineEndsWith("Testing ", 1));
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1      " + clock9 + "    Testing ");
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 10));
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 3);
    // No ring comes from the modem here: the simulated call brings its own count of 2.
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1      " + clock9 + "       2        Waiting to Dial          ");
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 10));
    // The simulated call skips the 105-second delay, with 3 seconds of testing and 3 of waiting in
    // its place.
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 6);
    ASSERT_TRUE(m.waitsForCall());
    const std::string& done = shownStatus().lines.back();
    EXPECT_EQ(done.substr(done.size() - 29), "Simulation Completed         ");
}

TEST(MonitorLoop, NoNumberSelectedDropsTheCall) {
    // With false no number is selected, so the call passes through the usual states but ends
    // without a dial-out.
    Monitoring m(false);
    m.modem.ring(2, 5);
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30));
    ASSERT_TRUE(m.waitsForCall(200));
    EXPECT_EQ(shownStatus().lines.back(), "      1      " + clock9 + "       2        No Numbers Selected      ");
    EXPECT_TRUE(m.modem.dials().empty());
}

TEST(MonitorLoop, TheTenthCallKeepsItsLastDigitInColumnSeven) {
    Monitoring m(false);
    // Nine calls that end without a dial-out are enough to move the count on. Each must be back at
    // waiting before the next rings, or the two would be joined in one notification.
    for (int call = 1; call <= 9; ++call) {
        m.modem.ring(2, 5);
        ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30)) << call;
        ASSERT_TRUE(m.waitsForCall(200)) << call;
    }
    EXPECT_EQ(shownStatus().lines.back().substr(0, 7), "      9");
    // The number is right-aligned in the first seven columns: the tenth call takes one blank from
    // the left and the columns after it do not move.
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "     10");
}

// The count restarts with the cut call, which is still paged as call 1.
TEST(MonitorLoop, ZeroWhileRingsAreCountedRestartsAtCallOne) {
    Monitoring m;
    m.modem.ring(2, 5);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      2");
    m.modem.ring(1);
    // The 0 comes 2 seconds after the only ring, inside the 8 seconds of silence that would end
    // the count, so it cuts a call that is still being counted.
    sim::modemSends("0\r", 2);
    ASSERT_TRUE(
        m.run.runUntil([] { return shownStatus().lines.back().find("Modem off line") != std::string::npos; }, 5));
    const std::string& noticed = shownStatus().lines.back();
    // The line was begun as call 2 and keeps that number. The restart shows only on the lines
    // written after it.
    EXPECT_EQ(noticed.substr(0, 7), "      2");
    EXPECT_EQ(noticed.substr(noticed.size() - 50), "    Checking    Modem off line??? - Reinitializing");
    ASSERT_TRUE(m.waitsForCall(300));
    EXPECT_EQ(shownStatus().lines.back().substr(0, 7), "      1");
    EXPECT_EQ(m.modem.dials().back().substr(0, 14), "ATDT5551234@1*") << "the cut call, renumbered";
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      2");
    // The stored count is that of the last call taken, one less than the number on the waiting
    // line.
    EXPECT_EQ(m.run.state().loop.callNumber, 1);
}

// F5 while a real call is dialled is kept for after it: the real call ends
// as sent, on the panel and in the log, and the simulated call follows.
TEST(MonitorLoop, F5DuringARealDialOutIsASimulatedCallAfterIt) {
    Monitoring m;
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    // The key arrives one second after the dialling line appears, while the real call is still
    // being sent.
    m.run.pressF(5, 1);
    ASSERT_TRUE(m.run.runUntil(
        [] { return shownStatus().lines.size() >= 1 && !currentLineEndsWith("Dialing.................."); }, 60));
    EXPECT_EQ(shownStatus().lines.back(), "      1      " + clock9 + "       2        Call Sent Successfully   ");
    ASSERT_TRUE(m.lineEndsWith("Testing ", 10)) << "the simulated call follows";
    ASSERT_TRUE(m.waitsForCall(60));
    EXPECT_EQ(shownStatus().lines.back().substr(shownStatus().lines.back().size() - 29),
              "Simulation Completed         ");
    // The simulated call dials the pager as well, so the two calls make two dials.
    EXPECT_EQ(m.modem.dials().size(), 2u);
    std::string log = m.log();
    size_t sent = log.find("Call Sent Successfully");
    EXPECT_NE(sent, std::string::npos) << log;
    EXPECT_LT(sent, log.find("Simulation Completed")) << log;
}

// A real modem refuses an initialisation string it cannot take (an unknown
// custom command): the panel says so once, and calls are still counted.
TEST(MonitorLoop, AnInitialisationStringTheModemRefusesIsToldOnThePanel) {
    TelvoraRun run("FAST", false);
    // The settings must be on disk before start, which is why the run is put together here without
    // Monitoring. The last three values of this entry, X2, 70 and %Q9, come back in the
    // initialisation string looked for below.
    run.writeFile("QX_STNGS.dat", settingsFileWith({{6, R"(2,"COM2:","X2","70","%Q9")"}}));
    SimModem modem;
    run.start();
    selectNumber(1, "5551234");
    ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting"); }, 60));
    // The lines are counted rather than just searched, so that a notice repeated at a later
    // attempt would fail the test.
    int told = 0;
    for (const auto& line : shownStatus().lines)
        if (line.find("Modem link: ERROR to the initialisation string ATV0E0X2M1L1S7=30S11=70%Q9") != std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
    modem.ring(2, 5);
    EXPECT_TRUE(run.runUntil([&] { return !modem.calls().empty(); }, 300)) << "monitoring goes on";
}

// Stray text from the modem while a call rings runs the off-line recovery;
// the RINGs that go on after it are the same call's, counted on, and the call
// is paged once they have stopped and the begin-dial delay has passed (the
// recovery takes about 10 s, which may hold up the end of a silence).
TEST(MonitorLoop, RingsThatGoOnAfterStrayTextAreCountedOnTheSameCall) {
    struct Case {
        const char* name;
        int rings;
        double interval;
        double strayAt;
    };
    // With a recovery of about 10 seconds, the first case has rings at 12 and 18 during or at the
    // end of it, and the second rings on until 40. In the third the last ring, at 6, is already
    // past when the stray text comes at 8.
    const Case cases[] = {
        {"rings on through the recovery and after it", 4, 6, 8},
        {"rings on long after it", 9, 5, 3},
        {"no ring after the stray text", 2, 6, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        double start = sim::elapsed();
        m.modem.ring(c.rings, c.interval);
        sim::modemSends("3\r", c.strayAt);
        ASSERT_TRUE(
            m.run.runUntil([] { return !lastLineEndingWith("Modem off line??? - Reinitializing").empty(); }, 60));
        ASSERT_TRUE(m.lineEndsWith("Dialing..................", 400));
        // Counted from the last ring, not from the stray text. For the first case this is 3 * 6 +
        // 8 + 105 = 131 seconds, for the second 40 + 113 = 153.
        double silenceAndDelay = start + (c.rings - 1) * c.interval + 8 + 105;
        EXPECT_GE(sim::elapsed(), silenceAndDelay) << "not while it rings";
        EXPECT_LE(sim::elapsed(), silenceAndDelay + 10);
        ASSERT_TRUE(m.waitsForCall());
        std::string rings = std::to_string(c.rings);
        // A second dial would mean that the rings after the recovery had been taken for another
        // call.
        ASSERT_EQ(m.modem.dials().size(), 1u);
        EXPECT_EQ(m.modem.dials()[0], "ATDT5551234@1*0900*" + rings + "#;H0");
        EXPECT_EQ(shownStatus().lines.back(),
                  "      1      " + clock9 + "       " + rings + "        Call Sent Successfully   ");
        EXPECT_NE(m.log().find("\t 1 \t09:00\t " + rings + " \t\r\n"), std::string::npos) << m.log();
    }
}

// The off-line note on a "Dialing" line would run past column 80: it stands
// in the result column of the call's own row, and the row below stays clear.
TEST(MonitorLoop, TheOffLineNoteWhileDialingStaysOnTheCallsRow) {
    Monitoring m;
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    // The modem goes silent only once dialling has begun, so that the recovery starts from the
    // dialling line and not from an earlier state.
    m.modem.setSilent(true);
    ASSERT_TRUE(m.run.runUntil([] { return !lastLineEndingWith("Modem off line??? - Reinitializing").empty(); }, 300));
    // The note replaces the state text from column 38 and ends in column 71. Put after the 62
    // columns of the dialling line, its 34 characters would reach column 96.
    const std::string noted = "      1      " + clock9 + "       2        Modem off line??? - Reinitializing";
    EXPECT_EQ(lastLineEndingWith("Modem off line??? - Reinitializing"), noted);
    // The panel's lines start at screen row 8. The search stops at row 25, so a missing note fails
    // the check below instead of reading on past the screen.
    int row = 8;
    while (row < 25 && shownRow(row).find("Modem off line") == std::string::npos) ++row;
    ASSERT_LT(row, 25) << "the note is shown";
    EXPECT_EQ(shownRow(row), noted + std::string(80 - noted.size(), ' '));
    EXPECT_EQ(shownRow(row + 1).find("Reinitializing"), std::string::npos) << shownRow(row + 1);
}
