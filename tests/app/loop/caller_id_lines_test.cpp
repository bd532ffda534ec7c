// Caller-ID lines around the RINGs of a call, in the two layouts modems
// use: they are skipped, never a failure, and only RINGs count.
#include <gtest/gtest.h>

#include "core/caller_rules.h"
#include "core/config.h"
#include "core/status_text.h"
#include "modem/modem_state.h"
#include "tests/support/monitoring.h"
#include "tests/support/shown_status.h"

namespace {

const std::string clock9 = " 9:00 AM";

// After V0 the RINGs are "2" and a CR; the caller-ID lines keep their CR LF.
std::string block(const std::string& equals) {
    return "\r\nDATE" + equals + "1222\r\nTIME" + equals + "0900\r\nNMBR" + equals + "5551234\r\nNAME" + equals +
           "JOHN DOE\r\n\r\n";
}

struct Layout {
    const char* name;
    std::string equals;
};

const Layout layouts[] = {{"blanks round =", " = "}, {"no blanks round =", "="}};

// One call of three rings 5 s apart, counted until 8 s after the third, and paged with 3.
void expectOneCallOfThreeRings(Monitoring& m, double start) {
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 60));
    EXPECT_DOUBLE_EQ(sim::elapsed(), start + 18) << "8 seconds after the third ring, whatever came after it";
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1      " + clock9 + "       3        Waiting to Dial          ");
    ASSERT_TRUE(m.waitsForCall());
    ASSERT_EQ(m.modem.dials().size(), 1u);
    EXPECT_EQ(m.modem.dials()[0], "ATDT5551234@1*0900*3#;H0");
    EXPECT_EQ(shownStatus().lines.back(), "      1      " + clock9 + "       3        Call Sent Successfully   ");
    EXPECT_TRUE(lastLineEndingWith("Modem off line??? - Reinitializing").empty());
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      2") << "no call more";
}

}  // namespace

TEST(CallerIdLines, ABlockAmongTheRingsIsSkipped) {
    struct Case {
        const char* name;
        double blockAt;
    };
    const Case cases[] = {
        {"between the first and second RING", 1.5},
        {"after the last RING, just before the silence ends", 17},
    };
    for (const Layout& layout : layouts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout.name) + ", " + c.name);
            Monitoring m;
            double start = sim::elapsed();
            m.modem.ring(3, 5);
            sim::modemSends(block(layout.equals), c.blockAt);
            expectOneCallOfThreeRings(m, start);
        }
    }
}

// As UK lines send it: the block comes while the program waits for a call.
TEST(CallerIdLines, ABlockBeforeTheFirstRingLeavesTheCallToItsRings) {
    struct Case {
        const char* name;
        double beforeRing;
        bool inPieces;
    };
    const Case cases[] = {
        {"just before it", 1, false},
        {"longer before it than the silence that ends a call", 9, false},
        {"in pieces, a line cut in two", 1, true},
    };
    for (const Layout& layout : layouts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout.name) + ", " + c.name);
            Monitoring m;
            double start = sim::elapsed();
            std::string text = block(layout.equals);
            if (c.inPieces) {
                size_t cut = text.find("5551") + 4;
                sim::modemSends(text.substr(0, cut), 0);
                sim::modemSends(text.substr(cut), 0.5);
            } else {
                sim::modemSends(text, 0);
            }
            m.modem.ring(3, 5, c.beforeRing);
            expectOneCallOfThreeRings(m, start + c.beforeRing);
        }
    }
}

// Only the fields modems report are caller ID: anything else is the modem off
// line, as it always was, before the first RING or among the rings.
TEST(CallerIdLines, ALineThatOnlyLooksLikeCallerIdIsTheModemOffLine) {
    struct Case {
        const char* name;
        std::string line;
        double at;
    };
    const Case cases[] = {
        {"an unknown field among the rings", "\r\nCLID = 5551234\r\n", 8},
        {"a field in small letters before the first RING", "\r\nnmbr=5551234\r\n", 0},
        {"a CR on its own among the rings", "\r", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        m.modem.ring(4, 6, 1);
        sim::modemSends(c.line, c.at);
        EXPECT_TRUE(
            m.run.runUntil([] { return !lastLineEndingWith("Modem off line??? - Reinitializing").empty(); }, 60));
        EXPECT_TRUE(m.waitsForCall());
    }
}

// The block is the ringing call's: a call that rings in while the last one
// waits to be paged, or after it, brings its own fields, not "named twice",
// and one that brings none has none.
TEST(CallerIdLines, EachCallKeepsItsOwnBlock) {
    struct Case {
        const char* name;
        double secondCallAt;  ///< from the start of the run
        std::string report;
        std::string number;
    };
    const Case cases[] = {
        {"while the first call waits to be paged", 40, "\r\nNMBR=P\r\n\r\n", "P"},
        {"once the first call is paged", 300, "\r\nNMBR=P\r\n\r\n", "P"},
        {"with no report, while the first call waits to be paged", 40, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monitoring m;
        m.modem.ring(2, 5);
        sim::modemSends("\r\nNMBR = 5551234\r\nNAME = DOE, JOHN\r\n\r\n", 1);
        ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 60));
        EXPECT_EQ(m.run.state().modem.callerId.number, "5551234");
        EXPECT_EQ(m.run.state().modem.callerId.name, "DOE, JOHN") << "the port ends a line at a comma too";
        double now = sim::elapsed();
        if (!c.report.empty()) sim::modemSends(c.report, c.secondCallAt - 1 - now);
        m.modem.ring(2, 5, c.secondCallAt - now);
        ASSERT_TRUE(m.run.runUntil(
            [] {
                return statusCurrentLine(shownStatus()).substr(0, 7) == "      2" &&
                       currentLineEndsWith("Waiting to Dial          ");
            },
            400));
        EXPECT_EQ(m.run.state().modem.callerId.number, c.number);
        EXPECT_EQ(m.run.state().modem.callerId.name, "") << "the second call sent no name";
        EXPECT_TRUE(lastLineEndingWith("Modem off line??? - Reinitializing").empty());
    }
}

