/*
 * Turns an event into one compact JSON object, adding fields by kind: a call gets its rings and
 * caller, a notification its result and number. A fact that does not apply is left out rather than
 * sent empty.
 */
#include "mqtt/event_json.h"

#include <nlohmann/json.hpp>

#include "events/hook.h"

namespace {

// These are the kinds that BrokerClient also retains on the last notification topic, where a
// sensor reads "result"; a kind added there but not here would lack that key.
bool isNotification(EventKind kind) {
    return kind == EventKind::notified || kind == EventKind::gaveUp || kind == EventKind::reminder ||
           kind == EventKind::powerFail;
}

// MM-DD-YYYY as the clock gives it, to the order JSON readers sort by.
std::string isoDate(const std::string& date) {
    // A text of another length goes out unchanged; substr(6, 4) would throw on one shorter than 6.
    if (date.size() != 10) return date;
    return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
}

void addCaller(nlohmann::json& object, const Event& event) {
    if (!event.caller.known()) return;
    nlohmann::json caller = nlohmann::json::object();
    if (!event.caller.number.empty()) caller["number"] = event.caller.number;
    if (!event.caller.name.empty()) caller["name"] = event.caller.name;
    object["caller"] = caller;
}

}  // namespace

std::string eventJson(const Event& event, const std::string& lineId, long sequence) {
    nlohmann::json object;
    object["event"] = eventName(event.kind);
    object["line"] = lineId;
    object["seq"] = sequence;
    object["date"] = isoDate(event.date);
    object["time"] = event.time;
    bool notification = isNotification(event.kind);
    // A notice tells of no call.
    if (event.kind == EventKind::call || (notification && event.callNumber > 0)) {
        object["call"] = event.callNumber;
        object["rings"] = event.rings;
    }
    if (event.kind == EventKind::call) addCaller(object, event);
    if (notification) {
        object["result"] = event.result;
        object["number"] = event.number;
    }
    // With the replace handler bad UTF-8 becomes a replacement character; the default handler
    // would throw.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
