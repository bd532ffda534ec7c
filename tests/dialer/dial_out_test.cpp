// The dial-out as the modem and the owner see it: the commands sent, the
// panel lines and the log.
#include <gtest/gtest.h>

#include <regex>

#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "dialer/dial_command.h"
#include "dialer/dial_state.h"
#include "tests/support/monitoring.h"
#include "tests/support/shown_status.h"
#include "tests/support/sim_modem.h"

namespace {

// Calls 1 and 2 come and go unnotified; call 3 rings in at 14:07 with 4 rings.
void ringCallThreeAt1407(Monitoring& m) {
    config.pickUpMode = 0;
    for (int call = 1; call <= 2; ++call) {
        m.modem.ring(2);
        // The selection may be taken away only once the call has ended and the line waits to dial.
        // The notification then finds no number, and the call still uses up its call number.
        EXPECT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30));
        m.run.state().dial.numberIndex = 0;
        // Trading places with the spare entry 6 clears entry 1 without losing its value, and the
        // same swap below puts it back for the next call.
        std::swap(phones.numberSelected[1], phones.numberSelected[6]);  // nothing selected
        EXPECT_TRUE(m.waitsForCall());
        std::swap(phones.numberSelected[1], phones.numberSelected[6]);
    }
    // The clock is set after the first two calls, because the time they take would otherwise move
    // the third away from 14:07. The helper returns while that call is still ringing; the test
    // itself waits for the dialling.
    sim::setWallClock(2026, 12, 22, 14, 7, 0);
    m.modem.ring(4, 5);
}

// Drops the commands that begin with the prefix and keeps the order of the rest, so a test can
// count from the end without other commands in between.
std::vector<std::string> without(const std::vector<std::string>& commands, const std::string& prefix) {
    std::vector<std::string> kept;
    for (const auto& c : commands)
        if (c.rfind(prefix, 0) != 0) kept.push_back(c);
    return kept;
}

}  // namespace

TEST(DialOut, OneCommandCarriesTheWholeMessage) {
    Monitoring m;
    ringCallThreeAt1407(m);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    ASSERT_TRUE(m.waitsForCall());
    std::vector<std::string> dialling = without(m.modem.commands(), "ATV0");
    // Guards the index below: with fewer than two commands, size() - 2 would wrap round to a huge
    // value.
    ASSERT_GE(dialling.size(), 2u);
    // After the quiet wait "@" come call number 3, the time 1407 and 4 rings, parted by "*" and
    // closed by "#". The ";H0" hangs up within the same command, and a separate ATH0 still follows
    // it.
    EXPECT_EQ(dialling[dialling.size() - 2], "ATDT5551234@3*1407*4#;H0");
    EXPECT_EQ(dialling.back(), "ATH0");
    EXPECT_EQ(lastLineEndingWith("Call Sent Successfully   ").substr(0, 7), "      3");
}

// The settings never let such a mode through; should one come, an attempt
// that sent no dial command has no reply, and so failed.
TEST(DialOut, AnAttemptThatDialsNothingIsNeverASuccess) {
    Monitoring m;
    config.sendCodesWhen = 5;
    ASSERT_TRUE(m.handleCall(3));
    EXPECT_TRUE(m.modem.dials().empty());
    EXPECT_EQ(lastLineEndingWith("Call Sent Successfully   "), "");
    // An attempt without a dial counts like any other failure, so the default of 3 retries is used
    // up before the call is given up.
    EXPECT_NE(lastLineEndingWith("Giving Up after 3 retries"), "");
}

