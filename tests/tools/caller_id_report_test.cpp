// The modem model's caller ID: the block's bytes in both layouts, its place
// among the RINGs, and the +VCID switch that decides whether it is sent.
#include <gtest/gtest.h>

#include "tools/hayes_modem.h"

namespace {

using hayes::CallerIdLayout;
using hayes::CallerIdPlace;
using hayes::CallerIdReport;

// What the host hears, each text with its moment.
std::string timeline(const hayes::ModemEvents& events) {
    // The moment is in whole tenths with nothing between it and the text, so "@1002\r" is the
    // numeric RING "2\r" at 10.0 seconds. Notes are left out.
    std::string text;
    for (const hayes::ModemEvent& e : events)
        if (e.kind == hayes::ModemEvent::Kind::toHost)
            text += "@" + std::to_string(static_cast<int>(e.at * 10)) + e.text;
    return text;
}

// The text is typed at moment 0 and its answers are dropped. The modem may still be busy
// afterwards, so a test that types more does so at modem.readyAt.
hayes::HayesModem modemAfter(const std::string& typed) {
    hayes::HayesModem modem;
    hayes::receive(modem, 0, typed);
    return modem;
}

// Date and time are fixed at 1225 and 0731, month before day and hour before minute, so the
// expected blocks can be written out in full.
CallerIdReport report(std::string number, std::string name, CallerIdLayout layout, CallerIdPlace place) {
    return {std::move(number), std::move(name), "1225", "0731", layout, place};
}

TEST(CallerIdReport, ComesInItsLayoutAfterOrBeforeTheFirstRing) {
    struct Case {
        CallerIdReport report;
        const char* heard;  // moments in tenths of a second; rings 4 s apart from 10 s
    };
    // The block takes a place half an interval from a ring. After the first ring it comes at 12 s,
    // between the rings at 10 and 14; before it, the block takes the 10 s moment and the rings
    // move to 12 and 16. An empty name leaves out the NAME line.
    const Case cases[] = {
        {report("5559876", "JOHN DOE", CallerIdLayout::spaced, CallerIdPlace::afterFirstRing),
         "@1002\r@120\r\nDATE = 1225\r\nTIME = 0731\r\nNMBR = 5559876\r\nNAME = JOHN DOE\r\n\r\n@1402\r"},
        {report("5559876", "JOHN DOE", CallerIdLayout::compact, CallerIdPlace::afterFirstRing),
         "@1002\r@120\r\nDATE=1225\r\nTIME=0731\r\nNMBR=5559876\r\nNAME=JOHN DOE\r\n\r\n@1402\r"},
        {report("5559876", "", CallerIdLayout::spaced, CallerIdPlace::beforeFirstRing),
         "@100\r\nDATE = 1225\r\nTIME = 0731\r\nNMBR = 5559876\r\n\r\n@1202\r@1602\r"},
        {report("O", "", CallerIdLayout::compact, CallerIdPlace::beforeFirstRing),
         "@100\r\nDATE=1225\r\nTIME=0731\r\nNMBR=O\r\n\r\n@1202\r@1602\r"},
        {report("P", "P", CallerIdLayout::spaced, CallerIdPlace::afterFirstRing),
         "@1002\r@120\r\nDATE = 1225\r\nTIME = 0731\r\nNMBR = P\r\nNAME = P\r\n\r\n@1402\r"},
    };
    for (const Case& c : cases) {
        hayes::HayesModem modem = modemAfter("ATE0V0+VCID=1\r");
        EXPECT_EQ(timeline(hayes::ring(modem, 10, 2, 4, c.report)), c.heard) << c.report.number;
    }
}

TEST(CallerIdReport, KeepsItsCrLfLinesAfterV1AndWithoutANumberThereIsNone) {
    hayes::HayesModem modem = modemAfter("ATE0+VCID=1\r");
    // With rings 2 s apart the half interval is 1 s, so the ring follows the block at "@10". The
    // verbose form frames RING with CR LF on both sides, while the block's own lines are the same
    // as under V0.
    EXPECT_EQ(timeline(hayes::ring(modem, 0, 1, 2,
                                   report("5559876", "", CallerIdLayout::spaced, CallerIdPlace::beforeFirstRing))),
              "@0\r\nDATE = 1225\r\nTIME = 0731\r\nNMBR = 5559876\r\n\r\n@10\r\nRING\r\n");
    EXPECT_EQ(timeline(hayes::ring(modem, 0, 2, 2)), "@0\r\nRING\r\n@20\r\nRING\r\n") << "no report: rings as ever";
}

TEST(CallerIdReport, IsSentOnlyWhileVcidIsOnOrTheModemAlwaysReports) {
    struct Case {
        const char* typed;
        bool always;
        bool sent;
    };
    // Both resets, ATZ and AT&F, switch the report off again, and the refused value 2 does not
    // switch it on. A ';' lets another command follow on the same line. The last case shows that
    // callerIdAlways outweighs both +VCID=0 and a reset, as it is a setting of the model and not
    // of the command line.
    const Case cases[] = {
        {"", false, false},
        {"AT+VCID=1\r", false, true},
        {"AT+VCID=1\rAT+VCID=0\r", false, false},
        {"AT+VCID=1\rATZ\r", false, false},
        {"AT+VCID=1\rAT&F\r", false, false},
        {"AT+VCID=1;V0\r", false, true},
        {"AT+VCID=2\r", false, false},
        {"", true, true},
        {"AT+VCID=0\rATZ\r", true, true},
    };
    for (const Case& c : cases) {
        hayes::HayesModem modem;
        modem.callerIdAlways = c.always;
        hayes::receive(modem, 0, c.typed);
        hayes::ModemEvents events = hayes::reportCallerId(
            modem, 10, report("5559876", "", CallerIdLayout::compact, CallerIdPlace::afterFirstRing));
        EXPECT_EQ(timeline(events).find("NMBR=5559876") != std::string::npos, c.sent)
            << c.typed << (c.always ? " always" : "");
        // A note closes the events whether or not the block was sent; when it was not, the note
        // gives the reason.
        ASSERT_EQ(events.back().kind, hayes::ModemEvent::Kind::note);
        if (!c.sent) {
            EXPECT_NE(events.back().text.find("AT+VCID=1 is not in force"), std::string::npos);
        }
    }
}

TEST(CallerIdReport, VcidIsAnsweredLikeTheModemsThatKnowIt) {
    struct Case {
        const char* before;
        const char* typed;
        const char* answer;
    };
    // Blanks and small letters are accepted, but a command after +VCID=1 needs the ';', so "1E1"
    // is an error. A query gives its value as an information line before the OK.
    const Case cases[] = {
        {"", "AT+VCID=1\r", "\r\nOK\r\n"},         {"", "AT+VCID=0\r", "\r\nOK\r\n"},
        {"", "AT+VCID?\r", "\r\n0\r\n\r\nOK\r\n"}, {"AT+VCID=1\r", "AT+VCID?\r", "\r\n1\r\n\r\nOK\r\n"},
        {"", "at+vcid = 1\r", "\r\nOK\r\n"},       {"", "AT+VCID=1;E1\r", "\r\nOK\r\n"},
        {"", "AT+VCID=2\r", "\r\nERROR\r\n"},      {"", "AT+VCID=1E1\r", "\r\nERROR\r\n"},
        {"", "AT+VCID\r", "\r\nERROR\r\n"},        {"", "AT+FCLASS=8\r", "\r\nERROR\r\n"},
    };
    for (const Case& c : cases) {
        // Echo goes off first, so that what is heard is the answer alone.
        hayes::HayesModem modem = modemAfter(std::string("ATE0\r") + c.before);
        std::string heard;
        for (const hayes::ModemEvent& e : hayes::receive(modem, modem.readyAt, c.typed))
            if (e.kind == hayes::ModemEvent::Kind::toHost) heard += e.text;
        EXPECT_EQ(heard, c.answer) << c.before << c.typed;
    }
}

TEST(CallerIdReport, IsNotHeardWhileTheLineIsInUse) {
    hayes::HayesModem modem = modemAfter("ATE0V0+VCID=1\r");
    // The ';' keeps the line after dialling, so the call is still up when the report is due 20
    // seconds later.
    hayes::receive(modem, modem.readyAt, "ATDT5551234;\r");
    hayes::ModemEvents events = hayes::reportCallerId(
        modem, modem.readyAt + 20, report("5559876", "", CallerIdLayout::spaced, CallerIdPlace::afterFirstRing));
    EXPECT_EQ(timeline(events), "");
    EXPECT_NE(events.back().text.find("the line is in use"), std::string::npos);
}

TEST(CallerIdReport, RefusesWhatWouldBreakTheBlock) {
    struct Case {
        const char* number;
        std::string name;
        const char* problem;  // empty: taken
    };
    // The limits are tested on both sides: 20 digits pass and 21 do not, 60 characters pass and 61
    // do not. The name with the two-byte letter has 5 + 55 = 60 characters in 61 bytes and passes,
    // so characters are counted, not bytes.
    const Case cases[] = {
        {"5559876", "JOHN DOE", ""},
        {"O", "", ""},
        {"P", "", ""},
        {"12345678901234567890", std::string(60, 'N'), ""},
        {"5559876", "J\xc3\xb6rg " + std::string(55, 'N'), ""},
        {"", "", "digits"},
        {"555-9876", "", "digits"},
        {"123456789012345678901", "", "digits"},
        {"o", "", "digits"},
        {"5559876", std::string(61, 'N'), "at most 60 characters, not 61"},
        {"5559876", "JOHN\r\nNMBR = 1", "control character (\\x0D)"},
        {"5559876", "BELL\a", "control character (\\x07)"},
        {"5559876", "DEL\x7f", "control character (\\x7F)"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem = hayes::callerNumberProblem(c.number);
        // The name is looked at only when the number is in order, so a bad number is what gets
        // reported first.
        if (!problem) problem = hayes::callerNameProblem(c.name);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, std::nullopt) << c.number << " " << c.name;
        } else {
            // An absent problem becomes an empty text here, which fails the check instead of
            // throwing.
            EXPECT_NE(problem.value_or("").find(c.problem), std::string::npos) << c.number << " " << c.name;
        }
    }
}

}  // namespace
