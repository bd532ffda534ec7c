// The Modem Set Up screen and the log path screen in a real terminal with the
// real program and the modem simulator.
#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

// Adds typing to the shared fixture. The tests drive the program through key presses and judge it
// by the screen, the simulator's command list and the files it leaves.
class ModemAndLogPathE2e : public TelvoraE2e {
protected:
    // Sends one press per entry, in order, so named keys such as Tab and plain characters can
    // stand in one list.
    void type(std::initializer_list<const char*> keys) {
        for (const char* key : keys) press(key);
    }
    bool modemGot(const std::string& command) {
        for (const std::string& line : modemCommands())
            if (line == command) return true;
        return false;
    }
};

TEST_F(ModemAndLogPathE2e, ASpeakerSetToHighReachesTheModemAtOnce) {
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    press("F2");
    ASSERT_TRUE(screenShows("F5-Modem Settings"));
    press("F5");
    ASSERT_TRUE(screenShows(" Modem Set Up "));
    type({"Tab", "Tab", "Tab", "Space", "Enter"});
    ASSERT_TRUE(modemReceives("ATV0E0X2M1L3S7=30S11=70")) << "the port reopened and the modem initialised anew";
    EXPECT_TRUE(screenShows("F5-Modem Settings"));
    // The ten characters compared end at the 2 of "1,40,3,8,2", so whatever follows on that line
    // is left open.
    EXPECT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 8).substr(0, 10), "1,40,3,8,2");
}

TEST_F(ModemAndLogPathE2e, F1OnTheNotRespondingScreenSetsTheResetCommandTheNextCheckSends) {
    std::vector<std::string> settings = shortWaitSettings();
    settings[10] = R"("ATX9",",RS,DS0")";  // a reset the modem refuses
    // Must be on disk before the program starts, since the very first reset already uses it.
    writeHomeFile("QX_STNGS.dat", crlfLines(settings));
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenShows("The Modem is not responding!"));
    press("F1");
    ASSERT_TRUE(screenShows(" Modem Set Up "));
    ASSERT_TRUE(screenShows("ATX9-")) << "the reset command shown before a dash";
    for (int i = 0; i < 12; ++i) press("Tab");
    type({"A", "T", "Z", "-", "Space", "Space", "Enter"});
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    std::vector<std::string> commands = modemCommands();
    // ASSERT and not EXPECT, because the indexing below would run past the end of a shorter list.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], "ATX9");
    EXPECT_EQ(commands[1], "ATZ") << "the new check with the new reset command";
}

TEST_F(ModemAndLogPathE2e, ALogPathIsTestedAndTheNextCallsLineLandsThere) {
    // Outside the data directory, whose files the test compares.
    fs::path logs = beside("logs");
    fs::create_directory(logs);
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    // Taken once the line waits, so files written during startup are already in the snapshot.
    auto before = homeFiles();
    press("F3");
    ASSERT_TRUE(screenShows("F1-Set Path"));
    press("F1");
    ASSERT_TRUE(screenShows("Enter New Path for LogFile:"));
    type({"n", "o", "n", "e", "Enter"});
    ASSERT_TRUE(screenShows("Bad Path or Write Protected Disk"));
    // Waits for the message to go as well as for the prompt, so that the next keys land in the
    // field.
    ASSERT_TRUE(screenComes("the screen again, its field empty", [](const Screen& s) {
        return !shows(s, "Bad Path") && shows(s, "Enter New Path for LogFile:");
    }));
    EXPECT_EQ(homeFiles(), before) << "the write test left nothing behind";
    for (char c : logs.string()) press(std::string(1, c));
    press("Enter");
    ASSERT_TRUE(screenShows("F1-Set Path"));
    press("Escape");
    ASSERT_TRUE(screenShows("F10-Quit"));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    EXPECT_TRUE(fs::exists(logs / "QX_LOG.DAT"));
    EXPECT_FALSE(fs::exists(home() / "QX_LOG.DAT"));
    // The path is typed without a closing slash and stored with one: /tmp/x/logs becomes
    // "/tmp/x/logs/".
    EXPECT_EQ(lineOf(readHomeFile("QX_STNGS.dat"), 5), "2,1,\"" + logs.string() + "/\",1,2");
}

}  // namespace
}  // namespace e2e