TEST(DialCommand, FortyCharactersGoInOnePieceFortyOneInSeveral) {
    // 12 characters up to "@", 16 of private code, 9 of message and 3 for ";H0" make exactly 40.
    // The second command has one more digit in the private code.
    std::string forty =
        "ATDT5551234@1234567/123/4567"
        "3*1407*4#;H0";
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(splitDialCommand(forty, 40), std::vector<std::string>{forty});
    std::string fortyOne =
        "ATDT5551234@12345678/123/4567"
        "3*1407*4#;H0";
    std::vector<std::string> pieces = splitDialCommand(fortyOne, 40);
    ASSERT_GE(pieces.size(), 2u);
    std::string carried;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].size(), 40u) << pieces[i];
        EXPECT_EQ(pieces[i].substr(0, 4), "ATDT");
        EXPECT_NE(pieces[i], "ATDT;");
        std::string body = pieces[i].substr(4);
        // Each piece but the last ends in a ";" that the split added, so it is taken off before
        // joining. The last piece keeps its ";H0", which belongs to the command itself.
        if (i + 1 < pieces.size()) {
            EXPECT_EQ(body.back(), ';');
            body.pop_back();
        }
        carried += body;
    }
    EXPECT_EQ("ATDT" + carried, fortyOne) << "every character once, in order";
}

TEST(DialCommand, TheFirstPieceEndsAtTheFirstCommaOrElseAtTheQuietWait) {
    struct Case {
        std::string command;
        std::string firstPiece;
    };
    // The first command has a comma, so its first piece ends there, even though the "@" comes
    // earlier. The second has no comma and ends at the "@". The third has neither and is filled to
    // the limit: 4 for ATDT, 35 digits and the ";" make 40.
    for (const Case& c : {Case{"ATDT5551234@,3*1407*,4#7/7/7/7/7/7/7/7/;H0", "ATDT5551234@,;"},
                          Case{"ATDT5551234@3*1407*4#7/7/7/7/7/7/7/7/7/7/;H0", "ATDT5551234@;"},
                          Case{"ATDT" + std::string(60, '9') + ";H0", "ATDT" + std::string(35, '9') + ";"}}) {
        std::vector<std::string> pieces = splitDialCommand(c.command, 40);
        ASSERT_GE(pieces.size(), 2u) << c.command;
        EXPECT_EQ(pieces[0], c.firstPiece);
        EXPECT_EQ(pieces.back().substr(pieces.back().size() - 3), ";H0");
        for (const auto& piece : pieces) EXPECT_LE(piece.size(), 40u) << piece;
    }
}

TEST(DialCommand, AnAbsurdlySmallLimitStillEnds) {
    // A limit of 3 is shorter than "ATDT" itself, so no piece can keep to it. The split must still
    // move on by at least one character each time; the 17 dial characters then need at most 17
    // pieces.
    std::vector<std::string> pieces = splitDialCommand("ATDT5551234@3*1407*4#;H0", 3);
    EXPECT_FALSE(pieces.empty());
    EXPECT_LT(pieces.size(), 30u);
}

TEST(DialOut, ALongCommandGoesOutInPieces) {
    Monitoring m;
    config.sendPrivateCode = 2;
    config.privateCode = "1234567/123/4567X";  // 17 characters: one more than fits in one piece
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    ASSERT_TRUE(m.waitsForCall());
    std::vector<std::string> dials = m.modem.dials();
    ASSERT_GE(dials.size(), 2u);
    for (const auto& piece : dials) EXPECT_LE(piece.size(), 40u) << piece;
    // The hang-up belongs on the last piece: on an earlier one it would end the call before the
    // remaining codes were sent.
    EXPECT_EQ(dials.back().substr(dials.back().size() - 3), ";H0");
}

