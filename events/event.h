#pragma once
// What the call monitor loop announces as it happens: a call counted, a
// notification ended, a notice sent, the modem off line and back. The loop
// announces and goes on; whoever listens (the event hook, the broker) must
// not hold it up.
#include <string>

#include "core/loop_state.h"

enum class EventKind { call, notified, gaveUp, reminder, powerFail, offLine, onLine };

struct Event {
    EventKind kind = EventKind::call;
    int callNumber = 0;    ///< call: its number; a notification: the last call it tells of
    std::string time{};    ///< call: the time of its first ring (HH:MM); otherwise now
    int rings = 0;         ///< call: its rings; a notification: the rings it tells of
    std::string result{};  ///< a notification's result text, trimmed
    std::string number{};  ///< a notification's number dialled
    std::string date{};    ///< MM-DD-YYYY of the announcement
    Caller caller{};       ///< who made the call (a notification: the last call it tells of)
};

/// What ended: the notification's result and, for a call's, its facts.
struct NotificationEnd {
    bool givenUp = false;
    std::string result;
    int reminderEntry = 0;  ///< the notice that was sent (1-5 a reminder, 6 the power failure); 0: calls
    int callNumber = 0;
    int totalRings = 0;
    Caller caller;
};

/// The event for the end of the notification in progress: gave-up when it
/// was given up, else reminder or power-fail for a notice, else notified
/// with the calls it told of.
Event notificationEnded(const NotificationEnd& end);

struct HookState;
struct StatusText;

/// Tells the event hook of the event (a trouble of its is told on status);
/// returns the event as told, its time, date and number dialled filled in,
/// for the other listeners.
Event announce(HookState& hook, StatusText& status, Event event);
/// The number of the latest dial-out attempt, for the notification's event.
void announceDialled(HookState& hook, const std::string& number);
