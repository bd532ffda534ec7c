/*
 * Hands lists of ready-split words to the parser and to the request reader and compares the
 * returned fields with expected values. The parser is checked for what it takes out of the words:
 * switches and the values behind "=". The reader is checked for its decision alone, to run, to
 * show help or the version, or to refuse, together with the word refused. The tests share only the
 * Words alias, so they can run in any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using Words = std::vector<std::string>;

// A switch is a whole word in any case, with or without a leading "/";
// inside a longer word it is not the switch.
TEST(CommandLine, SwitchesAreWholeWordsInAnyCase) {
    struct Case {
        Words words;
        bool fast;
        bool debug;
    };
    // The last rows fix the edges: one slash may lead but not two, "FAST DEBUG" is a single word
    // holding a blank and so is neither switch, and the neighbours "FA" and "ST" are not joined.
    for (const Case& c :
         {Case{{}, false, false}, Case{{"FAST"}, true, false}, Case{{"fast"}, true, false},
          Case{{"/FAST"}, true, false}, Case{{"/Fast"}, true, false}, Case{{"debug"}, false, true},
          Case{{"/DEBUG", "fAsT"}, true, true}, Case{{"BREAKFAST"}, false, false}, Case{{"xdebugger"}, false, false},
          Case{{"//FAST"}, false, false}, Case{{"FAST DEBUG"}, false, false}, Case{{"FA", "ST"}, false, false}}) {
        // Brackets keep the word borders visible in a failure message: [FAST DEBUG] is one word,
        // [FAST] [DEBUG] would be two.
        std::string shown;
        for (const std::string& word : c.words) shown += " [" + word + "]";
        CommandLine line = parseCommandLine(c.words);
        EXPECT_EQ(line.fast, c.fast) << shown;
        EXPECT_EQ(line.debug, c.debug) << shown;
    }
}

TEST(CommandLine, DeviceAndHookWordsKeepTheirValuesWhole) {
    // comDevice is indexed by the COM number itself, so "COM2=" fills element 2 although it comes
    // before "com1=".
    CommandLine line = parseCommandLine(
        {"COM2=/dev/ttyACM0", "fast", "com1=/dev/pts/Fast7", "hook=/home/Ann/My Hooks/Breakfast DEBUG.sh"});
    EXPECT_EQ(line.comDevice[2], "/dev/ttyACM0");
    EXPECT_EQ(line.comDevice[1], "/dev/pts/Fast7");
    EXPECT_EQ(line.hook, "/home/Ann/My Hooks/Breakfast DEBUG.sh") << "case and blanks kept";
    EXPECT_TRUE(line.fast);
    EXPECT_FALSE(line.debug) << "a hook path is not a switch";
    // Needs a list of its own: above, the word "fast" already sets the flag, which would hide a
    // switch wrongly found in a path.
    EXPECT_FALSE(parseCommandLine({"COM2=/dev/FAST"}).fast) << "nor a device path";
    EXPECT_EQ(parseCommandLine({"FAST"}).hook, "");
}

TEST(CommandLine, BrokerWordsKeepTheirValuesWhole) {
    CommandLine line = parseCommandLine({"mqtt=mqtts://Ann@Broker:8884", "MQTT_ID=Kitchen", "Mqtt_Ca=/etc/My CA.pem"});
    EXPECT_EQ(line.mqttUrl, "mqtts://Ann@Broker:8884");
    EXPECT_EQ(line.mqttId, "Kitchen");
    EXPECT_EQ(line.mqttCa, "/etc/My CA.pem");
    EXPECT_EQ(parseCommandLine({"MQTT_ID=x"}).mqttUrl, "") << "MQTT_ID= is no MQTT=";
}

// Only --help, -h and --version begin with "-", and every other word must be
// known; the first word that decides wins. An empty word is no word, and an
// empty value leaves the default.
TEST(CommandLineWords, DecideBetweenRunningHelpVersionAndARefusal) {
    using Ask = CommandLineRequest::Ask;
    struct Case {
        Words words;
        Ask ask;
        std::string unknown;
    };
    // Words are judged from left to right: in {"FAST", "-x", "--help"} FAST is known and decides
    // nothing, "-x" is refused, and "--help" no longer counts. A "-" after the "=" belongs to the
    // value, so "COM1=-odd-name" runs.
    for (const Case& c :
         {Case{{}, Ask::run, ""}, Case{{"FAST", "COM2=/dev/ttyACM0", "/debug", "HOOK=/opt/on event"}, Ask::run, ""},
          Case{{"COM1=-odd-name"}, Ask::run, ""}, Case{{"", " ", "HOOK=", "COM1="}, Ask::run, ""},
          Case{{"--help"}, Ask::help, ""}, Case{{"FAST", "-h"}, Ask::help, ""},
          Case{{"--version", "--bogus"}, Ask::version, ""}, Case{{"--bogus"}, Ask::unknownWord, "--bogus"},
          Case{{"FAST", "-x", "--help"}, Ask::unknownWord, "-x"}, Case{{"--fast"}, Ask::unknownWord, "--fast"},
          Case{{"--HELP"}, Ask::unknownWord, "--HELP"}, Case{{"-"}, Ask::unknownWord, "-"},
          Case{{"FAST", "BREAKFAST", "--help"}, Ask::unknownWord, "BREAKFAST"},
          Case{{"COM3=/dev/ttyS2"}, Ask::unknownWord, "COM3=/dev/ttyS2"}, Case{{"HOOK"}, Ask::unknownWord, "HOOK"},
          Case{{"MQTT=mqtt://b", "MQTT_ID=k", "MQTT_CA=/f"}, Ask::run, ""}, Case{{"MQTT"}, Ask::unknownWord, "MQTT"},
          Case{{"MQTT_PASSWORD=x"}, Ask::unknownWord, "MQTT_PASSWORD=x"}}) {
        std::string shown;
        for (const std::string& word : c.words) shown += " [" + word + "]";
        CommandLineRequest request = readCommandLineWords(c.words);
        EXPECT_EQ(request.ask, c.ask) << shown;
        EXPECT_EQ(request.unknownWord, c.unknown) << shown;
    }
}
