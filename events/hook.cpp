// The event hook's runs. Starting a program is quick (fork and exec), and
// its end comes back through the wait primitive, so an announce costs the
// loop nothing however long the hook takes. Each kind of trouble is noted on
// the panel once per run: a hook that cannot be started, one that ran over
// its time, and events dropped from a full queue (once until it drains).
#include "events/hook.h"

#include "core/config.h"
#include "core/status_text.h"
#include "platform/clock.h"
#include "platform/process.h"

namespace {

bool isNotification(EventKind kind) {
    return kind == EventKind::notified || kind == EventKind::gaveUp || kind == EventKind::reminder ||
           kind == EventKind::powerFail;
}

// Cuts blanks at both ends and keeps those inside; text of blanks only becomes empty.
std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An event whose start fails is not put back in the queue. Once the failure has been noted, later
// failures stay silent, even after a successful start in between.
void startRun(HookState& hook, StatusText& status, const Event& event) {
    ProcessStart started = processStart(hook.program, eventEnvironment(event), hookTimeLimit);
    if (started.id > 0 || hook.startFailureNoted) return;
    hook.startFailureNoted = true;
    noteOnPanel(status, "Hook " + hook.program + " cannot be started: " + started.problem);
}

// Loops instead of starting just one, because a failed start takes no slot: the next waiting event
// is then tried at once, not left until some other run ends.
void startQueued(HookState& hook, StatusText& status) {
    while (!hook.queue.empty() && processRunning() < hookMaxRunning) {
        Event next = std::move(hook.queue.front());
        hook.queue.pop_front();
        startRun(hook, status, next);
    }
    // An empty queue closes the busy spell, so a drop in the next one is told again.
    if (hook.queue.empty()) hook.dropNoted = false;
}

void runEnded(HookState& hook, StatusText& status, bool timedOut) {
    if (timedOut && !hook.overTimeNoted) {
        hook.overTimeNoted = true;
        noteOnPanel(status, "Hook " + hook.program + " ran over " + std::to_string(static_cast<int>(hookTimeLimit)) +
                                " s and was ended");
    }
    // An end frees a slot whether the run finished or was timed out, and this is what moves
    // waiting events on.
    startQueued(hook, status);
}

}  // namespace

void hookSetProgram(HookState& hook, StatusText& status, const std::string& program) {
    hook.program = program;
    if (program.empty()) {
        processEndAttach({});
        return;
    }
    // The callback keeps references to both hook and status, so they must stay alive until an
    // empty program or hookEndRuns detaches it.
    processEndAttach([&hook, &status](int, bool timedOut) { runEnded(hook, status, timedOut); });
}

void hookEndRuns(HookState& hook) {
    // The order matters: with the queue still filled and the callback attached, each run ended
    // here could start a waiting event.
    hook.queue.clear();
    processEndAttach({});
    processEndAll(hookEndGrace);
}

std::string eventName(EventKind kind) {
    switch (kind) {
        case EventKind::call: return "call";
        case EventKind::notified: return "notified";
        case EventKind::gaveUp: return "gave-up";
        case EventKind::reminder: return "reminder";
        case EventKind::powerFail: return "power-fail";
        case EventKind::offLine: return "off-line";
        case EventKind::onLine: return "on-line";
    }
    return "unknown";
}

std::vector<std::string> eventEnvironment(const Event& event) {
    std::vector<std::string> entries{"TELVORA_EVENT=" + eventName(event.kind), "TELVORA_TIME=" + event.time};
    // The call facts depend on callNumber being above 0, which notificationEnded leaves at 0 for a
    // notice. A reminder thus gets a result and a number dialled, but no call, rings or caller.
    bool notification = isNotification(event.kind);
    // A notice tells of no call.
    if (event.kind == EventKind::call || (notification && event.callNumber > 0)) {
        entries.push_back("TELVORA_CALL=" + std::to_string(event.callNumber));
        entries.push_back("TELVORA_RINGS=" + std::to_string(event.rings));
        // Cleaned as they were read: printable ASCII only, so nothing can split a value.
        entries.push_back("TELVORA_CALLER_NUMBER=" + event.caller.number);
        entries.push_back("TELVORA_CALLER_NAME=" + event.caller.name);
    }
    if (notification) {
        entries.push_back("TELVORA_RESULT=" + event.result);
        entries.push_back("TELVORA_NUMBER=" + event.number);
    }
    return entries;
}

// Giving up is tested first, so a reminder that was given up is reported as gaveUp and not as a
// reminder.
Event notificationEnded(const NotificationEnd& end) {
    int reminderEntry = end.reminderEntry;
    Event event{EventKind::notified};
    if (end.givenUp)
        event.kind = EventKind::gaveUp;
    else if (reminderEntry == powerFailEntry)
        event.kind = EventKind::powerFail;
    else if (reminderEntry > 0)
        event.kind = EventKind::reminder;
    event.result = trimmed(end.result);
    if (reminderEntry == 0) {
        event.callNumber = end.callNumber;
        event.rings = end.totalRings;
        event.caller = end.caller;
    }
    return event;
}

void announceDialled(HookState& hook, const std::string& number) { hook.lastDialled = number; }

Event announce(HookState& hook, StatusText& status, Event event) {
    // Five characters keep the hours and minutes, so 14:05:33 becomes 14:05. A call that brings
    // the time of its first ring keeps that.
    if (event.time.empty()) event.time = clockSystemTime().substr(0, 5);
    if (event.date.empty()) event.date = clockSystemDate();
    // Done before the test for a program, so that other listeners get the number even without a
    // hook. Clearing it keeps one notification's number out of the next one's event.
    if (isNotification(event.kind)) {
        if (event.number.empty()) event.number = hook.lastDialled;
        hook.lastDialled.clear();
    }
    if (hook.program.empty()) return event;
    // A free slot is not enough: while older events wait, a new one must queue behind them or it
    // would overtake them.
    if (processRunning() < hookMaxRunning && hook.queue.empty()) {
        startRun(hook, status, event);
        return event;
    }
    // Added first and trimmed afterwards, so the newest event is kept: with 16 waiting, the 17th
    // goes in and the front one is dropped.
    hook.queue.push_back(event);
    if (hook.queue.size() <= hookQueueLength) return event;
    hook.queue.pop_front();
    if (hook.dropNoted) return event;
    hook.dropNoted = true;
    noteOnPanel(status, "Hook busy: the oldest waiting event was dropped");
    return event;
}
