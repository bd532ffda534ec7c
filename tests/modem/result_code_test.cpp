// A reply's meaning: the modem's numbers and words alike, and nothing else.
#include "modem/result_code.h"

#include <gtest/gtest.h>

#include <string>

// The match is exact: case, a trailing blank, a leading zero or extra letters each make a reply
// other. An empty reply is none, so callers can tell a blank line from an unknown answer. An
// echoed command is other as well.
TEST(ResultCode, NumbersAndWordsAreTheSameCodesAndNothingElseIsOne) {
    struct Case {
        std::string reply;
        ResultCode code;
    };
    for (const Case& c : {
             Case{"0", ResultCode::ok},
             Case{"OK", ResultCode::ok},
             Case{"1", ResultCode::connect},
             Case{"CONNECT", ResultCode::connect},
             Case{"2", ResultCode::ring},
             Case{"RING", ResultCode::ring},
             Case{"3", ResultCode::noCarrier},
             Case{"NO CARRIER", ResultCode::noCarrier},
             Case{"4", ResultCode::error},
             Case{"ERROR", ResultCode::error},
             Case{"6", ResultCode::noDialTone},
             Case{"NO DIALTONE", ResultCode::noDialTone},
             Case{"7", ResultCode::busy},
             Case{"BUSY", ResultCode::busy},
             Case{"8", ResultCode::noAnswer},
             Case{"NO ANSWER", ResultCode::noAnswer},
             Case{"", ResultCode::none},
             Case{"5", ResultCode::other},
             Case{"OK ", ResultCode::other},
             Case{"ok", ResultCode::other},
             Case{"02", ResultCode::other},
             Case{"RINGING", ResultCode::other},
             Case{"ATDT5551234", ResultCode::other},
         }) {
        // The quotes round the reply make an empty one or a trailing blank visible in a failure
        // message.
        EXPECT_EQ(resultCodeOf(c.reply), c.code) << '"' << c.reply << '"';
    }
}

// Goes the other way, from code to digit. The code other stands for many replies, so it has no
// single number and gives an empty string.
TEST(ResultCode, MessagesNameTheNumber) {
    EXPECT_EQ(numberOf(ResultCode::ok), "0");
    EXPECT_EQ(numberOf(ResultCode::noAnswer), "8");
    EXPECT_EQ(numberOf(ResultCode::other), "");
}
