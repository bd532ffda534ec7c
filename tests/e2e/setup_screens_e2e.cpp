// The setup screens in a real terminal with the real program: opened from
// the Settings sub-menu, changed with the keys a user presses, accepted with
// ENTER or left with ESC.
#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

// Indexes count from 0 and are not range-checked, so each must lie within lines. The pair {2,
// "2,2,2,1"} replaces the third line. Lines is taken by value, so the caller's list stays as it
// was.
std::vector<std::string> withLines(std::vector<std::string> lines,
                                   const std::vector<std::pair<int, std::string>>& changed) {
    for (const auto& [index, line] : changed) lines[static_cast<std::size_t>(index)] = line;
    return lines;
}

class SetupScreensE2e : public TelvoraE2e {
protected:
    // Each step waits for its screen before the next key goes out, so that no key reaches a screen
    // that is not up yet. It returns void because the ASSERT macros need that.
    void openFromSettings(const char* key, const std::string& title, const Launch& launch = {}) {
        startSimulator();
        startTelvora(launch);
        ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
        press("F2");
        ASSERT_TRUE(screenShows("F5-Modem Settings"));
        press(key);
        ASSERT_TRUE(screenShows(title));
    }
    void type(std::initializer_list<const char*> keys) {
        for (const char* key : keys) press(key);
    }
};

TEST_F(SetupScreensE2e, ANewPrivateCodeGoesIntoTheNextPage) {
    openFromSettings("F3", " Message Set Up ");
    type({"Space", "Tab", "5", "5", "Enter"});
    ASSERT_TRUE(screenShows("F5-Modem Settings")) << "back on the sub-menu";
    // The expected text is built from the complete starting settings with two lines exchanged, so
    // a change the form makes to another line shows up too.
    ASSERT_TRUE(homeFileHolds(
        "QX_STNGS.dat",
        crlfLines(withLines(shortWaitSettings(), {{2, "2,2,2,1"}, {3, R"("3",3,"7","5571953/204/618")"}}))));
    press("Escape");
    ASSERT_TRUE(screenShows("F10-Quit"));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    // Joins what follows the four characters of ATDT in every dial command, so the code is found
    // whether it is dialled with the number or in a later command.
    std::string dialled;
    for (const std::string& command : modemCommands())
        if (command.rfind("ATDT", 0) == 0) dialled += command.substr(4);
    EXPECT_NE(dialled.find("5571953/204/618"), std::string::npos) << dialled;
}

TEST_F(SetupScreensE2e, PickUpModeAndDialTimingAreStoredAsTyped) {
    openFromSettings("F2", " Message Pick Up and Group Dialing Modes ");
    type({"Up", "Space", "Enter"});
    ASSERT_TRUE(screenShows("F5-Modem Settings"));
    // Kept for the second form, whose expected file must still hold this pick-up line.
    std::vector<std::string> expected = withLines(shortWaitSettings(), {{5, "0,0,1,3,0"}});
    ASSERT_TRUE(homeFileHolds("QX_STNGS.dat", crlfLines(expected))) << "the toll saver";
    press("F4");
    ASSERT_TRUE(screenShows(" Dial Timing Set Up "));
    // Eight Tabs lead to the field whose 7 becomes the first value of the line at index 8.
    type({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "7", "Enter"});
    ASSERT_TRUE(screenShows("F5-Modem Settings"));
    // Accepting the form also rewrites the line at index 1, though nothing was typed there; the
    // blanks in "0  " and "5 " count in the comparison.
    expected = withLines(expected, {{1, R"("02","0  ","5 ","30")"}, {8, "7,2,2,11"}});
    EXPECT_TRUE(homeFileHolds("QX_STNGS.dat", crlfLines(expected)))
        << "seven retries; the texts as the fields show them";
}

// Keys whose sequences the terminal description does not know: Home from
// tmux under the TERM of xterm, and a sequence no description has. Each
// comes as one burst and is ignored, not taken as ESC and the rest as typing;
// ESC on its own still cancels at once.
TEST_F(SetupScreensE2e, AnUnknownKeySequenceIsIgnoredAndALoneEscStillCancels) {
    Launch launch;
    launch.term = "xterm-256color";
    openFromSettings("F4", " Dial Timing Set Up ", launch);
    std::string before = readHomeFile("QX_STNGS.dat");
    press("9");
    press("Home");
    // Were its tail taken as typing, the digits 1 and 9 would land in the field between the 9 and
    // the 7.
    sendTerminalBytes("\033[1;9H");
    press("7");
    ASSERT_TRUE(screenShows("[97 ] Mins.")) << "the form is still open, and its typing kept";
    press("Escape");
    ASSERT_TRUE(screenShows("F5-Modem Settings"));
    EXPECT_EQ(readHomeFile("QX_STNGS.dat"), before);
}

