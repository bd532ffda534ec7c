// The waiting state. It sleeps in the wait primitive until modem input, a
// key, the next minute change of the clock text or the next check of the
// modem, so waiting for calls costs nothing; the scheduler tick and a look
// at the modem's status lines run at every wake.
#include "app/loop/waiting.h"

#include <utility>

#include "app/loop/announce.h"
#include "app/loop/call.h"
#include "app/loop/call_line.h"
#include "app/loop/setup_change.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "events/event.h"
#include "modem/alive_check.h"
#include "modem/modem_failure.h"
#include "modem/modem_init.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "modem/ring_counting.h"
#include "platform/event_loop.h"
#include "platform/failure.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "reminders/scheduler.h"
#include "reminders/time_of_day.h"
#include "screens/colours.h"
#include "screens/main_screen.h"
#include "storage/settings_file.h"

namespace {

// A failure while the init string goes out right after start-up has no
// recovery: it is noted once the main screen is there to show it, as is an
// init string the modem refused. After the off-line recovery it is that
// recovery's again.
Task<> sendInitString(bool afterOffLine, std::string& failureNote) {
    if (afterOffLine) {
        failureNote = co_await sendModemInit();
        co_return;
    }
    try {
        failureNote = co_await sendModemInit();
    } catch (const RunFailure& failure) {
        failureNote = std::string("Modem link: ") + failure.what();
    }
}

void discardPendingModemInput() {
    while (modemInputWaiting()) serialReadLine();
}

constexpr double reopenInterval = 5;

bool waitingShouldEnd() {
    return modemInputWaiting() || loop.ringsHeard > 0 || scheduler.reminderInProgress != 0 || loop.simulating != 0;
}

// Caller-ID lines before the first RING, as UK lines send them, are no call yet.
Task<bool> waitingEnds() {
    co_await takeCallerIdLines();
    co_return waitingShouldEnd();
}

// True when a vanished port has come back. Only the first failed attempt is noted.
bool reopenVanishedPort() {
    if (serialIsOpen() || !deadlineReached(loopControl.portRetryAt)) return false;
    loopControl.portRetryAt = deadlineAfter(reopenInterval);
    try {
        serialReopen();
    } catch (const PortFailure& failure) {
        if (!loopControl.portFailureNoted) noteOnPanel(std::string("Modem link: ") + failure.what());
        loopControl.portFailureNoted = true;
        return false;
    }
    loopControl.portFailureNoted = false;
    noteOnPanel("Modem link: the port is open again");
    return true;
}

// Lines that were down from the start are likely not wired, and the modem
// answered the initialisation all the same: only a drop counts.
void watchModemLines() {
    std::string dropped = serialDroppedLine();
    if (dropped.empty()) {
        loopControl.modemLinesSeenUp = true;
        return;
    }
    if (!loopControl.modemLinesSeenUp) return;
    throw ModemOffLine("the modem dropped " + dropped);
}

// A modem that lost power or hung says nothing, and its port stays open.
// It is watched while the loop waits; a failure is the modem off line.
Task<> watchModem() {
    if (!serialIsOpen()) co_return;
    watchModemLines();
    if (!deadlineReached(loopControl.modemCheckAt) || modemInputWaiting()) co_return;
    try {
        co_await checkModemAlive();
    } catch (const RunFailure& failure) {
        throw ModemOffLine(failure.what());
    }
    loopControl.modemCheckAt = deadlineAfter(modemCheckInterval);
}

Deadline nextWake() {
    Deadline wake = nextMinuteChange();
    if (!serialIsOpen()) return earlier(wake, loopControl.portRetryAt);
    return earlier(wake, loopControl.modemCheckAt);
}

void runSchedulerTick() {
    if (schedulerTick().settingsChanged) noteProblem(saveSettings());
}

}  // namespace

Task<LoopEntry> startMonitoring(bool afterOffLine) {
    std::string failureNote;
    co_await sendInitString(afterOffLine, failureNote);
    // A screen opened meanwhile brings the main screen back when it closes.
    if (!loopControl.screenOpen) {
        screenSetWindow(1, 25);
        useColours(colours::menuBar);
        drawMainScreen();
    }
    loop.callNumber = 0;
    loop.newCallWhileWaiting = 0;
    if (!failureNote.empty()) noteOnPanel(failureNote);
    co_return LoopEntry::returnToWaiting;
}

Task<LoopEntry> returnToWaiting() {
    if (modem.offLineNoticeShown != 0) announceEvent(Event{EventKind::onLine});
    modem.offLineNoticeShown = 0;
    dial.retriesLeft = config.giveUpRetries;
    // A dial-all group always begins at its first number: a notification cut
    // short (a held call, a pick-up, the off-line recovery) may have left it
    // part-way through. Only a rotation carries its place over.
    if (config.dialInRotation != GroupMode::on) dial.numberIndex = 0;
    // An F5 pressed during a real call's handling brings its simulated call now.
    if (loop.simulatedCall) loop.simulating = 0;
    loop.simulatedCall = false;
    loop.interrupted.active = false;
    loop.reportedCall = 0;
    // A RING read at the last hang-up or in the start-up check is the first of a call, which the wait takes in.
    loop.ringsHeard += std::exchange(dial.ringsAfterHangUp, 0);
    loop.totalRings = 0;
    loop.callNumberIndent = loop.callNumber > 8 ? 4 : 5;
    loop.queuedCalls = loop.queuedCalls > 0 ? loop.queuedCalls - 1 : 0;
    loop.clockText = currentClockText();
    panelBegin(waitingLine());
    scheduler.reminderInProgress = 0;
    scheduler.reminderLabel = "Reminder";
    scheduler.reminderMinute.clear();
    if (scheduler.noticeAfterCall != 0) {
        scheduler.reminderInProgress = std::exchange(scheduler.noticeAfterCall, 0);
        scheduler.reminderLabel = scheduler.noticeAfterCallLabel;
        scheduler.reminderMinute = scheduler.noticeAfterCallMinute;
        panelMarkNotice(scheduler.reminderLabel);
    }
    if (!cutCallCounting()) {
        discardPendingModemInput();
        modem.callerId = {};
        modem.callerIdCounted = false;
    }
    loopControl.modemCheckAt = deadlineAfter(modemCheckInterval);
    loopControl.modemLinesSeenUp = false;
    LoopEntry resumed = resumeCutCall();
    if (resumed != LoopEntry::keepWaiting) co_return resumed;
    co_return co_await keepWaiting();
}

Task<LoopEntry> keepWaiting() {
    for (;;) {
        bool ends = co_await waitingEnds();
        if (ends) break;
        runSchedulerTick();
        bool checkedAfresh = co_await applySetupChange();
        if (checkedAfresh) co_return LoopEntry::startMonitoring;
        ends = co_await waitingEnds();
        if (ends) break;
        if (reopenVanishedPort()) {
            // Monitoring starts afresh with a line of its own.
            panelDrop();
            co_return LoopEntry::startMonitoring;
        }
        co_await watchModem();
        ends = co_await waitingEnds();
        if (ends) break;
        co_await nextPass(nextWake());
    }
    co_return scheduler.reminderInProgress > 0 ? LoopEntry::startNotice : LoopEntry::newCall;
}
