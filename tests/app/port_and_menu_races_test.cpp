// What the loop does when the world does not keep still: a call that rings
// while a menu is open and the dialing deadline passes, a modem that is
// unplugged and plugged in again while Telvora waits.
#include <gtest/gtest.h>

#include "core/status_text.h"
#include "tests/support/monitoring.h"
#include "tests/support/screen_text.h"
#include "tests/support/shown_status.h"

namespace {

// Counts lines, not occurrences: a line that holds the text twice adds one.
int count(const std::string& text) {
    int found = 0;
    for (const auto& line : shownStatus().lines)
        if (line.find(text) != std::string::npos) ++found;
    return found;
}

}  // namespace

// The first call starts the wait before dialing, F2 opens a menu during that wait, and the second
// call rings before the deadline. Both calls must end in a single dial.
TEST(MenuRace, ARingWhileAMenuIsOpenIsAnotherCallNotTheDialsReply) {
    Monitoring m;
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30));
    m.run.pressF(2);
    m.run.runFor(1);
    m.modem.ring(2, 5, 50);
    ASSERT_TRUE(m.lineEndsWith("Dialing..................", 300)) << "the deadline is kept while the menu is open";
    EXPECT_EQ(count("Processing Another Call"), 1);
    ASSERT_TRUE(m.waitsForCall());
    ASSERT_EQ(m.modem.dials().size(), 1u);
    EXPECT_NE(m.modem.dials()[0].find("@2*"), std::string::npos)
        << "call 2 with the rings of both: " << m.modem.dials()[0];
    EXPECT_TRUE(screenShows("F1-Phone Numbers")) << "the menu is still open";
}

TEST(VanishedPort, IsNotedOnceAndReopenedWhenTheDeviceIsBack) {
    Monitoring m;
    // Set before the port vanishes, so that the first attempt to reopen it already fails.
    sim::setSerialOpenFailure("COM2 (/dev/ttyS1) cannot be opened: No such file or directory");
    sim::serialVanishes();
    m.run.runFor(60);
    EXPECT_EQ(count("Modem link: the modem device /dev/ttyS1 vanished"), 1);
    EXPECT_EQ(count("cannot be opened"), 1) << "the failed reopens are noted once";
    // Over the 60 seconds just run, 10 to 20 opens mean about one every 3 to 6 seconds.
    size_t opensWhileGone = sim::serialOpens().size();
    EXPECT_GE(opensWhileGone, 10u) << "tried every few seconds";
    EXPECT_LE(opensWhileGone, 20u) << "but not more often";
    sim::setSerialOpenFailure("");
    ASSERT_TRUE(m.run.runUntil([] { return sim::serialPortOpen(); }, 10));
    ASSERT_TRUE(m.waitsForCall(30));
    EXPECT_EQ(count("Modem link: the port is open again"), 1);
    // Only the last command is compared, which is why the test first waits until the program is
    // ready for calls again.
    EXPECT_EQ(m.modem.commands().back(), "ATV0E0X2M1L1S7=30S11=70") << "the modem is set up again";
    // The first and the last place of the word are the same only if it does not stand twice on the
    // line, as it would if the text were added to a line that already had it.
    EXPECT_EQ(statusCurrentLine(shownStatus()).find("Waiting"), statusCurrentLine(shownStatus()).rfind("Waiting"))
        << statusCurrentLine(shownStatus());
    m.modem.ring(2);
    ASSERT_TRUE(m.lineEndsWith("Waiting to Dial          ", 30)) << "calls are counted again";
}
