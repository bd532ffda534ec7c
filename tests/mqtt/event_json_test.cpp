#include "mqtt/event_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

Event made(EventKind kind, int call, int rings, std::string result = "", std::string number = "") {
    Event event{kind, call, "14:03", rings, std::move(result), std::move(number), "12-25-2026"};
    return event;
}

}  // namespace

// Each kind carries the hook's facts that apply to it, and no others.
TEST(EventJson, EachKindCarriesItsFacts) {
    Event call = made(EventKind::call, 4, 3);
    call.caller.number = "5551234";
    call.caller.name = "Ann";
    struct Case {
        Event event;
        const char* json;
    };
    // clang-format off
    for (const Case& c : {
        Case{call, R"({"call":4,"caller":{"name":"Ann","number":"5551234"},"date":"2026-12-25","event":"call","line":"ttyS1","rings":3,"seq":7,"time":"14:03"})"},
        Case{made(EventKind::call, 1, 2), R"({"call":1,"date":"2026-12-25","event":"call","line":"ttyS1","rings":2,"seq":7,"time":"14:03"})"},
        Case{made(EventKind::notified, 4, 5, "Call Sent Successfully", "5551234"), R"({"call":4,"date":"2026-12-25","event":"notified","line":"ttyS1","number":"5551234","result":"Call Sent Successfully","rings":5,"seq":7,"time":"14:03"})"},
        Case{made(EventKind::gaveUp, 2, 1, "Busy", "5551234"), R"({"call":2,"date":"2026-12-25","event":"gave-up","line":"ttyS1","number":"5551234","result":"Busy","rings":1,"seq":7,"time":"14:03"})"},
        Case{made(EventKind::reminder, 0, 0, "Call Sent Successfully", "555"), R"({"date":"2026-12-25","event":"reminder","line":"ttyS1","number":"555","result":"Call Sent Successfully","seq":7,"time":"14:03"})"},
        Case{made(EventKind::powerFail, 0, 0, "No Answer", "555"), R"({"date":"2026-12-25","event":"power-fail","line":"ttyS1","number":"555","result":"No Answer","seq":7,"time":"14:03"})"},
        Case{made(EventKind::offLine, 0, 0), R"({"date":"2026-12-25","event":"off-line","line":"ttyS1","seq":7,"time":"14:03"})"},
        Case{made(EventKind::onLine, 0, 0), R"({"date":"2026-12-25","event":"on-line","line":"ttyS1","seq":7,"time":"14:03"})"},
    }) {
        // clang-format on
        EXPECT_EQ(eventJson(c.event, "ttyS1", 7), c.json);
    }
}

// Quotes, backslashes, control characters and bytes that are no UTF-8 come
// back as they were, or replaced, inside one well-formed object.
TEST(EventJson, AHostileTextStaysInsideItsString) {
    Event call = made(EventKind::call, 1, 1);
    call.caller.name = "\",\"event\":\"forged\\\n\x01\x7f\xff\xfe}";
    call.caller.number = "</script>{{ x }}";
    std::string json = eventJson(call, "line", 1);
    nlohmann::json parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["event"], "call");
    EXPECT_EQ(parsed.size(), 8u) << json;
    std::string name = parsed["caller"]["name"];
    EXPECT_TRUE(name.starts_with("\",\"event\":\"forged\\\n\x01\x7f")) << json;
    EXPECT_EQ(parsed["caller"]["number"], "</script>{{ x }}");
    EXPECT_EQ(json.find('\n'), std::string::npos) << "one line a message";
}
