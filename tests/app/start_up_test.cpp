// Start-up and shut-down of the whole program on the simulated platform.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>

#include "app/program_exit.h"
#include "app/start_up.h"
#include "core/config.h"
#include "core/status_text.h"
#include "platform/directory_lock.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "tests/support/lock_holder.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_modem.h"
#include "tests/support/settings_lines.h"
#include "tests/support/shown_status.h"
#include "tests/support/telvora_run.h"

namespace {

// Counts the entries of the directory itself, subdirectories included but not what is in them. The
// {} becomes a default iterator, which marks the end.
int filesIn(const std::string& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// The settings file with every default but the port: line 7 names it.
std::string settingsUsingPort(int port) {
    std::string p = std::to_string(port);
    return "\"1200\",\"N\",\"8\",\"1\"\r\n\"45\",\"1\",\"5\",\"30\"\r\n1,2,2,1\r\n"
           "\"3\",3,\"7\",\"4271953/204/618\"\r\n2,1,\"\",1,2\r\n0,0,1,2,0\r\n" +
           p + ",\"COM" + p +
           ":\",\"X2\",\"70\",\"\"\r\n"
           "1,40,25,6,2\r\n3,30,2,11\r\n6,2,1,3,2\r\n\"ATZ\",\",RS,DS0\"\r\n";
}

// The character takes three bytes in UTF-8, so the string constructor that repeats one char cannot
// build this line; 40 of them are 120 bytes.
std::string doubleLine(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "═";
    return s;
}

}  // namespace

TEST(StartUp, RefusesATerminalWithoutColourAndTouchesNoFile) {
    TelvoraRun run("FAST DEBUG", false);
    sim::setColourTerminal(false);
    run.start(true);
    // No time is run after start, so the refusal must happen within start itself.
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 1);
    EXPECT_EQ(sim::plainOutput(), "\nThis program requires a Color Monitor, CGA or higher\n");
    // Not even the lock file may be there, so the terminal has to be checked before the directory
    // is locked.
    EXPECT_EQ(filesIn(run.directory()), 0);
}

// Without a terminal on both sides a run would draw into a file or a pipe, or
// wait for keys that never come; the refusal goes where it is read anyway.
TEST(StartUp, RefusesStandardStreamsThatAreNotATerminalOnStandardErrorAndTouchesNoFile) {
    struct Case {
        bool inputIsTerminal, outputIsTerminal, colour;
        std::string stream;
    };
    // The last two cases fix the order of the checks. With neither stream a terminal, standard
    // input is the one named; with no colour as well, the stream is still what is reported, on
    // standard error and with the usage status.
    for (const Case& c : {Case{false, true, true, "standard input"}, Case{true, false, true, "standard output"},
                          Case{false, false, true, "standard input"}, Case{true, false, false, "standard output"}}) {
        SCOPED_TRACE(c.stream + (c.colour ? "" : ", no colour either"));
        TelvoraRun run("FAST DEBUG", false);
        sim::setTerminalStreams(c.inputIsTerminal, c.outputIsTerminal);
        sim::setColourTerminal(c.colour);
        run.start(true);
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.exitStatus(), ExitStatus::usage);
        EXPECT_EQ(sim::errorOutput(),
                  "telvora: " + c.stream + " is not a terminal; run it in a terminal, or in tmux for a service\n");
        EXPECT_EQ(sim::plainOutput(), "");
        EXPECT_EQ(filesIn(run.directory()), 0);
    }
}

TEST(StartUp, RefusesATerminalSmallerThan80By25WithAClearMessage) {
    TelvoraRun run("FAST", false);
    // Rows come first here and columns first in the message, hence 80x24. The width is just enough
    // and only the height is one short.
    sim::setTerminalSize(24, 80);
    run.start(true);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 1);
    EXPECT_NE(sim::plainOutput().find("at least 80 columns and 25 rows"), std::string::npos) << sim::plainOutput();
    EXPECT_NE(sim::plainOutput().find("(this one is 80x24)"), std::string::npos);
    EXPECT_EQ(filesIn(run.directory()), 0);
}

TEST(StartUp, AFreshStartHasTheDefaultsAndTheDerivedValues) {
    TelvoraRun run("FAST");
    EXPECT_FALSE(run.finished());
    EXPECT_TRUE(run.state().startUp.filesLoaded);
    // The expected text joins values that the settings file keeps on different lines: the port,
    // the speed and framing, and the ,RS,DS0 tail.
    EXPECT_EQ(comOpenString(config), "COM2:1200,N,8,1,RS,DS0");
    EXPECT_EQ(beginDialDelay(config), 105);
    EXPECT_EQ(run.state().log.logFileName, "QX_LOG.DAT");
}

