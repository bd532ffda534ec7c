// Retries of the real program's dial-out: a number that is busy on every
// attempt is hung up and retried 2 s apart until the retries are used up.
#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

TEST_F(TelvoraE2e, ABusyNumberIsRetriedThreeTimesAndThenGivenUp) {
    startSimulator();
    startTelvora();
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    // The number is made busy before the rings, so that the very first dial already fails.
    tellModem("busy 5551234");
    tellModem("ring 3");
    ASSERT_TRUE(screenComes("the first retry wait", panelShows(1, "    *Retry*     Waiting to Re-Dial")));
    ASSERT_TRUE(screenComes("the give-up", panelShows(2, "    Waiting")));

    Screen end = screen();
    // Four attempts take four rows. The first shows the 3 rings, the next two are busy retries,
    // and the third retry's row ends with giving up instead of the busy text.
    int first = panelRowIndex(end, 1, "       3        Phone is Busy: Will Retry");
    ASSERT_GE(first, 0) << shown(end);
    ASSERT_LT(static_cast<size_t>(first + 4), end.size()) << shown(end);
    EXPECT_TRUE(isPanelRow(end[first + 1], 1, "    *Retry*     Phone is Busy: Will Retry")) << shown(end);
    EXPECT_TRUE(isPanelRow(end[first + 2], 1, "    *Retry*     Phone is Busy: Will Retry")) << shown(end);
    EXPECT_TRUE(isPanelRow(end[first + 3], 1, "    *Retry*     Giving Up after 3 retries")) << shown(end);
    EXPECT_TRUE(isPanelRow(end[first + 4], 2, "    Waiting")) << shown(end);

    ASSERT_TRUE(modemReceives("ATH0"));
    std::vector<std::string> commands = modemCommands();
    // Two commands come before the first dial, then each of the four attempts adds a dial and a
    // hang-up: 2 + 4 * 2 = 10.
    ASSERT_EQ(commands.size(), 10u);
    for (size_t attempt = 0; attempt < 4; ++attempt) {
        // The 14 characters stop just after the call number and its star, before the time, which
        // differs from run to run.
        EXPECT_EQ(commands[2 + 2 * attempt].substr(0, 14), "ATDT5551234@1*") << "attempt " << attempt + 1;
        EXPECT_EQ(commands[3 + 2 * attempt], "ATH0") << "hung up after attempt " << attempt + 1;
    }

    // Each piece ends one attempt with its result and opens the next retry's line, so three pieces
    // cover the first three attempts.
    std::string retried = "Phone is Busy: Will Retry\r\n{date}\t 1 \t{time}\t *Retry*\t\r\n";
    EXPECT_TRUE(homeFileMatches("QX_LOG.DAT", "{date}\t 1 \t{time}\t 3 \t\r\n" + retried + retried + retried +
                                                  "Giving Up after 3 retries\r\n"));
}

}  // namespace
}  // namespace e2e
