#pragma once
// The main screen on the program thread of the simulated platform, its menu
// keys opening their screens in the event loop beside an idle task that
// stands in for the monitor. A test
// types keys and reads the screen between them. It runs in an empty
// directory of its own, where the sub-menus save their files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/menu_keys.h"
#include "app/run_state.h"
#include "core/config.h"
#include "core/status_text.h"
#include "platform/event_loop.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sim/sim_control.h"
#include "platform/wait.h"
#include "screens/form_keys.h"
#include "screens/log_panel.h"
#include "screens/main_screen.h"
#include "tests/support/shown_status.h"
#include "tests/support/test_directory.h"

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override { freshMachine(); }
    /// A fresh simulated machine and program state (for each case of a table).
    void freshMachine() {
        sim::reset();
        initialiseDefaults();
        run = RunState{};
        showStatusOf(&run.status);
        run.status.changed = [this] { redrawLogPanelIfShown(run.panel, run.status); };
        // The cursor keys reach forms through their events, as from start-up on.
        startArrowKeyEvents();
    }
    void TearDown() override {
        sim::programStop();
        showStatusOf(nullptr);
    }

    /// Draws the main screen and its panel, then lets the program idle.
    void showMainScreen() {
        sim::programStart([this] { runToEnd(idleUnderMainScreen(run)); });
    }
    static Task<> idleUnderMainScreen(RunState& run) {
        EventLoop& events = co_await thisLoop();
        attachMenuKeys(run, events);
        drawMainScreen(run.panel);
        redrawLogPanel(run.panel, run.status);
        for (;;) co_await nextPass(noDeadline());
    }
    /// Types the key and gives the program a second to take it.
    void press(const std::string& key) {
        sim::typeKey(key);
        sim::programRunUntil(sim::elapsed() + 1);
    }
    void pressF(int number) { press(keys::extended(static_cast<unsigned char>(keys::f1 + number - 1))); }
    void pressEsc() { press(std::string(1, keys::esc)); }

    /// A file of the test's directory, or "(missing)".
    static std::string file(const std::string& name) { return readWholeFile(name); }

    using Snapshot = std::array<ScreenCell, screenRows * screenCols>;
    static Snapshot snapshot() {
        Snapshot cells;
        for (int i = 0; i < screenRows * screenCols; ++i) cells[i] = screenModelCells()[i];
        return cells;
    }

    /// What the program's run owns: the menus see the line through it.
    RunState run;

private:
    TestDirectory workDirectory_{"telvora-menu"};
};

/// The text padded with blanks to a whole row.
inline std::string paddedRow(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
