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

TEST(CommandLine, TheHookWordIsTakenOutWithItsCaseKept) {
    CommandLine line = parseCommandLine("hook=/home/Ann/Breakfast-DEBUG.sh COM2=/dev/ttyACM0");
    EXPECT_EQ(line.hook, "/home/Ann/Breakfast-DEBUG.sh");
    EXPECT_FALSE(line.fast) << "a hook path is not a switch";
    EXPECT_FALSE(line.debug);
    EXPECT_EQ(line.comDevice[2], "/dev/ttyACM0");
    EXPECT_EQ(parseCommandLine("FAST").hook, "");
}

// Only --help, -h and --version begin with "-"; any other such word is refused,
// whatever follows it, and the first word that decides wins.
TEST(CommandLineWords, DecideBetweenRunningHelpVersionAndARefusal) {
    using Ask = CommandLineRequest::Ask;
    struct Case {
        std::vector<std::string> words;
        Ask ask;
        std::string unknown;
    };
    for (const Case& c : {Case{{}, Ask::run, ""},
                          Case{{"FAST", "COM2=/dev/ttyACM0", "/debug"}, Ask::run, ""},
                          Case{{"COM1=-odd-name"}, Ask::run, ""},
                          Case{{"--help"}, Ask::help, ""},
                          Case{{"FAST", "-h"}, Ask::help, ""},
                          Case{{"--version", "--bogus"}, Ask::version, ""},
                          Case{{"--bogus"}, Ask::unknownWord, "--bogus"},
                          Case{{"FAST", "-x", "--help"}, Ask::unknownWord, "-x"},
                          Case{{"--fast"}, Ask::unknownWord, "--fast"},
                          Case{{"--HELP"}, Ask::unknownWord, "--HELP"},
                          Case{{"-"}, Ask::unknownWord, "-"}}) {
        std::string shown;
        for (const std::string& word : c.words) shown += " [" + word + "]";
        CommandLineRequest request = readCommandLineWords(c.words);
        EXPECT_EQ(request.ask, c.ask) << shown;
        EXPECT_EQ(request.unknownWord, c.unknown) << shown;
    }
}

TEST(CommandLineWords, ARunGetsTheWordsAsOneText) {
    CommandLineRequest request = readCommandLineWords({"fast", "COM2=/dev/ttyACM0", "debug"});
    ASSERT_EQ(request.ask, CommandLineRequest::Ask::run);
    EXPECT_EQ(request.text, "fast COM2=/dev/ttyACM0 debug");
    CommandLine line = parseCommandLine(request.text);
    EXPECT_TRUE(line.fast && line.debug);
    EXPECT_EQ(line.comDevice[2], "/dev/ttyACM0");
}
