#include "tests/support/telvora_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/telvora_main.h"

namespace {

std::string makeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "telvora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test directory");
    return pattern;
}

// Runs one step of the program, turning a simulation error into a test failure.
template <typename Step>
auto guarded(Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const sim::SimError& error) {
        ADD_FAILURE() << "simulation: " << error.message;
        sim::programStop();
        return decltype(step())();
    }
}

}  // namespace

TelvoraRun::TelvoraRun(std::string commandLine, bool start) : commandLine_(std::move(commandLine)) {
    sim::reset();
    directory_ = makeDirectory();
    previousDirectory_ = std::filesystem::current_path().string();
    std::filesystem::current_path(directory_);
    if (start) this->start();
}

TelvoraRun::~TelvoraRun() {
    sim::programStop();
    std::filesystem::current_path(previousDirectory_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void TelvoraRun::start() {
    started_ = true;
    guarded([this] {
        sim::programStart([this] { exitStatus_ = telvoraMain(commandLine_); });
        return 0;
    });
}

void TelvoraRun::runFor(double seconds) {
    guarded([&] {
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
    press(keys::extended(static_cast<unsigned char>(number == 10 ? keys::f10 : keys::f1 + number - 1)), afterSeconds);
}

bool TelvoraRun::finished() const { return sim::programFinished(); }

std::string TelvoraRun::file(const std::string& name) const {
    std::ifstream in(directory_ + "/" + name, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TelvoraRun::fileExists(const std::string& name) const {
    return std::filesystem::exists(directory_ + "/" + name);
}

void TelvoraRun::writeFile(const std::string& name, const std::string& content) const {
    std::ofstream out(directory_ + "/" + name, std::ios::binary);
    out << content;
}
