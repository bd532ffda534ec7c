// Incoming calls: their rings one at a time, each when it falls (so that a
// dial begun meanwhile keeps it from being heard), the caller-ID block at its
// moment, and the record status shows.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "tools/sim_server.h"

namespace {

// Plays incoming calls against the simulator's clock. startIncomingCall queues a call and keeps a
// record of it; runDueCalls then sends whatever has fallen due and drops calls with nothing left,
// and nextCallMoment gives the time by which it has to run again. Call and record are separate and
// joined by an id, since the record stays for status after the call is over.
constexpr size_t recordsKept = 100;

// Speed divides: at speed 10 a ring interval of 6 seconds lasts 0.6.
double scaledSeconds(const SimServer& server, double seconds) { return seconds / server.options.speed; }

IncomingRecord* recordOf(SimServer& server, unsigned long id) {
    // Searched from the newest, where a running call's record normally is. The result is null once
    // the record has been trimmed, and the pointer holds only until the list next changes.
    auto found = std::find_if(server.incomingRecords.rbegin(), server.incomingRecords.rend(),
                              [id](const IncomingRecord& record) { return record.id == id; });
    return found == server.incomingRecords.rend() ? nullptr : &*found;
}

void reportDueCallerId(SimServer& server, IncomingCall& call, double now) {
    if (!call.callerId || now < call.callerIdAt) return;
    // reportCallerId asks the same question for the same moment, so the record and what the host
    // receives agree.
    std::optional<std::string> withheld = hayes::callerIdWithheld(server.modem, now);
    if (IncomingRecord* record = recordOf(server, call.record))
        record->callerIdOutcome = withheld ? "not reported, " + *withheld : "reported";
    scheduleEvents(server, hayes::reportCallerId(server.modem, now, *call.callerId));
    // Marks the block as dealt with, sent or not; otherwise it would go out on each pass and the
    // call would never be dropped.
    call.callerId.reset();
}

void ringDueRing(SimServer& server, IncomingCall& call, double now) {
    if (call.ringsLeft == 0 || now < call.nextRingAt) return;
    // One ring at a time, so the line is tested when the ring falls. A ring that is not heard
    // still uses up its turn.
    scheduleEvents(server, hayes::ring(server.modem, now, 1, 0));
    --call.ringsLeft;
    // Counted from now, not from the planned moment, so a late pass shifts the remaining rings
    // instead of bunching them.
    call.nextRingAt = now + scaledSeconds(server, server.options.ringInterval);
}

void keepRecord(SimServer& server, IncomingRecord record) {
    server.incomingRecords.push_back(std::move(record));
    std::vector<IncomingRecord>& records = server.incomingRecords;
    // Trims in batches: the 201st record removes the oldest 101 and leaves 100, so most additions
    // move nothing.
    if (records.size() > 2 * recordsKept) records.erase(records.begin(), records.end() - recordsKept);
}

}  // namespace

std::string ringsText(int rings) { return std::to_string(rings) + (rings == 1 ? " ring" : " rings"); }

std::string wallClockText(const SimServer& server, double moment, const char* format) {
    std::time_t when = static_cast<std::time_t>(server.startWallClock + moment);
    std::tm local{};
    localtime_r(&when, &local);
    // A format must yield at most 31 characters and the terminator; "%H:%M:%S" needs 8.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string callerText(const hayes::CallerIdReport& report) {
    return report.number + (report.name.empty() ? "" : " \"" + report.name + "\"");
}

void startIncomingCall(SimServer& server, int rings, std::optional<hayes::CallerIdReport> callerId) {
    double now = simNow();
    IncomingCall call{rings, now, std::nullopt, now, ++server.incomingCount};
    std::string logged = "incoming call: " + ringsText(rings);
    if (callerId) {
        // The date and time are those of the call, replacing whatever the report held.
        callerId->date = wallClockText(server, now, "%m%d");
        callerId->time = wallClockText(server, now, "%H%M");
        hayes::CallerIdMoments moments = hayes::callerIdMoments(callerId->place, server.options.ringInterval);
        call.callerIdAt = now + scaledSeconds(server, moments.block);
        call.nextRingAt = now + scaledSeconds(server, moments.firstRing);
        call.callerId = callerId;
        logged += ", caller ID " + printable(callerText(*callerId));
    }
    logEvent(server.log, logged);
    // The empty outcome is what status shows as "to come".
    keepRecord(server, {call.record, now, rings, callerId, ""});
    server.incoming.push_back(std::move(call));
}

void runDueCalls(SimServer& server, double now) {
    if (server.nextCallAt >= 0 && now >= server.nextCallAt) {
        startIncomingCall(server, server.options.rings);
        // Without a repeat interval the planned call happens once, and -1 switches the plan off.
        server.nextCallAt = server.options.callEvery > 0 ? now + scaledSeconds(server, server.options.callEvery) : -1;
    }
    for (IncomingCall& call : server.incoming) {
        reportDueCallerId(server, call, now);
        ringDueRing(server, call, now);
    }
    // Done after the loop, which erasing would upset. A call stays while either a ring or its
    // block is still to come.
    std::erase_if(server.incoming, [](const IncomingCall& call) { return call.ringsLeft == 0 && !call.callerId; });
}

double nextCallMoment(const SimServer& server) {
    // Infinity is returned when nothing is planned.
    double next = server.nextCallAt >= 0 ? server.nextCallAt : INFINITY;
    for (const IncomingCall& call : server.incoming) {
        if (call.ringsLeft > 0) next = std::min(next, call.nextRingAt);
        if (call.callerId) next = std::min(next, call.callerIdAt);
    }
    return next;
}
