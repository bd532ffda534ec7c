// A modem that is switched off or hangs while Telvora waits for calls: its
// port stays open and it says nothing, so it is asked "AT" every ten
// minutes and its status lines are looked at every wake.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/status_text.h"
#include "modem/modem_state.h"
#include "tests/support/monitoring.h"
#include "tests/support/settings_lines.h"
#include "tests/support/shown_status.h"

namespace {

const std::string offLineNotice = "    Modem off line??? - Reinitializing";
const std::string offLineLogged = "Modem off Line ??? - Reinitializing";

// Compares the whole write, so initialisation and dial commands, which also begin with AT, are not
// counted as checks.
std::vector<double> checkMoments() {
    std::vector<double> moments;
    for (const auto& [moment, written] : sim::serialWrites())
        if (written == "AT\r\n") moments.push_back(moment);
    return moments;
}

long noticesShown() {
    return std::count_if(shownStatus().lines.begin(), shownStatus().lines.end(), [](const std::string& line) {
        return line.size() >= offLineNotice.size() && line.ends_with(offLineNotice);
    });
}

// Stays true once a notice is among the lines, so it tells that one came, not that the modem is
// off line now.
bool offLineNoticed() { return noticesShown() > 0; }

// The options follow "ATZ" as the second quoted field and bring their own leading comma, as in
// ",RS,DS0".
std::string withComOptions(const std::string& options) {
    return settingsFileWith({{10, "\"ATZ\",\"" + options + "\""}});
}

}  // namespace

TEST(ModemWatch, AModemThatAnswersIsAskedEveryTenMinutesAndNothingShows) {
    Monitoring m;
    double waitingSince = sim::elapsed();
    std::size_t linesBefore = shownStatus().lines.size();
    // 25 minutes are 1500 s: checks fall at about 600 and 1200 s, and the third, at 1800 s, is out
    // of reach.
    m.run.runFor(25 * 60);
    std::vector<double> moments = checkMoments();
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_NEAR(moments[0] - waitingSince, 600, 1);
    EXPECT_NEAR(moments[1] - moments[0], 600, 1);
    EXPECT_EQ(shownStatus().lines.size(), linesBefore) << "no line of its own";
    EXPECT_TRUE(currentLineEndsWith("Waiting"));
    EXPECT_EQ(m.log().find(offLineLogged), std::string::npos);
}

TEST(ModemWatch, EachCallStartsTheTenMinutesAfresh) {
    Monitoring m;
    for (int call = 0; call < 4; ++call) {
        // Each wait is shorter than 600 s, but two together are longer: a count that a call did
        // not restart would send an AT during the second wait.
        m.run.runFor(400);
        ASSERT_TRUE(m.handleCall(2)) << call;
    }
    EXPECT_TRUE(checkMoments().empty()) << "a call came in every ten minutes and more";
}

TEST(ModemWatch, AModemThatFallsSilentIsNoticedWithinOneCheckAndTraced) {
    Monitoring m(true, "DEBUG FAST");
    ASSERT_TRUE(m.handleCall(2));
    m.run.runFor(120);
    double silentFrom = sim::elapsed();
    m.modem.setSilent(true);
    // The last call ended about 120 s before the silence began, so the next check is due some 480
    // s into it, which leaves time for the missing reply within the 600 s checked below.
    ASSERT_TRUE(m.run.runUntil(offLineNoticed, 700));
    EXPECT_LE(sim::elapsed() - silentFrom, 600.0);
    std::string log = m.log();
    std::size_t logged = log.rfind("12-22-2026\tN/A\t");
    ASSERT_NE(logged, std::string::npos) << "no call's number: the last call did not fail\n" << log;
    // The notice has to end the whole log, so nothing may be logged after it, and N/A stands where
    // a call line has its number.
    EXPECT_TRUE(log.substr(logged + 16).ends_with("\t\t" + offLineLogged + "\r\n")) << log;
    std::string trace = m.run.file("QXDEBUG.DAT");
    std::size_t asked = trace.rfind(" Sending AT, to modem\r\n");
    ASSERT_NE(asked, std::string::npos) << trace;
    EXPECT_EQ(trace.find(" Received", asked), std::string::npos) << "nothing came back";

    // The modem is still silent here, so repeated attempts to start it again must not add a second
    // notice.
    m.run.runFor(5 * 60);
    EXPECT_EQ(noticesShown(), 1) << "the notice is shown once while the modem stays silent";
    m.modem.setSilent(false);
    ASSERT_TRUE(m.waitsForCall(60)) << "monitoring starts afresh once the modem answers";
    ASSERT_TRUE(m.handleCall(3));
    EXPECT_NE(lastLineEndingWith("Call Sent Successfully   "), "");
}

