/*
 * Checks the values initialiseDefaults() writes into the global config, phones and reminders
 * records, and what is worked out from them afterwards. The records are shared by all the tests,
 * so each test calls initialiseDefaults() before it changes a field, which keeps the results
 * independent of test order. rebuildComDevice() and normaliseGroupDialing() write back into
 * config, while comOpenString() and beginDialDelay() return a value made from the record they are
 * given.
 */
#include "core/config.h"

#include <gtest/gtest.h>

TEST(Defaults, OpenStringAndBeginDialDelayOfAFreshStart) {
    initialiseDefaults();
    EXPECT_EQ(comOpenString(config), "COM2:1200,N,8,1,RS,DS0");
    // 1 minute and 45 seconds: 60 + 45 = 105 seconds.
    EXPECT_EQ(beginDialDelay(config), 105);
}

TEST(Defaults, RecordHoldsEveryDefault) {
    initialiseDefaults();
    const ConfigRecord& c = config;
    EXPECT_EQ(c.baudRate + c.parity + c.dataBits + c.stopBits, "1200N81");
    // These four are kept as typed text, not as numbers, so they can be joined; the bars keep a
    // digit from slipping unnoticed into the next field.
    EXPECT_EQ(c.beginDialSecs + "|" + c.beginDialMins + "|" + c.sendCodesAfterSecs + "|" + c.hangUpSecs, "45|1|5|30");
    EXPECT_EQ((std::array{c.sendPrivateCode, c.sendCallNumber, c.sendTimeOfCall, c.sendPause, c.pauseSecs}),
              (std::array{1, 2, 2, 1, 3}));
    EXPECT_EQ(c.callNumberToneCode + c.ringCountToneCode, "37");
    EXPECT_EQ((std::array{c.logEnabled, c.logReserved, c.logMode, c.reminderEnabled}), (std::array{2, 1, 1, 2}));
    EXPECT_EQ(c.logPath, "");
    EXPECT_EQ((std::array{c.dialInRotation, c.dialAllSelected, c.pickUpsPerCall, c.pickUpMode, c.normalExit}),
              (std::array{0, 0, 1, 2, 0}));
    EXPECT_EQ(c.comPort, 2);
    EXPECT_EQ(c.comDevice + "|" + c.callProgress + "|" + c.dialSpeed + "|" + c.customInit, "COM2:|X2|70|");
    EXPECT_EQ((std::array{c.markTimeTones, c.dialCommandLimit, c.pickUpWaitSecs, c.speakerVolume, c.starAsDash}),
              (std::array{1, 40, 25, 6, 2}));
    EXPECT_EQ((std::array{c.giveUpRetries, c.retrySecs, c.sendRingCount, c.ringCountFormat}),
              (std::array{3, 30, 2, 11}));
    EXPECT_EQ(
        (std::array{c.callNumberFormat, c.terminateWithPound, c.beginDialWhen, c.sendCodesWhen, c.modemReplyWait}),
        (std::array{6, 2, 1, 3, 2}));
    EXPECT_EQ(c.modemReset + "|" + c.comOptions, "ATZ|,RS,DS0");
}

TEST(Defaults, PrivateCodeIsSevenThreeThreeDigitsSeparatedBySlashes) {
    initialiseDefaults();
    const std::string& code = config.privateCode;
    ASSERT_EQ(code.size(), 15u);
    for (size_t i = 0; i < code.size(); ++i) {
        // Seven digits take positions 0 to 6 and the two groups of three take 8 to 10 and 12 to
        // 14, which leaves 7 and 11 for the slashes.
        if (i == 7 || i == 11)
            EXPECT_EQ(code[i], '/') << code;
        else
            EXPECT_TRUE(code[i] >= '0' && code[i] <= '9') << code;
    }
}

TEST(Defaults, TablesStartUnselectedAndOff) {
    initialiseDefaults();
    // The tables are used from index 1, and an unselected or switched-off entry holds 1, not 0.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(phones.numberSelected[k], 1);
        EXPECT_EQ(reminders.reminderOn[k], 1);
        EXPECT_EQ(phones.phoneNumber[k], "");
    }
    EXPECT_EQ(phones.numberSelected[6], 0) << "the spare entry is never selected";
    EXPECT_EQ(powerFailOn(), 0);
    EXPECT_EQ(reminders.reminderPagerMode, 2);
    EXPECT_EQ(phones.selectedCount, 0);
}

TEST(Derived, ComDeviceAndOpenStringFollowThePort) {
    initialiseDefaults();
    config.comPort = 1;
    // The device name is stored beside the port number, so a new port needs this call before the
    // open string is read.
    rebuildComDevice();
    EXPECT_EQ(comOpenString(config), "COM1:1200,N,8,1,RS,DS0");
}

TEST(Derived, BeginDialDelayRoundsTheTypedValues) {
    struct Case {
        const char* mins;
        const char* secs;
        int delay;
    };
    // Text without a leading number counts as 0, so "x" and "30" give 30. Halves go to the even
    // neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    for (Case c : {Case{"1", "45", 105}, Case{"0", "02", 2}, Case{"2", "", 120}, Case{"x", "30", 30},
                   Case{"0", "2.5", 2}, Case{"0", "3.5", 4}}) {
        initialiseDefaults();
        config.beginDialMins = c.mins;
        config.beginDialSecs = c.secs;
        EXPECT_EQ(beginDialDelay(config), c.delay) << c.mins << " min " << c.secs << " s";
    }
}

TEST(GroupDialing, NormalisedByTheNumberOfSelectedEntries) {
    initialiseDefaults();
    config.dialInRotation = 2;
    config.dialAllSelected = 1;
    // With one selected entry there is no group to dial, so both modes drop to 0 whatever was
    // chosen.
    phones.selectedCount = 1;
    normaliseGroupDialing();
    EXPECT_EQ(config.dialInRotation, 0);
    EXPECT_EQ(config.dialAllSelected, 0);
    phones.selectedCount = 2;
    normaliseGroupDialing();
    EXPECT_EQ(config.dialInRotation, 1);
    EXPECT_EQ(config.dialAllSelected, 2);
    // Two entries are still selected here; only modes at 0 are replaced by the pair 1 and 2.
    config.dialInRotation = 2;
    config.dialAllSelected = 1;
    normaliseGroupDialing();
    EXPECT_EQ(config.dialInRotation, 2) << "a chosen mode stays";
    EXPECT_EQ(config.dialAllSelected, 1);
}
