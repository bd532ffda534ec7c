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
#include "app/run_state.h"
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
Task<> sendInitString(ModemState& modem, bool afterOffLine, std::string& failureNote) {
    if (afterOffLine) {
        failureNote = co_await sendModemInit(modem);
        co_return;
    }
    try {
        failureNote = co_await sendModemInit(modem);
    } catch (const RunFailure& failure) {
        failureNote = std::string("Modem link: ") + failure.what();
    }
}

void discardPendingModemInput() {
    while (modemInputWaiting()) serialReadLine();
}

constexpr double reopenInterval = 5;

bool waitingShouldEnd(RunState& run) {
    return modemInputWaiting() || run.loop.ringsHeard > 0 || run.scheduler.reminderInProgress != 0 ||
           run.loop.simulating;
}

// Caller-ID lines before the first RING, as UK lines send them, are no call yet.
Task<bool> waitingEnds(RunState& run) {
    co_await takeCallerIdLines(run.modem);
    co_return waitingShouldEnd(run);
}

// True when a vanished port has come back. Only the first failed attempt is noted.
bool reopenVanishedPort(RunState& run) {
    if (serialIsOpen() || !deadlineReached(run.control.portRetryAt)) return false;
    run.control.portRetryAt = deadlineAfter(reopenInterval);
    try {
        serialReopen();
    } catch (const PortFailure& failure) {
        if (!run.control.portFailureNoted) noteOnPanel(run.status, std::string("Modem link: ") + failure.what());
        run.control.portFailureNoted = true;
        return false;
    }
    run.control.portFailureNoted = false;
    noteOnPanel(run.status, "Modem link: the port is open again");
    return true;
}

// Lines that were down from the start are likely not wired, and the modem
// answered the initialisation all the same: only a drop counts.
void watchModemLines(RunState& run) {
    std::string dropped = serialDroppedLine();
    if (dropped.empty()) {
        run.control.modemLinesSeenUp = true;
        return;
    }
    if (!run.control.modemLinesSeenUp) return;
    throw ModemOffLine("the modem dropped " + dropped);
}

// A modem that lost power or hung says nothing, and its port stays open.
// It is watched while the loop waits; a failure is the modem off line.
Task<> watchModem(RunState& run) {
    if (!serialIsOpen()) co_return;
    watchModemLines(run);
    if (!deadlineReached(run.control.modemCheckAt) || modemInputWaiting()) co_return;
    try {
        // A RING read meanwhile is a call: the wait ends for it.
        run.loop.ringsHeard += co_await checkModemAlive(run.modem);
    } catch (const RunFailure& failure) {
        throw ModemOffLine(failure.what());
    }
    run.control.modemCheckAt = deadlineAfter(modemCheckInterval);
}

Deadline nextWake(RunState& run) {
    Deadline wake = nextMinuteChange();
    if (!serialIsOpen()) return earlier(wake, run.control.portRetryAt);
    return earlier(wake, run.control.modemCheckAt);
}

void runSchedulerTick(RunState& run) {
    if (schedulerTick(run.scheduler, run.loop, run.status).settingsChanged)
        noteProblem(run.status, saveSettings(config, run.storage));
}

}  // namespace

Task<LoopEntry> startMonitoring(RunState& run, bool afterOffLine) {
    std::string failureNote;
    co_await sendInitString(run.modem, afterOffLine, failureNote);
    // A screen opened meanwhile brings the main screen back when it closes.
    if (!run.control.screenOpen) {
        screenSetWindow(1, 25);
        useColours(colours::menuBar);
        drawMainScreen(run.panel);
    }
    run.loop.callNumber = 0;
    run.loop.newCallWhileWaiting = false;
    if (!failureNote.empty()) noteOnPanel(run.status, failureNote);
    co_return LoopEntry::returnToWaiting;
}

Task<LoopEntry> returnToWaiting(RunState& run) {
    if (run.modem.offLineNoticeShown) announceEvent(run, Event{EventKind::onLine});
    run.modem.offLineNoticeShown = false;
    run.dial.retriesLeft = config.giveUpRetries;
    // A dial-all group always begins at its first number: a notification cut
    // short (a held call, a pick-up, the off-line recovery) may have left it
    // part-way through. Only a rotation carries its place over.
    if (config.dialInRotation != GroupMode::on) run.dial.numberIndex = 0;
    // An F5 pressed during a real call's handling brings its simulated call now.
    if (run.loop.simulatedCall) run.loop.simulating = false;
    run.loop.simulatedCall = false;
    run.loop.interrupted.active = false;
    run.loop.reportedCall = 0;
    // A RING read at the last hang-up or in the start-up check is the first of a call, which the wait takes in.
    run.loop.ringsHeard += std::exchange(run.dial.ringsAfterHangUp, 0);
    run.loop.totalRings = 0;
    run.loop.callNumberIndent = run.loop.callNumber > 8 ? 4 : 5;
    run.loop.queuedCalls = run.loop.queuedCalls > 0 ? run.loop.queuedCalls - 1 : 0;
    run.loop.clockText = currentClockText();
    panelBegin(run.status, waitingLine(run));
    run.scheduler.reminderInProgress = 0;
    run.scheduler.reminderLabel = "Reminder";
    run.scheduler.reminderMinute.clear();
    if (run.scheduler.noticeAfterCall != 0) {
        run.scheduler.reminderInProgress = std::exchange(run.scheduler.noticeAfterCall, 0);
        run.scheduler.reminderLabel = run.scheduler.noticeAfterCallLabel;
        run.scheduler.reminderMinute = run.scheduler.noticeAfterCallMinute;
        panelMarkNotice(run.status, run.scheduler.reminderLabel);
    }
    if (!cutCallCounting(run)) {
        discardPendingModemInput();
        run.modem.callerId = {};
        run.modem.callerIdCounted = false;
    }
    run.control.modemCheckAt = deadlineAfter(modemCheckInterval);
    run.control.modemLinesSeenUp = false;
    LoopEntry resumed = resumeCutCall(run);
    if (resumed != LoopEntry::keepWaiting) co_return resumed;
    co_return co_await keepWaiting(run);
}

Task<LoopEntry> keepWaiting(RunState& run) {
    for (;;) {
        bool ends = co_await waitingEnds(run);
        if (ends) break;
        runSchedulerTick(run);
        bool checkedAfresh = co_await applySetupChange(run);
        if (checkedAfresh) co_return LoopEntry::startMonitoring;
        ends = co_await waitingEnds(run);
        if (ends) break;
        if (reopenVanishedPort(run)) {
            // Monitoring starts afresh with a line of its own.
            panelDrop(run.status);
            co_return LoopEntry::startMonitoring;
        }
        co_await watchModem(run);
        ends = co_await waitingEnds(run);
        if (ends) break;
        tellTraceFailure(run);
        co_await nextPass(nextWake(run));
    }
    co_return run.scheduler.reminderInProgress > 0 ? LoopEntry::startNotice : LoopEntry::newCall;
}