// Whatever its length, every piece carries at least one dial character, fits
// the limit, and the pieces carry the command's characters once, in order.
TEST(DialCommand, NoPieceIsWithoutDialCharacters) {
    for (int limit : {12, 20, 40}) {
        // Running through every length reaches the cases where the ending decides the split. At
        // limit 12, six dial characters with ";H0" make 13. A first piece that took all six would
        // have only 11 with its ";", but would leave the last piece with nothing to dial.
        for (size_t length = 1; length <= 120; ++length) {
            for (const std::string& ending : {std::string(";H0"), std::string(";")}) {
                std::string digits;
                // Every ninth character is a comma, starting with the fifth, so the sweep mixes
                // cuts at a comma with cuts made by length.
                for (size_t i = 0; i < length; ++i) digits += i % 9 == 4 ? ',' : static_cast<char>('1' + i % 9);
                std::string command = "ATDT" + digits + ending;
                std::vector<std::string> pieces = splitDialCommand(command, limit);
                std::string carried;
                for (size_t i = 0; i < pieces.size(); ++i) {
                    const std::string& piece = pieces[i];
                    std::string tail = i + 1 < pieces.size() ? ";" : ending;
                    ASSERT_GT(piece.size(), 4 + tail.size()) << command << " limit " << limit << ": " << piece;
                    ASSERT_EQ(piece.substr(piece.size() - tail.size()), tail) << piece;
                    // ATDT, one dial character and the tail are the least a piece can hold. With
                    // ";H0" that is 8, below the smallest limit used here, so the limit is checked
                    // on each piece.
                    if (static_cast<int>(4 + 1 + tail.size()) <= limit) {
                        EXPECT_LE(piece.size(), size_t(limit)) << piece;
                    }
                    carried += piece.substr(4, piece.size() - 4 - tail.size());
                }
                ASSERT_EQ(carried, digits) << command << " limit " << limit;
            }
        }
    }
}

// Piecing stops at the first reply that is not OK, and the panel says what
// that reply was, not what a later piece got.
TEST(DialOut, ALongCommandStopsAtTheFirstPieceThatFails) {
    struct Case {
        std::string reply;
        std::string retryText;
    };
    for (const Case& c : {Case{"6", "Phone in use - Will Retry"}, Case{"3", "No Carrier: Will Retry   "},
                          Case{"7", "Phone is Busy: Will Retry"}}) {
        SCOPED_TRACE("first piece answered " + c.reply);
        Monitoring m(true, "FAST", [] { config.giveUpRetries = 1; });
        config.sendPrivateCode = 2;
        config.privateCode = "1234567/123/4567X";
        // One reply for the first attempt and one for its single retry. If a second piece were
        // sent after the failure, it would use up the reply meant for the retry and raise the
        // count of dials.
        m.modem.nextDialsAnswer({c.reply, c.reply});
        ASSERT_TRUE(m.handleCall(2));
        EXPECT_EQ(m.modem.dials().size(), 2u) << "one piece in each attempt: none after the failed one";
        EXPECT_FALSE(lastLineEndingWith("Giving Up after 1 retries").empty());
        EXPECT_NE(m.log().find(c.retryText), std::string::npos) << m.log();
        EXPECT_EQ(m.log().find("Modem Error"), std::string::npos) << m.log();
    }
}

TEST(DialOut, BusyEveryTimeGivesUpAfterThreeRetries) {
    Monitoring m;
    // Four busy replies: one for the first dial and one for each of the 3 retries.
    m.modem.nextDialsAnswer({"7", "7", "7", "7"});
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    double firstDial = sim::elapsed();
    ASSERT_TRUE(m.run.runUntil([] { return !lastLineEndingWith("Giving Up after 3 retries").empty(); }, 600));
    std::vector<double> moments = m.modem.dialMoments();
    ASSERT_EQ(moments.size(), 4u);
    // The panel shows the dialling at the same simulated moment as the command goes out, so the
    // two times can be compared exactly.
    EXPECT_DOUBLE_EQ(moments[0], firstDial);
    for (size_t i = 1; i < moments.size(); ++i)
        EXPECT_GT(moments[i] - moments[i - 1], 30) << "retrySecs plus the time an attempt takes";
    int retryLines = 0;
    for (const auto& line : shownStatus().lines) {
        if (line.find("Phone is Busy: Will Retry") != std::string::npos) ++retryLines;
    }
    // Four attempts fail but only three say they will retry; the last one ends with the giving-up
    // text instead.
    EXPECT_EQ(retryLines, 3);
    EXPECT_NE(lastLineEndingWith("Phone is Busy: Will Retry").find(" *Retry*"), std::string::npos)
        << "the later attempts stand on retry lines";
    std::string log = m.log();
    size_t busy = 0, retry = 0;
    // The line end is part of the searched text, so only an entry that closes its log row is
    // counted.
    for (size_t at = 0; (at = log.find("Phone is Busy: Will Retry\r\n", at)) != std::string::npos; ++at) ++busy;
    for (size_t at = 0; (at = log.find("\t *Retry*\t\r\n", at)) != std::string::npos; ++at) ++retry;
    EXPECT_EQ(busy, 3u) << log;
    EXPECT_EQ(retry, 3u) << log;
    EXPECT_NE(log.find("Giving Up after 3 retries\r\n"), std::string::npos) << log;
}