TEST(StartUp, DeviceWordsChooseTheSerialDevices) {
    // One word is in capitals and one in small letters, with FAST between them: neither case nor
    // order matters.
    TelvoraRun run("COM2=/dev/ttyACM0 FAST com1=/dev/pts/7");
    EXPECT_EQ(serialDevice(2), "/dev/ttyACM0");
    EXPECT_EQ(serialDevice(1), "/dev/pts/7");
}

// A device word for the port the settings do not use changes nothing the
// user would see, so the panel says so once the main screen is up; not when
// it names the device the run opens anyway, as the service's words do.
TEST(StartUp, ADeviceWordForThePortTheSettingsDoNotUseIsNamedOnThePanel) {
    struct Case {
        const char* words;
        int settingsPort;
        std::vector<std::string> notes;
    };
    // What counts is the device and not the word. In the third case COM2's word is used, so only
    // COM1's is noted. When both words name /dev/ttyACM0, the unused one leads to the device in
    // use and nothing is noted. The last case is silent because /dev/ttyS1 is the device COM2 has
    // without any word.
    for (const Case& c :
         {Case{"COM1=/dev/ttyUSB0 FAST", 2, {"COM1=/dev/ttyUSB0 given; the settings use COM2"}},
          Case{"FAST com2=/dev/ttyACM0", 1, {"COM2=/dev/ttyACM0 given; the settings use COM1"}},
          Case{"COM1=/dev/ttyUSB0 COM2=/dev/ttyACM0 FAST", 2, {"COM1=/dev/ttyUSB0 given; the settings use COM2"}},
          Case{"COM2=/dev/ttyACM0 FAST", 2, {}}, Case{"FAST", 2, {}},
          Case{"FAST COM1=/dev/ttyACM0 COM2=/dev/ttyACM0", 2, {}},
          Case{"FAST COM1=/dev/ttyACM0 COM2=/dev/ttyACM0", 1, {}}, Case{"COM1=/dev/ttyS1 FAST", 2, {}}}) {
        SCOPED_TRACE(c.words);
        TelvoraRun run(c.words, false);
        ScriptedModem modem;
        // Written before start, which loads it; a file written later would leave the port at its
        // default.
        run.writeFile("QX_STNGS.dat", settingsUsingPort(c.settingsPort));
        run.start();
        ASSERT_TRUE(run.runUntilShown("Waiting", 60));
        // Makes sure the file was really loaded. Otherwise a case for port 1 would be judged
        // against the default port 2.
        ASSERT_EQ(config.comPort, c.settingsPort);
        std::vector<std::string> notes;
        // Collected by the phrase in the middle, whatever port or device stands before it, so a
        // note about the wrong port or a second copy fails the comparison.
        for (const std::string& line : shownStatus().lines)
            if (line.find(" given; the settings use ") != std::string::npos) notes.push_back(line);
        EXPECT_EQ(notes, c.notes);
        for (const std::string& note : c.notes) EXPECT_TRUE(screenShows(note)) << "the panel shows it";
    }
}

// A kill during a save leaves the temporary file it was writing; the next
// start clears it away, and the files it was to replace load as they were.
TEST(StartUp, RemovesTheTemporaryFilesASaveCutShortLeft) {
    TelvoraRun run("FAST", false);
    ScriptedModem modem;
    // Port 1 is not the default, so the check at the end can tell loaded settings from a fall back
    // to the defaults.
    run.writeFile("QX_STNGS.dat", settingsUsingPort(1));
    // The names are a saved file's name, .new- and six characters. Copies kept as .damaged, with
    // or without a number, have temporary files of the same form, and those must go too.
    const char* leftovers[] = {"QX_STNGS.dat.new-k3Jd9Q", "QX_NMBRS.DAT.new-000001", "QX_RMNDR.DAT.new-ZZZZZZ",
                               "QX_STNGS.dat.damaged.new-a1B2c3", "QX_RMNDR.DAT.damaged.3.new-a1B2c3"};
    for (const char* leftover : leftovers) run.writeFile(leftover, "half a save");
    // It has the same ending but belongs to no file that is saved this way: the clean-up must go
    // by the known names and not remove whatever has .new- in it.
    run.writeFile("QX_LOG.DAT.new-k3Jd9Q", "not one of the files Telvora saves");
    run.start();
    ASSERT_TRUE(run.runUntilShown("Waiting", 60));
    for (const char* leftover : leftovers) EXPECT_FALSE(run.fileExists(leftover)) << leftover;
    EXPECT_TRUE(run.fileExists("QX_LOG.DAT.new-k3Jd9Q"));
    EXPECT_EQ(config.comPort, 1) << "the settings were loaded as they were";
}