TEST_F(SetupScreensE2e, EscLeavesTheSettingsFileAsItWas) {
    openFromSettings("F4", " Dial Timing Set Up ");
    // Read while the form is open and before any typing, then compared only after the sub-menu is
    // left as well, so a save on either way out would be noticed.
    std::string before = readHomeFile("QX_STNGS.dat");
    type({"9", "Tab", "9", "Escape"});
    ASSERT_TRUE(screenShows("F5-Modem Settings"));
    press("Escape");
    ASSERT_TRUE(screenShows("F10-Quit"));
    EXPECT_EQ(readHomeFile("QX_STNGS.dat"), before);
}

TEST_F(SetupScreensE2e, AFirstStartAsksForTheNumbersAndPagesTheOneGiven) {
    // Without this file the program opens the number screen at its start, so it has to go before
    // startTelvora.
    fs::remove(home() / "QX_NMBRS.DAT");
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenShows(" Phone Number Set Up "));
    EXPECT_TRUE(modemCommands().empty()) << "the numbers come before the modem check";
    press("Escape");
    ASSERT_TRUE(screenShows(" Phone Number Set Up ")) << "ESC brings the screen back";
    EXPECT_TRUE(screenShows("Mark a line with X, Tab to its number, type it and press ENTER")) << "what to do";
    press("Enter");
    ASSERT_TRUE(screenShows("No number is marked with X, so no call will be paged.")) << "ENTER with none marked asks";
    press("Escape");
    // Waits for the message to disappear, since a single look could still catch the old screen.
    ASSERT_TRUE(screenComes("back to the numbers", [](const Screen& s) { return !shows(s, "No number is marked"); }));
    // Neither the ESC nor the ENTER with nothing marked may have written the file.
    EXPECT_FALSE(fs::exists(home() / "QX_NMBRS.DAT"));
    type({"x", "Tab", "5", "5", "5", "2", "4", "6", "8", "Enter"});
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    // The marked first entry is stored as 2 with its number, the four unmarked ones as 1 with an
    // empty number.
    EXPECT_TRUE(homeFileMatches("QX_NMBRS.DAT",
                                "2\r\n\"5552468\"\r\n\"              \"\r\n"
                                "1\r\n\"\"\r\n\"              \"\r\n1\r\n\"\"\r\n\"              \"\r\n"
                                "1\r\n\"\"\r\n\"              \"\r\n1\r\n\"\"\r\n\"              \"\r\n1\r\n"));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    bool dialled = false;
    // Compares only the start of the command, since more may follow the number in the same dial
    // line.
    for (const std::string& command : modemCommands()) dialled = dialled || command.rfind("ATDT5552468", 0) == 0;
    EXPECT_TRUE(dialled) << "the number given is paged";
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

TEST_F(SetupScreensE2e, AFirstStartWhereNothingCanBeWrittenLetsTheUserLeave) {
    fs::remove(home() / "QX_NMBRS.DAT");
    fs::remove(home() / "QX_STNGS.dat");
    startSimulator();
    Launch launch;
    launch.noFileWrites = true;
    startTelvora(launch);
    ASSERT_TRUE(screenShows(" Phone Number Set Up "));
    // The mark alone gets past the question about unmarked numbers, so ENTER reaches the save,
    // which fails here.
    type({"x", "Enter"});
    ASSERT_TRUE(screenShows("The numbers could not be saved.  ESC=Quit Telvora   ENTER=Try Again"));
    ASSERT_TRUE(screenShows("Cannot save phone numbers: ")) << "what failed, and where";
    press("Escape");
    ASSERT_TRUE(screenShows("Thank You for using Telvora!")) << "the way out is the normal end, not a loop";
    // Checks that the program ends in time, whatever its status.
    EXPECT_TRUE(telvoraEnds().has_value());
}

}  // namespace
}  // namespace e2e
