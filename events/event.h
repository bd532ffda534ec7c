#pragma once
// What the call monitor loop announces as it happens: a call counted, a
// notification ended, a notice sent, the modem off line and back. The loop
// announces and goes on; whoever listens (the event hook, the broker) must
// not hold it up.
#include <string>

enum class EventKind { call, notified, gaveUp, reminder, powerFail, offLine, onLine };

struct Event {
    EventKind kind = EventKind::call;
    int callNumber = 0;          ///< call: its number; a notification: the last call it tells of
    std::string time{};          ///< call: the time of its first ring (HH:MM); otherwise now
    int rings = 0;               ///< call: its rings; a notification: the rings it tells of
    std::string result{};        ///< a notification's result text, trimmed
    std::string number{};        ///< a notification's number dialled
    std::string date{};          ///< MM-DD-YYYY of the announcement
    std::string callerNumber{};  ///< call: the caller's number as the modem reported it, where known
    std::string callerName{};    ///< call: the caller's name, where known
};

/// The event for the end of the notification in progress: gave-up when it
/// was given up, else reminder or power-fail for a notice, else notified
/// with the calls it told of.
Event notificationEnded(bool givenUp, const std::string& result);

/// Tells the event hook of the event; returns the event as told, its time,
/// date and number dialled filled in, for the other listeners.
Event announce(Event event);
/// The number of the latest dial-out attempt, for the notification's event.
void announceDialled(const std::string& number);
