// The line is watched while a menu or a setup screen is open, and from the
// start-up check on: a dial's reply, a call's rings and a reminder's minute
// are taken when they come, not when the user leaves the screen.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/status_text.h"
#include "platform/keyboard.h"
#include "platform/serial_port.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/shown_status.h"

namespace {

const std::string clock9 = " 9:00 AM";
const std::string initString = "ATV0E0X2M1L1S7=30S11=70";
const std::string esc(1, keys::esc);
const std::string reminderDial = "ATDT5551234@55#;H0";
const std::string reminderLogged = "12-22-2026\tN/A\t14:00\tReminder\t\r\n";

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The panel row of the current line, while the area is not yet full.
int currentLineRow() { return 8 + static_cast<int>(shownStatus().lines.size()); }

std::string stateOf(const std::string& line) { return line.size() < 25 ? line : line.substr(line.size() - 25); }

// The state fields of the lines completed from the given one on.
std::vector<std::string> statesFrom(std::size_t first) {
    std::vector<std::string> states;
    for (std::size_t i = first; i < shownStatus().lines.size(); ++i) states.push_back(stateOf(shownStatus().lines[i]));
    return states;
}

// The call lines of the log (those of a call, not a reminder's), without CR LF.
std::vector<std::string> callLines(const std::string& log) {
    static const std::regex callLine(R"(^12-22-2026\t \d+ \t\d\d:\d\d\t \d+ \t\r$)");
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, callLine)) found.push_back(line.substr(0, line.size() - 1));
    return found;
}

int occurrences(const std::string& text, const std::string& piece) {
    int found = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++found;
    return found;
}

std::vector<double> writeMoments(const std::string& command) {
    std::vector<double> moments;
    for (const auto& [moment, written] : sim::serialWrites())
        if (written == command + "\r\n") moments.push_back(moment);
    return moments;
}

// Settings, then its Dial Timing screen.
void openDialTiming(Monitoring& m, double after) {
    m.run.pressF(2, after);
    m.run.pressF(4, after + 0.5);
}

void remindAt2pm() {
    reminders.reminderOn[2] = OnOff::on;
    reminders.reminderTime[2] = " 2:00 PM";
    reminders.reminderMessage[2] = "55           ";
}

}  // namespace

