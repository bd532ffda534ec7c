/*
 * Runs the whole program on the simulated machine and lets a test drive it step by step. The
 * constructor resets the machine, start() builds a new RunState and hands the program to the
 * simulation, and runFor() and the runUntil functions then move the virtual clock. These steps go
 * through guarded(), so a simulation error becomes a test failure instead of ending the test run.
 */
#include "tests/support/telvora_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/telvora_main.h"
#include "tests/support/shown_status.h"

namespace {

// Runs one step of the program, turning a simulation error into a test failure.
template <typename Step>
auto guarded(Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const sim::SimError& error) {
        ADD_FAILURE() << "simulation: " << error.message;
        sim::programStop();
        // The value-initialised result lets the test go on: runUntil() then gives false, as if the
        // condition had not come true in time.
        return decltype(step())();
    }
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

TelvoraRun::TelvoraRun(std::string commandLine, bool start)
    : commandLine_(std::move(commandLine)), directory_("telvora-run") {
    sim::reset();
    if (start) this->start();
}

TelvoraRun::~TelvoraRun() {
    // Stopped before the members go, because the program works on state_ and in directory_.
    sim::programStop();
    showStatusOf(nullptr);
}

void TelvoraRun::start(bool asFirstStart) {
    started_ = true;
    if (!asFirstStart && !fileExists("QX_NMBRS.DAT")) {
        std::string entries;
        for (int entry = 1; entry <= 5; ++entry) entries += "1\r\n\"\"\r\n\"              \"\r\n";
        writeFile("QX_NMBRS.DAT", entries + "0\r\n");
    }
    guarded([this] {
        state_ = std::make_unique<RunState>();
        // Replacing state_ frees the old one, so the status display is pointed at the new one
        // before the program starts.
        showStatusOf(&state_->status);
        sim::programStart([this] { exitStatus_ = telvoraMain(*state_, wordsOf(commandLine_)); });
        return 0;
    });
}

void TelvoraRun::runFor(double seconds) {
    guarded([&] {
        // The simulation takes a moment on its clock, not a length: 5 seconds asked for at 12 run
        // to 17.
        sim::programRunUntil(sim::elapsed() + seconds);
        return 0;
    });
}

bool TelvoraRun::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    return guarded([&] { return sim::programRunUntil(condition, sim::elapsed() + maxSeconds); });
}

bool TelvoraRun::runUntilShown(const std::string& text, double maxSeconds) {
    return runUntil(
        [&] {
            for (int row = 1; row <= 25; ++row)
                if (screenRowText(row).find(text) != std::string::npos) return true;
            return false;
        },
        maxSeconds);
}

void TelvoraRun::press(const std::string& key, double afterSeconds) { sim::typeKey(key, afterSeconds); }

void TelvoraRun::pressF(int number, double afterSeconds) {
    // F1 to F9 count up from keys::f1, so 3 gives f1 + 2; F10 has its own code.
    press(keys::extended(static_cast<unsigned char>(number == 10 ? keys::f10 : keys::f1 + number - 1)), afterSeconds);
}

bool TelvoraRun::finished() const { return sim::programFinished(); }

std::string TelvoraRun::file(const std::string& name) const { return directory_.file(name); }

bool TelvoraRun::fileExists(const std::string& name) const {
    return std::filesystem::exists(directory_.path() + "/" + name);
}

void TelvoraRun::writeFile(const std::string& name, const std::string& content) const {
    directory_.writeFile(name, content);
}