// The second would page every call again and, reading the normalExit 0 that
// the first saved at its start, send a power-failure notice for nothing.
TEST(StartUp, ASecondTelvoraInTheDirectorySaysWhichPidRunsThereAndTouchesNothing) {
    TelvoraRun run("FAST DEBUG", false);
    run.writeFile("QX_STNGS.dat", settingsUsingPort(2));
    run.writeFile("QX_NMBRS.DAT", "2\r\n\"5551234\"\r\n\"Pager         \"\r\n");
    // Takes the lock before the first listing and keeps it to the end of the test, so the lock
    // file is in both listings and must be unchanged as well.
    LockHolder first(run.directory());
    // Maps each name to its contents, so one comparison finds files that were added, removed or
    // rewritten.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(run.directory()))
        before[entry.path().filename()] = run.file(entry.path().filename());
    run.start();
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), ExitStatus::alreadyRunning);
    EXPECT_EQ(sim::errorOutput(),
              "telvora: Telvora already runs in " + run.directory() + " (pid " + std::to_string(first.pid()) + ")\n");
    EXPECT_EQ(sim::plainOutput(), "") << "nothing is drawn";
    EXPECT_TRUE(sim::screenClosed());
    EXPECT_TRUE(sim::serialWrites().empty()) << "the modem is not touched";
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(run.directory()))
        after[entry.path().filename()] = run.file(entry.path().filename());
    EXPECT_EQ(after, before);
}

// Where no lock can be made nothing could be saved either; Telvora goes on.
TEST(StartUp, ALockThatCannotBeMadeIsNamedOnThePanelAndTheRunGoesOn) {
    TelvoraRun run("FAST", false);
    ScriptedModem modem;
    // A directory at the lock's name cannot be opened as a lock file, whatever rights the user
    // has, so the test also works for root.
    std::filesystem::create_directory(run.directory() + "/" + directoryLockName);
    run.start();
    ASSERT_TRUE(run.runUntilShown("Waiting", 60));
    std::string note = "Cannot lock telvora.lock (not a regular file): a second Telvora could start here";
    // The whole line is compared, so the note must also fit on one panel row without being broken.
    EXPECT_NE(std::find(shownStatus().lines.begin(), shownStatus().lines.end(), note), shownStatus().lines.end())
        << shownStatus().lines.front();
}

TEST(ShutDown, F10LeavesTheFarewellBoxOnTheScreen) {
    TelvoraRun run("FAST");
    run.pressF(10, 1);
    run.runFor(2);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_TRUE(sim::screenClosed()) << "the terminal is restored";
    EXPECT_EQ(config.normalExit, 1);
    // The widths add up to the full row: 19 blanks, a corner, 40 line characters, a corner and 19
    // blanks make 80.
    EXPECT_EQ(shownRow(13), std::string(19, ' ') + "╔" + doubleLine(40) + "╗" + std::string(19, ' '));
    EXPECT_EQ(shownRow(14), std::string(19, ' ') + "║ Thank You for using Telvora!           ║" + std::string(19, ' '));
    EXPECT_EQ(shownRow(15), std::string(19, ' ') + "╚" + doubleLine(40) + "╝" + std::string(19, ' '));
    // Rows and columns count from 1: 19 blanks, the border in column 20, a blank in 21 and the T
    // in 22.
    EXPECT_EQ(screenCellAt(14, 22), (ScreenCell{'T', 14, 1}));
    // Rows 12 and 16 touch the box and the others are further off; blanks there show that the main
    // screen was cleared away around it.
    for (int row : {1, 2, 12, 16, 25}) EXPECT_EQ(shownRow(row), std::string(80, ' ')) << row;
}

TEST(ShutDown, TerminationSignalEndsInOrderButLeavesThePowerFailureToBeReported) {
    TelvoraRun run("FAST");
    // The run goes on past the moment of the request, so the loop itself has to notice it and shut
    // down.
    sim::requestTermination(5);
    run.runFor(6);
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_EQ(config.normalExit, 0) << "only F10 is the owner's own end";
    // The check above reads memory and this one the file. The line that ends in ,2,0 has
    // normalExit as its last value, and the next start goes by what was saved.
    EXPECT_NE(run.file("QX_STNGS.dat").find(",2,0\r\n"), std::string::npos) << run.file("QX_STNGS.dat");
    EXPECT_TRUE(sim::screenClosed());
    EXPECT_TRUE(screenShows("Thank You for using Telvora!"));
}

