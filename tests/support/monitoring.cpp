/*
 * Starts the program under test and moves it on in steps, each running until a condition on the
 * current panel line holds or the given seconds pass. The constructor fixes the order: settings
 * file, start, number selection, prepare, then the first wait for a call. handleCall() rings the
 * scripted modem and waits for that same state again.
 */
#include "tests/support/monitoring.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/status_text.h"
#include "platform/serial_port.h"
#include "tests/support/shown_status.h"

bool currentLineEndsWith(const std::string& text) {
    const std::string& line = statusCurrentLine(shownStatus());
    return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
}

std::string lastLineEndingWith(const std::string& text) {
    for (auto line = shownStatus().lines.rbegin(); line != shownStatus().lines.rend(); ++line)
        if (line->size() >= text.size() && line->compare(line->size() - text.size(), text.size(), text) == 0)
            return *line;
    return {};
}

void selectNumber(int entry, const std::string& number) {
    // An entry already selected is not counted again, so selecting it twice only changes its
    // number.
    if (phones.numberSelected[entry] != 2) ++phones.selectedCount;
    phones.numberSelected[entry] = 2;
    phones.phoneNumber[entry] = number;
}

Monitoring::Monitoring(bool selectFirstNumber, std::string commandLine, const std::function<void()>& prepare,
                       const std::string& settingsFile)
    : run(std::move(commandLine), false) {
    if (!settingsFile.empty()) run.writeFile("QX_STNGS.dat", settingsFile);
    // Both members exist before this body runs, so the modem's responder is already set when the
    // program starts.
    run.start();
    if (selectFirstNumber) selectNumber(1, "5551234");
    if (prepare) prepare();
    EXPECT_TRUE(waitsForCall(60)) << "the program should reach the waiting state";
}

bool Monitoring::waitsForCall(double maxSeconds) {
    return run.runUntil([] { return currentLineEndsWith("Waiting") && serialWaiting() == 0; }, maxSeconds);
}

bool Monitoring::lineEndsWith(const std::string& text, double maxSeconds) {
    return run.runUntil([&] { return currentLineEndsWith(text); }, maxSeconds);
}

bool Monitoring::handleCall(int rings, double maxSeconds) {
    modem.ring(rings, 5);
    // The line must first leave "Waiting"; otherwise waitsForCall() could succeed at once, before
    // the program noticed the ring.
    if (!run.runUntil([] { return !currentLineEndsWith("Waiting"); }, 5)) return false;
    return waitsForCall(maxSeconds);
}