// The modem shows it is there by ringing: the check passes, and the rings
// belong to the call, whether the "0" follows or not.
TEST(ModemWatch, ARingDuringTheCheckIsACall) {
    for (bool answersToo : {true, false}) {
        SCOPED_TRACE(answersToo ? "RING, then 0" : "RING only");
        Monitoring m;
        // The delays count from the moment the AT is written. With V0 in force "2" is a RING and
        // "0" an OK, so the first ring lands inside the check and the second 3 s after the AT;
        // both must be in the count of 2.
        m.modem.onNextCommand("AT", [&] {
            sim::modemSends("2\r", 0.1);
            if (answersToo) sim::modemSends("0\r", 0.3);
            sim::modemSends("2\r", 3);
        });
        // The limit covers the 600 s until the check is due, then the rings and the silence that
        // ends them.
        ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 700));
        EXPECT_NE(statusCurrentLine(shownStatus()).find("       2        Waiting to Dial"), std::string::npos)
            << statusCurrentLine(shownStatus());
        ASSERT_TRUE(m.waitsForCall(200));
        EXPECT_NE(lastLineEndingWith("Call Sent Successfully   "), "");
        EXPECT_FALSE(offLineNoticed());
    }
}

// A call's caller-ID report may come while the modem is asked: it is no
// answer, good or bad, and is kept for the call that rings after it.
TEST(ModemWatch, ACallerIdReportDuringTheCheckIsKeptForTheCall) {
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "the report, then 0" : "the report, no 0");
        Monitoring m;
        // The report comes 0.1 s after the AT and the rings at 1 and 6 s. Without the "0", nothing
        // but the report and the first ring can answer the check.
        m.modem.onNextCommand("AT", [&] {
            sim::modemSends("\r\nNMBR = 5551234\r\nNAME = JOHN DOE\r\n\r\n", 0.1);
            if (answers) sim::modemSends("0\r", 0.3);
            sim::modemSends("2\r", 1);
            sim::modemSends("2\r", 6);
        });
        ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 700));
        EXPECT_NE(statusCurrentLine(shownStatus()).find("       2        Waiting to Dial"), std::string::npos)
            << statusCurrentLine(shownStatus());
        EXPECT_EQ(m.run.state().modem.callerId.number, "5551234");
        EXPECT_EQ(m.run.state().modem.callerId.name, "JOHN DOE");
        ASSERT_TRUE(m.waitsForCall(200));
        EXPECT_FALSE(offLineNoticed());
    }
}

// An external modem that is switched off drops clear-to-send and
// data-set-ready. Only a line the port description relies on counts: a
// wait of 0 (DS0, or RS without CS) says it may not be wired.
TEST(ModemWatch, ADroppedStatusLineIsNoticedWhereTheOptionsRelyOnIt) {
    struct Case {
        const char* options;
        bool clearToSend, dataSetReady;
        bool noticed;
    };
    // In ",RS,DS" a fallen DSR counts but a fallen CTS does not, as RS stands without CS. CTS
    // counts in ",DS0", which has no RS, and in ",RS,CS,DS0", which names CS.
    const Case cases[] = {
        {",RS,DS0", false, false, false}, {",RS,DS", true, false, true},     {",RS,DS", false, true, false},
        {",DS0", false, true, true},      {",RS,CS,DS0", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + (c.clearToSend ? "" : " CTS down") + (c.dataSetReady ? "" : " DSR down"));
        Monitoring m(true, "FAST", {}, withComOptions(c.options));
        m.run.runFor(100);
        double droppedAt = sim::elapsed();
        sim::setModemLines(c.clearToSend, c.dataSetReady);
        // 100 s and 300 s stay below the 600 s of the AT check, so a notice here can only come
        // from the status lines.
        bool noticed = m.run.runUntil(offLineNoticed, 300);
        EXPECT_EQ(noticed, c.noticed);
        if (!noticed) continue;
        EXPECT_LE(sim::elapsed() - droppedAt, 60.0) << "seen at the next wake";
        ASSERT_TRUE(m.waitsForCall(60)) << "the modem still answers the initialisation";
        // Counted once the restart is over, so its own commands are included and any later one
        // shows up as a difference.
        std::size_t commands = m.modem.commands().size();
        m.run.runFor(5 * 60);
        EXPECT_EQ(noticesShown(), 1) << "lines still down after the restart do not count again";
        EXPECT_EQ(m.modem.commands().size(), commands) << "no re-initialising in a loop";
    }
}

TEST(ModemWatch, LinesDownFromTheStartAreNotADropUntilTheyHaveComeUp) {
    Monitoring m(
        true, "FAST", [] { sim::setModemLines(true, false); }, withComOptions(",RS,DS"));
    m.run.runFor(300);
    EXPECT_FALSE(offLineNoticed());
    sim::setModemLines(true, true);
    // A wake comes at least once a minute, so 60 s let one see DSR up; without that, the next fall
    // would be no change from the start.
    m.run.runFor(60);
    sim::setModemLines(true, false);
    EXPECT_TRUE(m.run.runUntil(offLineNoticed, 61));
}