TEST(DialOut, TheRetryLineHasTheCallLineLayout) {
    Monitoring m;
    m.modem.nextDialsAnswer({"7"});
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Waiting to Re-Dial       ", 300));
    EXPECT_EQ(statusCurrentLine(shownStatus()), "      1       9:02 AM    *Retry*     Waiting to Re-Dial       ");
    EXPECT_EQ(statusCurrentLine(shownStatus()).size(), 62u);
}

// Only "0" says the codes went out; every other reply, and none at all, is a
// failed attempt with its own text, retried and given up like BUSY.
TEST(DialOut, AnyReplyButOkIsAFailedAttemptNotASentCall) {
    struct Case {
        std::string reply;  ///< empty: the dial is never answered
        std::string retryText;
        size_t dialsPerAttempt;  ///< ERROR to the usual form brings the plain one
    };
    for (const Case& c : {Case{"3", "No Carrier: Will Retry   ", 1}, Case{"4", "Modem Error: Will Retry  ", 2},
                          Case{"1", "Odd Reply: Will Retry    ", 1}, Case{"", "No Reply: Will Retry     ", 1}}) {
        SCOPED_TRACE("reply \"" + c.reply + "\"");
        ASSERT_EQ(c.retryText.size(), 25u);
        Monitoring m;
        // Eight replies cover the longest case, ERROR, where each of the 4 attempts dials twice.
        // The other cases use four and leave the rest.
        m.modem.nextDialsAnswer(std::vector<std::string>(8, c.reply));
        m.modem.ring(2);
        ASSERT_TRUE(m.run.runUntil([] { return !lastLineEndingWith("Giving Up after 3 retries").empty(); }, 900));
        EXPECT_FALSE(lastLineEndingWith(c.retryText).empty());
        EXPECT_TRUE(lastLineEndingWith("Call Sent Successfully   ").empty());
        // Even a dial that gets no reply is not taken for a modem off line, because only the dials
        // are left unanswered.
        EXPECT_TRUE(lastLineEndingWith("Modem off line??? - Reinitializing").empty());
        EXPECT_EQ(m.modem.dials().size(), 4 * c.dialsPerAttempt);
        size_t logged = 0;
        std::string log = m.log();
        for (size_t at = 0; (at = log.find(c.retryText + "\r\n", at)) != std::string::npos; ++at) ++logged;
        EXPECT_EQ(logged, 3u) << log;
    }
}

TEST(DialOut, AFailedAttemptThenOkIsSent) {
    Monitoring m;
    m.modem.nextDialsAnswer({"3", "0"});
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_FALSE(lastLineEndingWith("No Carrier: Will Retry   ").empty());
    EXPECT_FALSE(lastLineEndingWith("Call Sent Successfully   ").empty());
    EXPECT_EQ(m.modem.dials().size(), 2u);
}