TEST(ShutDown, AQuitSaveThatFailsIsToldAfterTheFarewellAndEndsWithItsOwnStatus) {
    TelvoraRun run("FAST");
    run.runFor(2);
    // A name that a save cannot replace, even as root: a directory that is not empty.
    std::filesystem::path settings = std::filesystem::path(run.directory()) / "QX_STNGS.dat";
    // The file has to go first, because a directory cannot be created at a name that a file still
    // holds.
    std::filesystem::remove(settings);
    std::filesystem::create_directories(settings / "kept");
    // The message goes to the real standard error and not to the simulated one. The capture starts
    // before F10 and is collected before the first ASSERT, which would leave the function on
    // failure with the capture still on.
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

TEST(FirstStart, AsksForTheNumbersBeforeTheModemCheckAndPagesThemAfter) {
    TelvoraRun run("FAST", false);
    ScriptedModem modem;
    run.start(true);
    ASSERT_TRUE(run.runUntilShown(" Phone Number Set Up ", 10));
    EXPECT_TRUE(screenShows("Mark a line with X, Tab to its number, type it and press ENTER")) << "what to do";
    EXPECT_TRUE(sim::serialWrites().empty()) << "before the modem check";
    run.press(std::string(1, keys::esc));
    run.runFor(1);
    EXPECT_TRUE(screenShows(" Phone Number Set Up ")) << "ESC brings the screen back while there is no file";
    EXPECT_EQ(run.file("QX_NMBRS.DAT"), "(missing)");
    // Each key gets a later time than the one before, so they arrive in order: x at 1, Tab at 2,
    // the seven digits at 3 to 9 and ENTER at 10.
    double at = 1;
    for (const std::string& key : {std::string("x"), std::string("\t")}) run.press(key, at++);
    for (char digit : std::string("5559876")) run.press(std::string(1, digit), at++);
    run.press("\r", at++);
    ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting"); }, 60)) << "start-up goes on";
    // The 15 characters are the mark 2, the quoted number, their two line ends and the quote that
    // opens the next item; the label after it is left open.
    EXPECT_EQ(run.file("QX_NMBRS.DAT").substr(0, 15), "2\r\n\"5559876\"\r\n\"");
    modem.ring(3);
    // The number typed on the screen must be the one dialed, which shows that the run uses it
    // without a restart.
    ASSERT_TRUE(run.runUntil([&] { return !modem.dials().empty(); }, 300));
    EXPECT_EQ(modem.dials().front().substr(0, 11), "ATDT5559876");
}

TEST(FirstStart, WhenTheNumbersCannotBeSavedTheUserMayLeave) {
    TelvoraRun run("FAST", false);
    ScriptedModem modem;
    // No file can be written, as root too: a file size limit of one byte.
    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report, so it is set before the limit is.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit one = before;
    // Only the soft limit is lowered; an ordinary user may raise that again up to the hard limit,
    // but could not bring back a lowered hard limit.
    one.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &one);
    run.start(true);
    ASSERT_TRUE(run.runUntilShown(" Phone Number Set Up ", 10));
    run.press("x");
    run.press("\r", 1);
    run.runFor(2);
    EXPECT_NE(screenRowText(24).find("ESC=Quit Telvora"), std::string::npos) << screenRowText(24);
    EXPECT_EQ(screenRowText(25).rfind("Cannot save phone numbers: ", 0), 0u) << screenRowText(25);
    run.press(std::string(1, keys::esc));
    run.runFor(2);
    // Put back before the ASSERT below, which returns at once on failure and would leave the limit
    // in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_TRUE(run.finished()) << "the way out is the normal shut-down, not a loop";
    EXPECT_TRUE(screenShows("Thank You for using Telvora!"));
}

