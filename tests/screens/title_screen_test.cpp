/*
 * Runs the title screen on the simulated machine and checks its timeline: the name sliding in, the
 * finished frame and the key wait that ends it. Tests start the program and then move simulated
 * time to absolute moments, so a key meant for a later moment is queued before time reaches it. A
 * counter attached to F10 tells its two roles apart: it quits while the name moves, but only ends
 * the wait once its event is switched off.
 */
#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

#include "core/config.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "tests/support/screen_text.h"

namespace {

// The frame characters do not fit in one char, so the count-and-character constructor of
// std::string cannot repeat them.
std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// About 32 steps of 0.03 s, then 1 s, then 2 s: the key wait begins near 3.96 s.
constexpr double keyWaitStarts = 3.96;

class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        initialiseDefaults();
        keyEventAttach(KeyEvent::f10, [this] { ++quits; });
        keyEventEnable(KeyEvent::f10);
    }
    void TearDown() override { sim::programStop(); }
    void start() {
        sim::programStart([] { runToEnd(showTitleScreen()); });
    }
    void runTo(double moment) { sim::programRunUntil(moment); }
    int quits = 0;
};

}  // namespace

TEST_F(TitleScreen, TheNameComesInFromTheRightStepByStep) {
    start();
    // One letter comes in per step, at 0 s, 0.03 s and so on. Two steps are done by 0.045 s and
    // seven by 0.2 s, which puts the T at column 65 - 7 = 58; after 32 steps it rests at 33.
    runTo(0.045);
    EXPECT_EQ(shownText(12, 63, 64), "Te");
    runTo(0.2);
    EXPECT_EQ(shownText(12, 58, 64), "Telvora");
    runTo(0.5);
    int column = static_cast<int>(shownRow(12).find("Telvora"));
    // A name that is not found gives -1 after the cast and fails here.
    EXPECT_GT(column, 33);
    EXPECT_LT(column, 58);
    EXPECT_FALSE(screenShows("Version:"));
}

TEST_F(TitleScreen, FinalFrame) {
    start();
    runTo(keyWaitStarts + 1);
    std::string pad(14, ' ');
    std::string inside = "║" + std::string(50, ' ') + "║";
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(shownRow(row), std::string(80, ' ')) << row;
    EXPECT_EQ(shownRow(8), pad + "╔" + repeated("═", 50) + "╗" + pad);
    for (int row : {9, 10, 11, 14, 15, 16, 17, 18}) EXPECT_EQ(shownRow(row), pad + inside + pad) << row;
    EXPECT_EQ(shownRow(12), pad + "║" + std::string(17, ' ') + "Telvora" + std::string(26, ' ') + "║" + pad);
    EXPECT_EQ(shownRow(13), pad + "║" + std::string(19, ' ') + "Version:1.13E" + std::string(18, ' ') + "║" + pad);
    EXPECT_EQ(shownRow(19), pad + "╚" + repeated("═", 50) + "╝" + pad);
    EXPECT_EQ(screenCellAt(12, 33), (ScreenCell{'T', 15, 1}));
    EXPECT_EQ(screenCellAt(13, 35), (ScreenCell{'V', 14, 1}));
    EXPECT_EQ(screenCellAt(13, 47), (ScreenCell{'E', 14, 1}));
    EXPECT_EQ(screenCellAt(20, 1).bg, 0);
    EXPECT_FALSE(sim::programFinished());
}

TEST_F(TitleScreen, WithoutAKeyItEndsSixSecondsAfterTheVersion) {
    start();
    runTo(keyWaitStarts + 5.9);
    EXPECT_FALSE(sim::programFinished());
    runTo(keyWaitStarts + 6.1);
    EXPECT_TRUE(sim::programFinished());
    EXPECT_TRUE(keyEventEnabled(KeyEvent::f10));
}

TEST_F(TitleScreen, AKeyEndsTheWaitAtOnceAndIsConsumed) {
    start();
    sim::typeKey("x", 5);
    runTo(5.01);
    EXPECT_TRUE(sim::programFinished());
    // The key must not be left over for whatever reads the keyboard next.
    EXPECT_EQ(keyboardPoll(), "");
}

TEST_F(TitleScreen, F10DuringTheWaitEndsItWithoutQuitting) {
    start();
    // Five seconds lies inside the wait, which begins near 3.96 s.
    runTo(5);
    EXPECT_FALSE(keyEventEnabled(KeyEvent::f10));
    sim::typeKey(keys::extended(keys::f10));
    runTo(5.01);
    EXPECT_TRUE(sim::programFinished());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(keyEventEnabled(KeyEvent::f10));
    EXPECT_EQ(keyboardPoll(), "") << "the key went nowhere else";
}

TEST_F(TitleScreen, F10WhileTheNameMovesQuits) {
    start();
    sim::typeKey(keys::extended(keys::f10), 0.3);
    runTo(0.4);
    EXPECT_EQ(quits, 1);
}