TEST(DialOut, NoAnswerInRotationRetriesTheNextNumber) {
    Monitoring m;
    selectNumber(2, "5559876");
    config.dialInRotation = 2;
    config.dialAllSelected = 1;
    m.modem.nextDialsAnswer({"8"});
    m.modem.ring(2);
    // In rotation an unanswered number goes through the ordinary retry wait, and the retry then
    // dials the next number.
    ASSERT_TRUE(m.lineEndsWith("Waiting to Re-Dial       ", 300));
    EXPECT_FALSE(lastLineEndingWith("No Answer@:5551234, Rotating").empty());
    ASSERT_TRUE(m.waitsForCall());
    std::vector<std::string> dials = m.modem.dials();
    ASSERT_EQ(dials.size(), 2u);
    EXPECT_EQ(dials[1].substr(0, 12), "ATDT5559876@");
    EXPECT_EQ(m.run.state().dial.numberIndex, 1) << "the next notification starts after the one last dialled";
}

// The next number is dialled on the line after the skip, shown as dialling.
TEST(DialOut, NoAnswerInDialAllSkipsToTheNextNumberAfterThreeSeconds) {
    Monitoring m;
    selectNumber(3, "5553333");
    // These two values choose dial-all, where the rotation test above has 2 and 1. Number 2 is not
    // selected, so the skip goes from 1 to 3.
    config.dialInRotation = 1;
    config.dialAllSelected = 2;
    m.modem.nextDialsAnswer({"8"});
    m.modem.ring(2);
    ASSERT_TRUE(m.run.runUntil([&] { return m.modem.dials().size() == 2; }, 300));
    EXPECT_TRUE(currentLineEndsWith("Dialing..................")) << statusCurrentLine(shownStatus());
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_FALSE(lastLineEndingWith("No Answer@:5551234, Skiping").empty());
    std::vector<double> moments = m.modem.dialMoments();
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_LT(moments[1] - moments[0], 30) << "no retry wait when skipping";
    EXPECT_EQ(m.modem.dials()[1].substr(0, 12), "ATDT5553333@");
    EXPECT_NE(m.log().find("No Answer@:5551234, Skiping\r\n"), std::string::npos);
    // Once the whole group has been dialled, the index is back at 0 and the next notification
    // begins with the first number again.
    EXPECT_EQ(m.run.state().dial.numberIndex, 0);
}

TEST(DialOut, RotationMovesOnBetweenNotifications) {
    Monitoring m(false);
    selectNumber(2, "5552222");
    selectNumber(4, "5554444");
    config.dialInRotation = 2;
    std::vector<std::string> dialled;
    for (int call = 0; call < 3; ++call) {
        m.modem.ring(2);
        ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
        ASSERT_TRUE(m.waitsForCall());
        dialled.push_back(m.modem.dials().back().substr(4, 7));
    }
    // Only 2 and 4 are selected: the rotation passes over the unselected entries, and after 4 it
    // wraps round to 2.
    EXPECT_EQ(dialled, (std::vector<std::string>{"5552222", "5554444", "5552222"}));
}

TEST(DialOut, SecondsAfterDialingWithMarkTimeTones) {
    Monitoring m;
    config.sendCodesWhen = 4;
    config.markTimeTones = 2;
    config.sendCodesAfterSecs = "5";
    // A dial answered after half a second leaves time for marking tones within the 5 seconds
    // before the codes.
    m.modem.setDialSeconds(0.5);
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    ASSERT_TRUE(m.waitsForCall());
    std::vector<std::string> dials = m.modem.dials();
    // The least is the number, one marking tone and the codes. The loop at the end leaves out the
    // first and last dial, so whatever lies between must be a marking tone.
    ASSERT_GE(dials.size(), 3u);
    EXPECT_EQ(dials.front(), "ATDT5551234;");
    EXPECT_EQ(dials[1], "ATDT1;");
    EXPECT_EQ(dials.back().substr(dials.back().size() - 3), ";H0");
    EXPECT_EQ(dials.back().substr(0, 4), "ATDT");
    for (size_t i = 1; i + 1 < dials.size(); ++i) EXPECT_EQ(dials[i], "ATDT1;");
}