// Whatever screen is open, the dial's own reply judges the attempt, the page
// goes out once per answered dial, and a new initialisation string waits for
// the line to be idle again: sent into the call it would take the dial's reply.
TEST(LineWatched, ADialsReplyIsReadWhileASetupScreenIsOpen) {
    struct Case {
        const char* name;
        std::string reply;                ///< the dial's answer; a retry is answered "0"
        bool accepted;                    ///< ENTER on Dial Timing, else left open through the dial
        std::vector<std::string> states;  ///< the results, line by line
    };
    const Case cases[] = {
        {"Dial Timing accepted with ENTER, the dial answered OK", "0", true, {"Call Sent Successfully   "}},
        {"Dial Timing accepted with ENTER, the dial answered BUSY",
         "7",
         true,
         {"Phone is Busy: Will Retry", "Call Sent Successfully   "}},
        {"Dial Timing left open through the dial", "0", false, {"Call Sent Successfully   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        m.modem.nextDialsAnswer({c.reply});
        m.modem.ring(2);
        ASSERT_TRUE(m.run.runUntil([&] { return !m.modem.dials().empty(); }, 200));
        std::size_t firstCommand = m.modem.commands().size() - 1;
        std::size_t firstLine = shownStatus().lines.size();
        openDialTiming(m, 0.5);
        if (c.accepted) {
            // Before the dial's reply, which comes after 4 s.
            m.run.press("\r", 2);
            m.run.press(esc, 3);
        } else {
            m.run.press(esc, 120);
            m.run.press(esc, 121);
            m.run.runFor(119);
            EXPECT_TRUE(screenShows(" Dial Timing Set Up ")) << "the screen is still open";
            EXPECT_EQ(statesFrom(firstLine), c.states) << "the dial-out ended while the screen was open";
        }
        ASSERT_TRUE(m.waitsForCall(300));
        std::vector<std::string> commands = m.modem.commands();
        std::vector<std::string> fromTheDial(commands.begin() + static_cast<long>(firstCommand), commands.end());
        const std::string page = "ATDT5551234@1*0900*2#;H0";
        std::vector<std::string> expected{page, "ATH0"};
        if (c.reply != "0") expected.insert(expected.end(), {page, "ATH0"});
        if (c.accepted) expected.push_back(initString);
        EXPECT_EQ(fromTheDial, expected) << "the init string goes out once the line is idle, after the hang-up";
        EXPECT_EQ(statesFrom(firstLine), c.states);
    }
}

// A call rings in while a menu or a form is open: it is counted as it rings,
// one call with all its rings and the time of its first, and the panel shows
// its line once the screen closes.
TEST(LineWatched, ACallThatRingsWhileAScreenIsOpenIsOneCallWithAllItsRings) {
    struct Case {
        const char* name;
        double opensAt;  ///< seconds from the waiting state; the first ring comes at 30
        std::vector<unsigned char> keys;
        int screens;  ///< how many ESCs close it
    };
    const Case cases[] = {
        {"the Reminder sub-menu, opened before the call", 1, {keys::f4}, 1},
        {"the Dial Timing form, opened before the call", 1, {keys::f2, keys::f4}, 2},
        {"the Settings sub-menu, opened after the call's first ring", 31, {keys::f2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        m.modem.ring(3, 5, 30);
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            m.run.press(keys::extended(c.keys[i]), c.opensAt + 0.5 * static_cast<double>(i));
        // Past the minute of the first ring, before the begin-dial delay has run out.
        for (int i = 0; i < c.screens; ++i) m.run.press(esc, 130 + i);
        m.run.runFor(130 + c.screens);
        EXPECT_EQ(statusCurrentLine(shownStatus()),
                  "      1      " + clock9 + "       3        Waiting to Dial          ");
        EXPECT_EQ(shownRow(currentLineRow()), padded(statusCurrentLine(shownStatus()))) << "the panel shows the line";
        ASSERT_TRUE(m.waitsForCall(300));
        EXPECT_EQ(m.modem.dials(), std::vector<std::string>{"ATDT5551234@1*0900*3#;H0"});
        EXPECT_EQ(callLines(m.log()), std::vector<std::string>{"12-22-2026\t 1 \t09:00\t 3 \t"}) << m.log();
    }
}

// The line is busy with a call when the reminder's minute comes: the reminder
// is sent as soon as the call's notification has ended, logged with its own minute.
TEST(LineWatched, AReminderDueWhileTheLineIsBusyIsSentOnceItIsFree) {
    struct Case {
        const char* name;
        int rings;
        double ringsAt;  ///< seconds after 13:59:00
        std::string callPage;
    };
    const Case cases[] = {
        {"the minute comes in the call's dialing wait", 3, 30, "ATDT5551234@1*1359*3#;H0"},
        {"the minute comes while the call's rings are counted", 4, 50, "ATDT5551234@1*1359*4#;H0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double at1359 = 0;
        Monitoring m(true, "FAST", [&] {
            sim::setWallClock(2026, 12, 22, 13, 59, 0);
            at1359 = sim::elapsed();
            remindAt2pm();
        });
        m.modem.ring(c.rings, 5, at1359 + c.ringsAt - sim::elapsed());
        m.run.runUntil([&] { return m.modem.dials().size() >= 2; }, 400);
        ASSERT_TRUE(m.waitsForCall(300));
        EXPECT_EQ(m.modem.dials(), (std::vector<std::string>{c.callPage, reminderDial}));
        std::vector<double> dialled = m.modem.dialMoments(), hungUp = writeMoments("ATH0");
        EXPECT_EQ(occurrences(m.log(), reminderLogged), 1) << m.log();
        if (dialled.size() != 2 || hungUp.empty()) continue;
        EXPECT_GT(dialled[1], hungUp.front());
        EXPECT_LE(dialled[1] - hungUp.front(), 5) << "as soon as the line is free";
    }
}

// A reminder falls due while a setup form is open: the line goes on under
// the form, and the reminder is sent in its minute.
TEST(LineWatched, AReminderDueWhileAFormIsOpenIsSentAtItsTime) {
    double at2pm = 0;
    Monitoring m(true, "FAST", [&] {
        sim::setWallClock(2026, 12, 22, 13, 59, 10);
        at2pm = sim::elapsed() + 50;
        remindAt2pm();
    });
    openDialTiming(m, 1);
    double closeAt = at2pm + 180 - sim::elapsed();
    m.run.press(esc, closeAt);
    m.run.press(esc, closeAt + 1);
    m.run.runFor(closeAt - 1);
    EXPECT_TRUE(screenShows(" Dial Timing Set Up ")) << "the form is still open";
    EXPECT_EQ(m.modem.dials(), std::vector<std::string>{reminderDial}) << "sent while the form is open";
    std::vector<double> dialled = m.modem.dialMoments();
    if (!dialled.empty()) {
        EXPECT_GE(dialled[0], at2pm - 0.01) << "not before its minute (the virtual clocks agree to the millisecond)";
        EXPECT_LT(dialled[0], at2pm + 60) << "in the reminder's minute";
    }
    ASSERT_TRUE(m.waitsForCall(300));
    EXPECT_EQ(m.modem.dials(), std::vector<std::string>{reminderDial}) << "once";
    EXPECT_EQ(occurrences(m.log(), reminderLogged), 1) << m.log();
}

// The modem answers the start-up reset with a RING before its OK: the check
// goes on to the OK, and the RING is a call, counted and paged afterwards.
TEST(LineWatched, ARingDuringTheStartUpCheckIsACallOnceTheModemHasAnswered) {
    struct Case {
        const char* name;
        double okAfter;  ///< the RING comes 0.1 s after the reset
    };
    const Case cases[] = {
        {"the OK comes after the reply pause", 3},
        {"the OK comes with the RING", 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TelvoraRun run("FAST", false);
        ScriptedModem modem;
        modem.onNextCommand("ATZ", [&] {
            sim::modemSends("\r\nRING\r\n", 0.1);
            sim::modemSends("\r\nOK\r\n", c.okAfter);
        });
        run.start();
        selectNumber(1, "5551234");
        bool dialogShown = false;
        run.runUntil(
            [&] {
                dialogShown = dialogShown || screenShows("The Modem is not responding!");
                return dialogShown || !modem.dials().empty();
            },
            300);
        EXPECT_FALSE(dialogShown);
        if (dialogShown) continue;
        ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting") && serialWaiting() == 0; }, 300));
        std::vector<std::string> commands = modem.commands();
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands[0], "ATZ");
        EXPECT_EQ(commands[1], initString) << "monitoring starts once the check has passed";
        EXPECT_EQ(modem.dials(), std::vector<std::string>{"ATDT5551234@1*0900*1#;H0"});
        EXPECT_EQ(callLines(run.file("QX_LOG.DAT")), std::vector<std::string>{"12-22-2026\t 1 \t09:00\t 1 \t"});
        EXPECT_EQ(lastLineEndingWith("Call Sent Successfully   "),
                  "      1      " + clock9 + "       1        Call Sent Successfully   ");
    }
}

// Accepted settings send the initialisation string again while the line
// waits; a call whose first RING comes among its replies keeps that ring.
TEST(LineWatched, ARingAmongTheRepliesToANewInitialisationIsTheCallsFirst) {
    Monitoring m;
    openDialTiming(m, 1);
    m.run.press(std::string(1, keys::enter), 2);
    m.run.press(esc, 3);
    ASSERT_TRUE(m.run.runUntil([] { return writeMoments(initString).size() == 2; }, 10));
    double sent = writeMoments(initString).back();
    m.modem.ring(3, 5, sent + 0.5 - sim::elapsed());
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 60)) << statusCurrentLine(shownStatus());
    EXPECT_EQ(callLines(m.log()), std::vector<std::string>{"12-22-2026\t 1 \t09:00\t 3 \t"}) << m.log();
}
