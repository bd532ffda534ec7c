// Start-up and shut-down of the whole program on the simulated platform.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/program_exit.h"
#include "app/start_up.h"
#include "core/config.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "tests/support/screen_text.h"
#include "tests/support/telvora_run.h"

namespace {

int filesIn(const std::string& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

std::string doubleLine(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "═";
    return s;
}

}  // namespace

TEST(StartUp, RefusesATerminalWithoutColourAndTouchesNoFile) {
    TelvoraRun run("FAST DEBUG", false);
    sim::setColourTerminal(false);
    run.start();
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 1);
    EXPECT_EQ(sim::plainOutput(), "\nThis program requires a Color Monitor, CGA or higher\n");
    EXPECT_EQ(filesIn(run.directory()), 0);
}

TEST(StartUp, RefusesATerminalSmallerThan80By25WithAClearMessage) {
    TelvoraRun run("FAST", false);
    sim::setTerminalSize(24, 80);
    run.start();
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 1);
    EXPECT_NE(sim::plainOutput().find("at least 80 columns and 25 rows"), std::string::npos) << sim::plainOutput();
    EXPECT_NE(sim::plainOutput().find("(this one is 80x24)"), std::string::npos);
    EXPECT_EQ(filesIn(run.directory()), 0);
}

TEST(StartUp, AFreshStartHasTheDefaultsAndTheDerivedValues) {
    TelvoraRun run("FAST");
    EXPECT_FALSE(run.finished());
    EXPECT_EQ(startUpState.filesLoaded, 1);
    EXPECT_EQ(derived.comOpenString, "COM2:1200,N,8,1,RS,DS0");
    EXPECT_EQ(derived.beginDialDelay, 105);
}

TEST(StartUp, DeviceWordsChooseTheSerialDevices) {
    TelvoraRun run("COM2=/dev/ttyACM0 FAST com1=/dev/pts/7");
    EXPECT_EQ(serialDevice(2), "/dev/ttyACM0");
    EXPECT_EQ(serialDevice(1), "/dev/pts/7");
}

TEST(ShutDown, F10LeavesTheFarewellBoxOnTheScreen) {
    TelvoraRun run("FAST");
    run.pressF(10, 1);
    run.runFor(2);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_TRUE(sim::screenClosed()) << "the terminal is restored";
    EXPECT_EQ(config.normalExit, 1);
    EXPECT_EQ(shownRow(13), std::string(19, ' ') + "╔" + doubleLine(40) + "╗" + std::string(19, ' '));
    EXPECT_EQ(shownRow(14), std::string(19, ' ') + "║ Thank You for using Telvora!           ║" + std::string(19, ' '));
    EXPECT_EQ(shownRow(15), std::string(19, ' ') + "╚" + doubleLine(40) + "╝" + std::string(19, ' '));
    EXPECT_EQ(screenCellAt(14, 22), (ScreenCell{'T', 14, 1}));
    for (int row : {1, 2, 12, 16, 25}) EXPECT_EQ(shownRow(row), std::string(80, ' ')) << row;
}

TEST(ShutDown, TerminationSignalEndsInOrderButLeavesThePowerFailureToBeReported) {
    TelvoraRun run("FAST");
    sim::requestTermination(5);
    run.runFor(6);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_EQ(config.normalExit, 0) << "only F10 is the owner's own end";
    EXPECT_NE(run.file("QX_STNGS.dat").find(",2,0\r\n"), std::string::npos) << run.file("QX_STNGS.dat");
    EXPECT_TRUE(sim::screenClosed());
    EXPECT_TRUE(screenShows("Thank You for using Telvora!"));
}

TEST(ShutDown, AQuitSaveThatFailsIsToldAfterTheFarewellAndEndsWithItsOwnStatus) {
    TelvoraRun run("FAST");
    run.runFor(2);
    // A name that a save cannot replace, even as root: a directory that is not empty.
    std::filesystem::path settings = std::filesystem::path(run.directory()) / "QX_STNGS.dat";
    std::filesystem::remove(settings);
    std::filesystem::create_directories(settings / "kept");
    testing::internal::CaptureStderr();
    run.pressF(10);
    run.runFor(2);
    std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), ExitStatus::settingsNotSaved);
    EXPECT_NE(told.find("the settings could not be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("QX_STNGS.dat"), std::string::npos) << told;
    EXPECT_TRUE(screenShows("Thank You for using Telvora!"));
}