TEST(DialOut, SecondsAfterDialingSendsNoCodesWhenTheNumberIsBusy) {
    Monitoring m(true, "FAST", [] {
        config.sendCodesWhen = 4;
        // With no retries allowed the first busy reply is final, so the list must hold the number
        // dial alone, with neither tones nor codes.
        config.giveUpRetries = 0;
    });
    m.modem.nextDialsAnswer({"7"});
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_EQ(m.modem.dials(), std::vector<std::string>{"ATDT5551234;"});
    EXPECT_FALSE(lastLineEndingWith("Giving Up after 0 retries").empty());
}

// The number dial must be answered "0" before the codes: NO CARRIER there is a
// failed attempt, never a call sent without its codes.
TEST(DialOut, SecondsAfterDialingRetriesWhenTheNumberDialIsNotOk) {
    Monitoring m(true, "FAST", [] {
        config.sendCodesWhen = 4;
        config.giveUpRetries = 1;
    });
    m.modem.nextDialsAnswer({"3", "3"});
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_EQ(m.modem.dials(), (std::vector<std::string>{"ATDT5551234;", "ATDT5551234;"}));
    EXPECT_FALSE(lastLineEndingWith("No Carrier: Will Retry   ").empty());
    EXPECT_FALSE(lastLineEndingWith("Giving Up after 1 retries").empty());
    EXPECT_TRUE(lastLineEndingWith("Call Sent Successfully   ").empty());
}

// A modem that falls silent in a dial answers no hang-up either: that is the
// off-line recovery, and the loop comes back to wait for calls once the cut
// call has been dialled again.
TEST(DialOut, AModemThatFallsSilentIsOffLineNotAHang) {
    bool silent = false;
    bool fellSilent = false;
    Monitoring m;
    sim::setModemResponder([&](const std::string& written) {
        // The first dial sets both flags and so gets no reply. fellSilent stays set, so the
        // repeated dial after the recovery does not silence the modem a second time.
        if (written.rfind("ATD", 0) == 0 && !fellSilent) silent = fellSilent = true;
        if (!silent) sim::modemSends("0\r", written.rfind("ATD", 0) == 0 ? 4 : 0.2);
    });
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
    ASSERT_TRUE(m.run.runUntil([] { return !lastLineEndingWith("Modem off line??? - Reinitializing").empty(); }, 900));
    // The modem answers again from here, which lets the reinitialising succeed and the cut call be
    // dialled once more.
    silent = false;
    ASSERT_TRUE(m.waitsForCall(60));
    // The sent line still has call number 1 and its 2 rings, so the recovery kept the call's data.
    // The waiting line after it has moved on to call 2.
    EXPECT_EQ(shownStatus().lines.back(), "      1       9:03 AM       2        Call Sent Successfully   ");
    EXPECT_EQ(statusCurrentLine(shownStatus()).substr(0, 7), "      2");
}

// A call of 100 rings with the ring count as tones: the pager hears 100 tones.
TEST(DialOut, AHundredRingsAsTonesReachThePagerAsAHundredTones) {
    TelvoraRun run("FAST", false);
    SimModem modem;
    run.start();
    selectNumber(1, "5551234");
    config.pickUpMode = 0;
    config.ringCountFormat = 12;
    ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting"); }, 60));
    modem.ring(100, 5);
    ASSERT_TRUE(run.runUntil([&] { return !modem.calls().empty(); }, 1200));
    std::string pager = modem.calls().back().pager;
    // The default tone for a ring is "7", so 100 rings become a run of 100 sevens.
    std::string hundredSevens(100, '7');
    ASSERT_GE(pager.size(), 101u) << pager;
    // The "-" in front is the separator before the ring tones. Including it in the comparison
    // shows that there are exactly 100 sevens, as one more would push it out of the last 101
    // characters.
    EXPECT_EQ(pager.substr(pager.size() - 101), "-" + hundredSevens) << pager;
}

