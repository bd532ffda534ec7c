#include "app/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, SwitchesAreFoundAnywhereInTheUpperCasedText) {
    struct Case {
        const char* text;
        bool fast;
        bool debug;
    };
    for (Case c : {Case{"", false, false}, Case{"FAST", true, false}, Case{"fast", true, false},
                   Case{"/FAST", true, false}, Case{"  BREAKFAST", true, false}, Case{"debug", false, true},
                   Case{"xdebugger fAsT", true, true}, Case{"FA ST", false, false}, Case{"DEBU G", false, false}}) {
        CommandLine line = parseCommandLine(c.text);
        EXPECT_EQ(line.fast, c.fast) << '"' << c.text << '"';
        EXPECT_EQ(line.debug, c.debug) << '"' << c.text << '"';
    }
}

TEST(CommandLine, DeviceWordsAreTakenOutFirstWithTheirCaseKept) {
    CommandLine line = parseCommandLine("COM2=/dev/ttyACM0 fast com1=/dev/pts/Fast7");
    EXPECT_EQ(line.comDevice[2], "/dev/ttyACM0");
    EXPECT_EQ(line.comDevice[1], "/dev/pts/Fast7");
    EXPECT_TRUE(line.fast) << "the fast word itself still counts";
    EXPECT_FALSE(parseCommandLine("COM2=/dev/DEBUG").debug) << "a device path is not a switch";
    EXPECT_FALSE(parseCommandLine("COM2=/dev/fastmodem").fast);
}