// Switched on, the caller is shown after the call's state and logged at the
// end of its call line; off, a modem that reports it anyway changes nothing.
TEST(CallerIdLines, SwitchedOnTheCallerIsShownAndLoggedOffNothingChanges) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Monitoring m(true, "FAST", [on] { config.callerIdOn = on; });
        m.modem.ring(3, 5);
        sim::modemSends(block(" = "), 1.5);
        std::string caller = on ? "  5551234 JOHN DOE" : "";
        ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          " + caller, 60));
        ASSERT_TRUE(m.waitsForCall());
        EXPECT_EQ(shownStatus().lines.back(),
                  "      1      " + clock9 + "       3        Call Sent Successfully   " + caller);
        std::string logged = on ? "5551234\tJOHN DOE\t" : "";
        EXPECT_NE(m.log().find("\t09:00\t 3 \t" + logged + "\r\n"), std::string::npos) << m.log();
    }
}

// The owner's rules by caller: never paged is logged and shown, no more;
// paged at once skips the begin-dial delay. They follow the caller's digits.
TEST(CallerRulesInTheLoop, ACallerNeverPagedIsLoggedAndShownAndOnePagedAtOnceIsDialledAtOnce) {
    Monitoring m(true, "FAST", [] { config.callerIdOn = true; });
    m.run.state().callerRules.entries[0] = {"(555) 987-6", CallerRuleAction::neverPage};
    m.run.state().callerRules.entries[1] = {"555 1234", CallerRuleAction::pageAtOnce};

    m.modem.ring(2, 5);
    sim::modemSends("\r\nNMBR = 5559876\r\n\r\n", 1);
    ASSERT_TRUE(m.run.runUntil([] { return !currentLineEndsWith("Waiting"); }, 5));
    ASSERT_TRUE(m.waitsForCall(60));
    EXPECT_FALSE(lastLineEndingWith("Not Paged: Caller Rule     5559876").empty());
    EXPECT_NE(m.log().find("5559876\t\t\r\nNot Paged: Caller Rule\r\n"), std::string::npos) << m.log();
    EXPECT_TRUE(m.modem.dials().empty());

    double start = sim::elapsed();
    m.modem.ring(2, 5);
    sim::modemSends("\r\nNMBR=5551234\r\n\r\n", 1);
    ASSERT_TRUE(m.run.runUntil([&] { return !m.modem.dials().empty(); }, 200));
    EXPECT_LT(sim::elapsed() - start, 20) << "rings and their silence, no begin-dial delay of 105 s";
    ASSERT_TRUE(m.waitsForCall());
}

// iaxmodem's report, as it comes before the first RING: no blank line
// before it, fields of its own after ours, the RINGs right behind it.
TEST(CallerIdLines, ASoftModemsReportWithFieldsOfItsOwnIsTheCallers) {
    Monitoring m(true, "FAST", [] { config.callerIdOn = true; });
    sim::modemSends(
        "DATE=1225\r\nTIME=1542\r\nNAME=other\r\nNMBR=1002\r\nANID=<NONE>\r\nUSER=b\r\nPASS=<NONE>\r\nCDID=<NONE>\r\n"
        "NDID=1001\r\n2\r",
        1);
    m.modem.ring(2, 5, 6);
    ASSERT_TRUE(m.run.runUntil([] { return !currentLineEndsWith("Waiting"); }, 5));
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial            1002 other", 60))
        << statusCurrentLine(shownStatus()) << "\n"
        << (shownStatus().lines.empty() ? "" : shownStatus().lines.back());
    EXPECT_TRUE(lastLineEndingWith("Modem off line??? - Reinitializing").empty());
}