// A call that rings in after the hang-up between two numbers of a dial-all
// group (among the hang-up's replies or in the pause that follows) is a
// call like one in a retry wait: counted, logged, and paged on the group's
// next number with the rings of both calls.
TEST(DialOut, ACallBetweenDialAllNumbersIsCountedLoggedAndPaged) {
    struct Case {
        int rings;
        double afterHangUp;  ///< the hang-up is answered after 0.2 s, the pause ends 3 s later
    };
    // 2.5 s falls within the pause between the two numbers. 0.3 s comes right behind the reply to
    // the hang-up at 0.2 s. Each moment is tried with one ring and with two.
    for (Case c : {Case{1, 2.5}, Case{2, 2.5}, Case{1, 0.3}, Case{2, 0.3}}) {
        SCOPED_TRACE(std::to_string(c.rings) + " rings, " + std::to_string(c.afterHangUp) + " s after the hang-up");
        Monitoring m;
        selectNumber(3, "5553333");
        config.dialInRotation = 1;
        config.dialAllSelected = 2;
        config.pickUpMode = 0;
        bool rang = false;
        sim::setModemResponder([&](const std::string& written) {
            bool isDial = written.rfind("ATD", 0) == 0;
            sim::modemSends("0\r", isDial ? 4 : 0.2);
            // One dial so far means this hang-up follows the first number of the group. The flag
            // keeps a repeated ATH0 from starting a second call.
            if (written.rfind("ATH0", 0) == 0 && m.modem.dials().size() == 1 && !rang) {
                rang = true;
                m.modem.ring(c.rings, 5, c.afterHangUp);
            }
        });
        m.modem.ring(4);
        ASSERT_TRUE(m.lineEndsWith("Dialing..................", 200));
        ASSERT_TRUE(m.waitsForCall(600));
        std::vector<std::string> dials = m.modem.dials();
        ASSERT_EQ(dials.size(), 2u);
        EXPECT_EQ(dials[0].substr(0, 14), "ATDT5551234@1*");
        EXPECT_EQ(dials[1].substr(0, 14), "ATDT5553333@2*") << "the group goes on with both calls";
        // The page adds the rings of both calls: 4 + 1 gives "*5#;H0" and 4 + 2 gives "*6#;H0".
        // The log row checked below holds only the second call's own rings.
        std::string bothRings = "*" + std::to_string(4 + c.rings) + "#;H0";
        EXPECT_EQ(dials[1].substr(dials[1].size() - bothRings.size()), bothRings) << dials[1];
        EXPECT_TRUE(std::regex_search(m.log(), std::regex("\t 2 \t[0-9:]{5}\t " + std::to_string(c.rings) + " \t\r\n")))
            << m.log();
    }
}

// A RING among the replies to the hang-up after a failed attempt, or after
// the last one, is the first ring of a call: it is counted with the call.
TEST(DialOut, ARingAmongTheHangUpsRepliesIsACall) {
    for (bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "after a busy attempt" : "after the page went out");
        Monitoring m;
        config.pickUpMode = 0;
        if (failed) m.modem.nextDialsAnswer({"7"});
        bool rang = false;
        // The hook sends the OK itself at 0.2 s and starts the call at 0.3 s, so the first RING
        // arrives directly behind the reply to the hang-up.
        m.modem.onNextCommand("ATH0", [&] {
            rang = true;
            sim::modemSends("0\r", 0.2);
            m.modem.ring(2, 5, 0.3);
        });
        // The first call has 3 rings, so the 2 expected below can only belong to the second call.
        m.modem.ring(3);
        ASSERT_TRUE(m.run.runUntil([&] { return rang; }, 300));
        // The line must show call 2 with a count of 2; had the ring among the replies been
        // dropped, it would show 1.
        ASSERT_TRUE(m.run.runUntil(
            [] { return std::regex_search(statusCurrentLine(shownStatus()), std::regex("^      2 .*       2  ")); },
            60))
            << statusCurrentLine(shownStatus());
        // The long wait leaves room for the busy case, in which a retry wait and another dial come
        // before the next waiting line.
        ASSERT_TRUE(m.waitsForCall(900));
        EXPECT_TRUE(std::regex_search(m.log(), std::regex("\t 2 \t[0-9:]{5}\t 2 \t\r\n"))) << m.log();
    }
}
