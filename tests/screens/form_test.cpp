// The form engine's ground: the layout table and the key reader with its
// arrow-key events.
#include "screens/form.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "screens/form_keys.h"

namespace {

// Arrow keys reach a read through events, so the fixture starts those events on a freshly reset
// machine before a test types anything.
class FormKeys : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        startArrowKeyEvents();
    }
    void TearDown() override { sim::programStop(); }

    /// The key readKey returns once the typed keys have arrived.
    std::string keyRead() {
        std::string read;
        // The lambda writes into a local of this function, so the read has to be finished before
        // the function returns; the check on programFinished reports a read still waiting for a
        // key.
        sim::programStart([&] { read = runToEnd(readKey()); });
        sim::programRunUntil(10);
        EXPECT_TRUE(sim::programFinished());
        return read;
    }
};

}  // namespace

TEST_F(FormKeys, CursorKeysArriveAsDirectionCodes) {
    struct Case {
        unsigned char key;
        const char* direction;
    };
    for (const Case& c :
         {Case{keys::up, "Up"}, Case{keys::down, "Dn"}, Case{keys::left, "Lt"}, Case{keys::right, "Rt"}}) {
        sim::typeKey(keys::extended(c.key), 1);
        EXPECT_EQ(keyRead(), c.direction);
        EXPECT_EQ(keyboardPoll(), "") << "the event took the key, not the keyboard queue";
    }
}

TEST_F(FormKeys, ExtendedKeysWithoutAMeaningAreDroppedAndTheCursorStays) {
    screenMoveCursor(9, 31);
    // The five keys come ahead of the 7 and there is a single read, so getting "7" back shows that
    // the read skipped them and went on waiting.
    for (unsigned char key : {keys::f1, keys::f5, keys::home, keys::del, keys::shiftTab})
        sim::typeKey(keys::extended(key), 1);
    sim::typeKey("7", 2);
    EXPECT_EQ(keyRead(), "7");
    EXPECT_EQ(screenCursorRow(), 9);
    EXPECT_EQ(screenCursorCol(), 31);
}

TEST_F(FormKeys, ADirectionLeftOverFromBeforeTheReadIsLost) {
    // The event is dispatched here while no read exists to receive it, so the later read must
    // return the Tab and not "Up".
    keyboardKeyArrived(keys::extended(keys::up));
    checkEvents();
    ASSERT_EQ(keyboardPoll(), "") << "the event took the key";
    sim::typeKey("\t", 1);
    EXPECT_EQ(keyRead(), "\t");
}

// The arrow handlers point into the read that waits; a read dropped
// unfinished (a screen closed by F10, a test stopped) takes them with it.
TEST_F(FormKeys, ACursorKeyAfterAReadWasDroppedReachesNothingAndTheNextReadWorks) {
    sim::programStart([] { runToEnd(readKey()); });
    sim::programRunUntil(1);
    sim::programStop();
    keyboardKeyArrived(keys::extended(keys::left));
    checkEvents();
    sim::typeKey(keys::extended(keys::right), 2);
    // "Rt" and not "Lt" shows that the Left dispatched between the two reads was not kept for the
    // second one.
    EXPECT_EQ(keyRead(), "Rt");
}

TEST(FormLayoutTable, LoadsItsItemsFromOneAndTakesAtMostItsMost) {
    FormLayout layout;
    // Two items more than the table holds. The text of each is its position counted from one, so
    // item maxFormItems must carry its own number and the last two must be gone.
    for (int i = 1; i <= maxFormItems + 2; ++i)
        layout.items.push_back({ItemKind::Check, 5 + i % 10, 12, 1, std::to_string(i)});
    // Index 0 of the layout becomes item 1 of the form, which is why the entry is looked up at
    // items[1] below.
    layout.items[0] = {ItemKind::Entry, 6, 20, 2, ""};
    Form form = loadLayout(layout);
    EXPECT_EQ(form.itemCount, maxFormItems);
    EXPECT_GE(maxFormItems, 34) << "the Caller ID screen's items";
    EXPECT_EQ(form.items[1].kind, ItemKind::Entry);
    EXPECT_EQ(form.items[1].size, 2);
    EXPECT_EQ(form.items[maxFormItems].text, std::to_string(maxFormItems));
    // The first load left "2" in item 2; a table of one item must leave that place empty.
    form = loadLayout(FormLayout{{{ItemKind::Button, 20, 30, 1, "ENTER=OK"}}, {8}});
    EXPECT_EQ(form.itemCount, 1);
    EXPECT_EQ(form.items[1].text, "ENTER=OK");
    EXPECT_EQ(form.items[2].text, "") << "a shorter table leaves nothing of the last one";
}
