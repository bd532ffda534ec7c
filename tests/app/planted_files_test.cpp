// Files planted in a directory others can write to: a link (symbolic or
// hard) at a name Telvora writes, a FIFO where a file should be, a file that cannot be read. Telvora
// never writes through a link, never blocks, never replaces what it cannot
// read, and says what it found; nothing outside its directory changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/program_exit.h"
#include "core/status_text.h"
#include "tests/support/monitoring.h"
#include "tests/support/scripted_modem.h"
#include "tests/support/shown_status.h"
#include "tests/support/telvora_run.h"
#include "tests/support/test_directory.h"

namespace fs = std::filesystem;

namespace {

// The target is compared with this text byte for byte after each case, so bytes appended,
// overwritten or cut off through a link all show.
const std::string outsideText = "someone else's file\n";

enum class Plant { link, hardLink, fifo };  ///< the links lead to the outside file

struct Planted {
    const char* what;
    const char* name;  ///< the name in Telvora's directory
    Plant plant;
    const char* notice;  ///< the start of the panel note, or empty when none is due
    int exitStatus;      ///< after F10
};

// rfind(text, 0) can match only at position 0, so this compares the start of a line and lets the
// rest of it vary.
bool anyLineStartsWith(const std::string& text) {
    for (const auto& line : shownStatus().lines)
        if (line.rfind(text, 0) == 0) return true;
    return false;
}

}  // namespace

TEST(PlantedFiles, AreNeitherFollowedNorWaitedOnNorReplaced) {
    // A trace, log, reminder or phone-number file that cannot be used costs a notice but still
    // ends in quit. The settings differ: F10 has to save them, and a file that could not be read
    // is not replaced, so both settings cases end in settingsNotSaved.
    const Planted cases[] = {
        {"a link at the settings' temporary name", "QX_STNGS.dat.new", Plant::link, "", ExitStatus::quit},
        {"a link at the reminders' temporary name", "QX_RMNDR.DAT.new", Plant::link, "", ExitStatus::quit},
        {"a link in place of the trace", "QXDEBUG.DAT", Plant::link,
         "Cannot write the trace file QXDEBUG.DAT: is a symbolic link", ExitStatus::quit},
        {"a link in place of the log", "QX_LOG.DAT", Plant::link,
         "Cannot write the log file QX_LOG.DAT: is a symbolic link", ExitStatus::quit},
        {"a hard link in place of the trace", "QXDEBUG.DAT", Plant::hardLink,
         "Cannot write the trace file QXDEBUG.DAT: has other hard links", ExitStatus::quit},
        {"a hard link in place of the log", "QX_LOG.DAT", Plant::hardLink,
         "Cannot write the log file QX_LOG.DAT: has other hard links", ExitStatus::quit},
        {"a link in place of the settings", "QX_STNGS.dat", Plant::link, "Cannot read QX_STNGS.dat: is a symbolic link",
         ExitStatus::settingsNotSaved},
        {"a FIFO in place of the settings", "QX_STNGS.dat", Plant::fifo, "Cannot read QX_STNGS.dat: not a regular file",
         ExitStatus::settingsNotSaved},
        {"a FIFO in place of the reminders", "QX_RMNDR.DAT", Plant::fifo,
         "Cannot read QX_RMNDR.DAT: not a regular file", ExitStatus::quit},
        {"a FIFO in place of the phone numbers", "QX_NMBRS.DAT", Plant::fifo,
         "Cannot read QX_NMBRS.DAT: not a regular file", ExitStatus::quit},
        {"a FIFO in place of the trace", "QXDEBUG.DAT", Plant::fifo,
         "Cannot write the trace file QXDEBUG.DAT: not a regular file", ExitStatus::quit},
        {"a FIFO in place of the log", "QX_LOG.DAT", Plant::fifo,
         "Cannot write the log file QX_LOG.DAT: not a regular file", ExitStatus::quit},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate directory per case, declared outside the inner block so that it outlives the
        // run that might write into it.
        TestDirectory outside("telvora-outside");
        std::string target = outside.path() + "/target";
        outside.writeFile("target", outsideText);
        // The mode is set outright because the one a new file gets depends on the umask; the check
        // at the end needs a known start.
        chmod(target.c_str(), 0644);
        {
            // The run is built here but started only after the plant is in place, so start-up
            // already meets it.
            TelvoraRun run("FAST DEBUG", false);
            ScriptedModem modem;
            std::string planted = run.directory() + "/" + c.name;
            // The two filesystem calls throw when they fail, while mkfifo returns -1 and needs its
            // own check. A hard link also needs both directories on the same file system.
            switch (c.plant) {
                case Plant::link: fs::create_symlink(target, planted); break;
                case Plant::hardLink: fs::create_hard_link(target, planted); break;
                case Plant::fifo: ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0); break;
            }
            run.start();
            // Chosen after the start and not through a file, so the case with a FIFO for the phone
            // numbers has a number to page too.
            selectNumber(1, "5551234");
            // A plain open of a FIFO waits for the other end, and no one here opens it; reaching
            // this line shows that start-up did not wait.
            ASSERT_TRUE(run.runUntil([] { return currentLineEndsWith("Waiting"); }, 30)) << "it never blocks";
            modem.ring(3);
            ASSERT_TRUE(run.runUntil([] { return !lastLineEndingWith("Call Sent Successfully   ").empty(); }, 300))
                << "the call is paged whatever happened to its log line";
            // An empty notice has the terminating zero as its first character, so the two cases at
            // temporary names skip this check.
            if (*c.notice) {
                EXPECT_TRUE(anyLineStartsWith(c.notice)) << "noted first: " << shownStatus().lines.front();
            }
            run.pressF(10);
            run.runFor(2);
            ASSERT_TRUE(run.finished());
            EXPECT_EQ(run.exitStatus(), c.exitStatus);
            // symlink_status looks at the name itself. status would follow the link and report the
            // regular file behind it, and is_symlink would then be false.
            fs::file_status left = fs::symlink_status(planted);
            // A hard link has no type of its own, so equivalent asks whether both names still lead
            // to the same file. A new file renamed over the planted name would fail here even with
            // equal contents.
            bool asItWas = c.plant == Plant::fifo   ? fs::is_fifo(left)
                           : c.plant == Plant::link ? fs::is_symlink(left)
                                                    : fs::equivalent(planted, target);
            EXPECT_TRUE(asItWas) << "left as it was";
        }
        // Checked after the inner block has destroyed the run, so a write made while it is torn
        // down counts as well.
        EXPECT_EQ(readWholeFile(target), outsideText) << "nothing outside the directory changed";
        struct stat info {};
        stat(target.c_str(), &info);
        EXPECT_EQ(info.st_mode & 0777, 0644u);
    }
}