// A damaged phone-number file brings up the screen with every entry that
// still reads, and the screen says why it opened.
TEST(FirstStart, ADamagedPhoneFileOpensTheScreenWithTheEntriesThatReadAndSaysWhy) {
    TelvoraRun run("FAST", false);
    ScriptedModem modem;
    // An entry takes three lines: mark, number and label. Entry 1 fills items 1 to 3, so the Y is
    // item 4, the mark of entry 2, where a number belongs.
    std::string damaged = "2\r\n\"5559876\"\r\n\"Office        \"\r\nY\r\n\"\"\r\n\"\"\r\n";
    // Entries 3 to 5 are empty but well formed, and one last value follows them. The file has its
    // full length and the Y is its only damage.
    for (int entry = 3; entry <= 5; ++entry) damaged += "1\r\n\"\"\r\n\"\"\r\n";
    damaged += "1\r\n";
    run.writeFile("QX_NMBRS.DAT", damaged);
    run.start(true);
    ASSERT_TRUE(run.runUntilShown(" Phone Number Set Up ", 10));
    EXPECT_NE(screenRowText(18).find("Mark a line with X"), std::string::npos) << "the hint stays above the reason";
    EXPECT_EQ(
        screenRowText(19).rfind("QX_NMBRS.DAT: item 4 (numberSelected 2) could not be read; its default is used", 0),
        0u)
        << screenRowText(19);
    EXPECT_EQ(screenRowText(20).rfind("The file as found is kept as QX_NMBRS.DAT.damaged", 0), 0u) << screenRowText(20);
    EXPECT_EQ(screenCellAt(19, 1), (ScreenCell{'Q', 14, 0})) << "below the box, in the colours around it";
    EXPECT_NE(screenRowText(9).find("[X]   [5559876 "), std::string::npos) << screenRowText(9);
    EXPECT_NE(screenRowText(9).find("[Office        ]"), std::string::npos) << screenRowText(9);
    // The reason's colour is not the typing's: a number typed shows as in any form.
    run.press(keys::extended(keys::down), 1);
    run.press(std::string(1, keys::tab), 1.1);
    run.press("7", 1.2);
    // The colour is compared only once the digit is on the screen; before that the cell would
    // still hold a blank.
    ASSERT_TRUE(run.runUntil([] { return screenCharAt(10, 21) == '7'; }, 10));
    EXPECT_EQ(screenCellAt(10, 21), (ScreenCell{'7', 15, 1}));
    run.press("\r", 2);
    ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting"); }, 60));
    // Entry 1 comes through both the damaged load and the save, with its mark and number as they
    // were.
    EXPECT_EQ(run.file("QX_NMBRS.DAT").substr(0, 15), "2\r\n\"5559876\"\r\n\"");
    // The copy is the file as it was found, with the Y in it, and not what was understood of it.
    EXPECT_EQ(run.file("QX_NMBRS.DAT.damaged"), damaged);
    EXPECT_NE(std::find(shownStatus().lines.begin(), shownStatus().lines.end(),
                        "The file as found is kept as QX_NMBRS.DAT.damaged"),
              shownStatus().lines.end())
        << "the panel keeps the notice";
}

// Hand-edited values no screen writes: sendCodesWhen 5 would dial nothing,
// and a modemReplyWait of 99999 would wait a day for each reply. Each is
// named on the panel once, and the run pages with the defaults.
TEST(StartUp, ValuesNoScreenWritesAreNamedOnThePanelAndTheRunUsesTheirDefaults) {
    // Only the last two values of this line are changed. The default line is 6,2,1,3,2, and its 3
    // and 2 are the values the notes say are used instead.
    Monitoring m(true, "FAST", {}, settingsFileWith({{9, "6,2,1,5,99999"}}));
    ASSERT_TRUE(m.waitsForCall(120)) << "the modem check does not wait 99999 s for a reply";
    std::vector<std::string> notes;
    for (const std::string& line : shownStatus().lines)
        if (line.rfind("QX_STNGS.dat: ", 0) == 0) notes.push_back(line);
    // Comparing the whole list checks the order, that each note comes once, and that no other
    // setting is complained about.
    EXPECT_EQ(notes, (std::vector<std::string>{"QX_STNGS.dat: sendCodesWhen 5 is out of range; this run uses 3",
                                               "QX_STNGS.dat: modemReplyWait 99999 is out of range; this run uses 2"}));
    ASSERT_TRUE(m.handleCall(3));
    ASSERT_FALSE(m.modem.dials().empty());
    // The 12 characters are ATDT, the seven digits and @, which makes the modem wait for silence
    // before it sends what follows.
    EXPECT_EQ(m.modem.dials().front().substr(0, 12), "ATDT5551234@") << "the codes follow the silence";
    EXPECT_NE(lastLineEndingWith("Call Sent Successfully   "), "");
    // The defaults are for this run only. Saving must write back the values that were read, or the
    // user's edit would be lost without a word.
    EXPECT_NE(m.run.file("QX_STNGS.dat").find("6,2,1,5,99999\r\n"), std::string::npos) << "the file keeps them";
}
