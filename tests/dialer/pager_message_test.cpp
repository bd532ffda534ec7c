/*
 * Checks the digit string composed for a pager from the global config, the call's facts in loop
 * and the result fields in dial. Each test changes settings or facts, calls composePagerMessage
 * and reads back pagerMessage and, in some tests, privateCodeToSend. The private code travels in
 * its own field, apart from the message. The last argument tells a notice, which keeps the message
 * already in dial, from a call, whose message is built afresh.
 */
#include "dialer/pager_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/config.h"
#include "core/loop_state.h"
#include "dialer/dial_state.h"

namespace {

// Settings count from 1, so a plain true would read as off and false as neither.
constexpr int off = 1, on = 2;

// Call 3 at 14:07 with 4 rings, the message settings at their defaults.
class PagerMessage : public ::testing::Test {
protected:
    // Also called inside the loops of the table tests, because config is global and one case's
    // settings would otherwise leak into the next.
    void SetUp() override {
        initialiseDefaults();
        loop = LoopState{};
        dial = DialState{};
        loop.callNumberText = "3";
        loop.callTime = "14:07";
        loop.ringCountText = "4";
    }
    LoopState loop;
    DialState dial;
};

}  // namespace

// The default is call number, star, time without its colon, star, rings, pound: 3*1407*4#. As
// tones, call 3 becomes a comma and three times the code with a slash, while the rings get no
// comma of their own. With sendPause on, a comma stands before the rings. A format that is not
// known drops its item but leaves the stars around the time.
TEST_F(PagerMessage, SettingsGiveTheMessageInTheFormsOrder) {
    struct Case {
        const char* name;
        std::function<void()> settings;
        const char* message;
    };
    const Case cases[] = {
        {"defaults", [] {}, "3*1407*4#"},
        {"star as dash off", [] { config.starAsDash = off; }, "314074#"},
        {"call number as tones", [] { config.callNumberFormat = 7; }, ",3/3/3/*1407*4#"},
        {"rings as tones", [] { config.ringCountFormat = 12; }, "3*1407*7/7/7/7/#"},
        {"pause on", [] { config.sendPause = on; }, "3*1407*,4#"},
        {"other tone codes",
         [] {
             config.callNumberFormat = 7, config.callNumberToneCode = "9";
             config.ringCountFormat = 12, config.ringCountToneCode = "*";
         },
         ",9/9/9/*1407**/*/*/*/#"},
        {"unknown formats send nothing", [] { config.callNumberFormat = 8, config.ringCountFormat = 3; }, "*1407*#"},
        {"no pound", [] { config.terminateWithPound = off; }, "3*1407*4"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.settings();
        composePagerMessage(dial, loop, false);
        EXPECT_EQ(dial.pagerMessage, c.message) << c.name;
        EXPECT_EQ(dial.privateCodeToSend, "") << c.name;
    }
}

TEST_F(PagerMessage, EveryItemOffLeavesOnlyThePrivateCode) {
    // A leftover message must be replaced even when there is nothing to put in its place.
    dial.pagerMessage = "old";
    config.sendCallNumber = config.sendTimeOfCall = config.sendRingCount = config.terminateWithPound = off;
    composePagerMessage(dial, loop, false);
    EXPECT_EQ(dial.pagerMessage, "");
    EXPECT_EQ(dial.privateCodeToSend, "");

    config.sendPrivateCode = on;
    composePagerMessage(dial, loop, false);
    EXPECT_EQ(dial.pagerMessage, "");
    EXPECT_EQ(dial.privateCodeToSend, "4271953/204/618");
}

TEST_F(PagerMessage, CallTwelveAsTonesIsACommaAndTwelvePairs) {
    config.callNumberFormat = 7;
    config.sendTimeOfCall = config.sendRingCount = config.terminateWithPound = off;
    loop.callNumberText = "12";
    composePagerMessage(dial, loop, false);
    std::string twelvePairs;
    for (int i = 0; i < 12; ++i) twelvePairs += "3/";
    EXPECT_EQ(dial.pagerMessage, "," + twelvePairs);
    // One comma and twelve pairs of two characters: 1 + 12 * 2 = 25.
    EXPECT_EQ(dial.pagerMessage.size(), 25u);
}

// A Tones item sends one tone for each unit, however many: the pager's owner
// counts the beeps, and a long command goes out in pieces.
TEST_F(PagerMessage, TonesItemsSendOneToneForEachUnit) {
    struct Case {
        const char* callNumber;
        const char* rings;
        size_t callTones, ringTones;
    };
    // Text that is empty or not a number counts as zero units. The comma of the call number item
    // is sent even then, so the last case expects a comma alone.
    for (const Case& c :
         {Case{"99", "99", 99, 99}, Case{"100", "100", 100, 100}, Case{"4000", "0", 4000, 0}, Case{"", "x", 0, 0}}) {
        SetUp();
        config.callNumberFormat = 7;
        config.ringCountFormat = 12;
        config.sendTimeOfCall = config.terminateWithPound = off;
        loop.callNumberText = c.callNumber;
        loop.ringCountText = c.rings;
        composePagerMessage(dial, loop, false);
        std::string expected = ",";
        for (size_t i = 0; i < c.callTones; ++i) expected += "3/";
        for (size_t i = 0; i < c.ringTones; ++i) expected += "7/";
        const std::string& message = dial.pagerMessage;
        // Counting by digit works because the default codes differ, 3 for the call and 7 for a
        // ring, and the time, whose digits could add to either count, is off.
        EXPECT_EQ(static_cast<size_t>(std::count(message.begin(), message.end(), '3')), c.callTones) << c.callNumber;
        EXPECT_EQ(static_cast<size_t>(std::count(message.begin(), message.end(), '7')), c.ringTones) << c.rings;
        // Compared as a bool so that a failure does not print both strings, which run to 8001
        // characters for call 4000.
        EXPECT_TRUE(message == expected) << "call " << c.callNumber << ", rings " << c.rings;
    }
}

TEST_F(PagerMessage, AShortCallTimeDoesNotBreakTheTimeItem) {
    for (const char* time : {"", "9", "9:5"}) {
        loop.callTime = time;
        composePagerMessage(dial, loop, false);
        // Only the two ends are checked: the items around the time must survive, whatever a short
        // time itself gives.
        EXPECT_EQ(dial.pagerMessage.front(), '3') << '"' << time << '"';
        EXPECT_EQ(dial.pagerMessage.back(), '#') << '"' << time << '"';
    }
}

TEST_F(PagerMessage, ANoticeKeepsTheMessageItStartedWith) {
    config.sendPrivateCode = on;
    // The stale code must be cleared although sendPrivateCode is on, or it would go out with a
    // notice that already carries its code in the message.
    dial.privateCodeToSend = "stale";
    dial.pagerMessage = "4271953/204/618*1400*#";
    composePagerMessage(dial, loop, true);
    EXPECT_EQ(dial.privateCodeToSend, "");
    EXPECT_EQ(dial.pagerMessage, "4271953/204/618*1400*#");
}

// The caller's digits follow the rings, set apart as the time is, only with
// their choice on; a private, out-of-area or unknown caller sends nothing.
TEST_F(PagerMessage, TheCallersDigitsFollowTheRingsWithTheirChoiceOn) {
    struct Case {
        const char* number;
        bool page;
        int starAsDash;
        const char* message;
    };
    // Only digits are kept, so brackets, blank and dash vanish from the third case. The star
    // before the caller's digits follows starAsDash like those around the time, and it is left out
    // together with the digits when there are none.
    const Case cases[] = {
        {"5559876", false, on, "3*1407*4#"},
        {"5559876", true, on, "3*1407*4*5559876#"},
        {"(555) 987-6", true, on, "3*1407*4*5559876#"},
        {"5559876", true, off, "3140745559876#"},
        {"P", true, on, "3*1407*4#"},
        {"O", true, on, "3*1407*4#"},
        {"", true, on, "3*1407*4#"},
    };
    for (const Case& c : cases) {
        SetUp();
        config.pageCallerDigits = c.page;
        config.starAsDash = c.starAsDash;
        loop.caller = {c.number, "JOHN DOE"};
        composePagerMessage(dial, loop, false);
        EXPECT_EQ(dial.pagerMessage, c.message) << c.number << (c.page ? " paged" : "");
    }
}
