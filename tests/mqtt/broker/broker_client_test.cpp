// The broker client against a real mosquitto on the real wait primitive: a
// broker of the test's own on a free port, the client served by waitPass as
// in the program, a subscriber that writes what it gets to a file.
#include "mqtt/broker_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/status_text.h"
#include "platform/wait.h"
#include "tests/support/mosquitto_broker.h"
#include "tests/support/shown_status.h"
#include "tests/support/test_directory.h"

namespace {

using broker_test::BrokerOptions;
using broker_test::MosquittoBroker;
using broker_test::Subscriber;

// An upper limit for a slow machine, not a delay: a wait ends as soon as its condition holds.
constexpr double stepSeconds = 45;

/// Runs the wait, which serves the client, until the condition holds.
bool serveUntil(const std::function<bool()>& condition, double seconds = stepSeconds) {
    Deadline end = deadlineAfter(seconds);
    // The condition is tested before the deadline, so a result that comes in during the last pass
    // still counts.
    while (!condition()) {
        if (deadlineReached(end)) return false;
        // Some conditions depend on the subscriber's file or the broker's retained messages, which
        // need not wake the wait. Each pass is therefore limited to 50 milliseconds, and never
        // reaches beyond the end.
        waitPass(earlier(end, deadlineAfter(0.05)));
    }
    return true;
}

/// What the panel was told, each note once as it was noted.
std::string panelNotes() {
    std::string notes;
    for (const std::string& line : shownStatus().lines) notes += line + "\n";
    return notes;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The last digit of the call number becomes the last digit of the time, so call 1 is at 09:11. The
// date is month first, and the published form turns it into 2026-12-25.
Event callOf(int number, int rings) {
    return Event{EventKind::call, number, "09:1" + std::to_string(number % 10), rings, "", "", "12-25-2026"};
}

class BrokerClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = broker_test::brokerMissing();
        // Skipping returns from the set-up and keeps the test body from running, so a machine
        // without the broker reports a skip, not a failure.
        if (!missing.empty()) GTEST_SKIP() << missing;
        // The panel is shared by the tests, and several count its notes, so it has to start empty.
        statusClear(shownStatus());
    }
    void TearDown() override {
        // The broker may not exist yet if a test failed early, hence the check before its log is
        // read.
        if (HasFailure() && broker) std::cout << "The broker's log:\n" << broker->log();
    }

    void startBroker(BrokerOptions options = {}) {
        broker.emplace(directory.path(), options);
        std::string problem = broker->start();
        // A fatal assertion leaves only this function. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops too.
        ASSERT_TRUE(problem.empty()) << problem;
    }
    // Needs a broker that has been created, since the port is taken from it.
    BrokerSettings settingsFor(const std::string& user = "", const std::string& password = "") const {
        BrokerSettings settings;
        settings.url.host = "127.0.0.1";
        settings.url.port = broker->port();
        settings.url.user = user;
        settings.password = password;
        return settings;
    }
    std::string file(const std::string& name) const { return directory.path() + "/" + name; }

    // Declared before the broker so that it is destroyed after it: the broker works in this
    // directory.
    TestDirectory directory{"telvora-broker-test"};
    std::optional<MosquittoBroker> broker;
};

TEST_F(BrokerClientTest, AConnectedLineSaysOnlineAndPublishesItsStateDiscoveryAndEventsInOrder) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    Subscriber subscriber(*broker, file("sub.txt"), {"telvora/#"});
    // Events are not retained, so the subscriber has to be listening before the client publishes
    // the first one.
    ASSERT_TRUE(subscriber.ready());
    BrokerClient client(settingsFor(), "line1", "1.13E", shownStatus());
    // Published before there is a connection. The client keeps the state and sends it once
    // connected, which is why waiting heads the list of states below.
    client.publishState(LineState::waiting);
    int passes = 0;
    // The first half is true at every test and serves only to count the passes.
    ASSERT_TRUE(serveUntil([&] { return ++passes > 0 && client.connected(); })) << panelNotes();
    EXPECT_LT(passes, 20) << "the connection is made in a few wakes, not by spinning";
    client.publishState(LineState::countingRings);
    client.publishEvent(callOf(1, 3));
    client.publishState(LineState::waitingToDial);
    client.publishEvent(Event{EventKind::notified, 1, "09:12", 3, "Call Sent Successfully", "5551234", "12-25-2026"});

    // The last state is published before the second event, so once both events have arrived the
    // states are expected in the file as well and need no wait of their own.
    ASSERT_TRUE(serveUntil([&] { return subscriber.payloadsOf("telvora/line1/event").size() >= 2; }));
    std::vector<std::string> events = subscriber.payloadsOf("telvora/line1/event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0],
              R"({"call":1,"date":"2026-12-25","event":"call","line":"line1","rings":3,"seq":1,"time":"09:11"})");
    EXPECT_NE(events[1].find(R"("event":"notified")"), std::string::npos) << events[1];
    EXPECT_NE(events[1].find(R"("seq":2)"), std::string::npos) << events[1];
    EXPECT_EQ(subscriber.payloadsOf("telvora/line1/state"),
              (std::vector<std::string>{"waiting", "counting-rings", "waiting-to-dial"}));
    EXPECT_EQ(broker->retained("telvora/line1/availability"), "online");
    EXPECT_EQ(broker->retained("telvora/line1/state"), "waiting-to-dial");
    // The call topic keeps the latest event of kind call. The later notified event goes out on the
    // event topic and leaves this one alone.
    EXPECT_EQ(broker->retained("telvora/line1/call"), events[0]);
    std::string config = broker->retained("homeassistant/sensor/telvora_line1/state/config");
    EXPECT_NE(config.find(R"("state_topic":"telvora/line1/state")"), std::string::npos) << config;
    EXPECT_TRUE(serveUntil([&] { return client.eventsWaiting() == 0; })) << "the broker acknowledges both";
    EXPECT_EQ(panelNotes(), "") << "no notice while the broker is there";
}

// The broker keeps the durable subscriber's session over its restart, so
// what it got is all that the client published, each once.
TEST_F(BrokerClientTest, EventsMadeWhileTheBrokerIsAwayArriveInOrderOnceWhenItIsBack) {
    ASSERT_NO_FATAL_FAILURE(startBroker({true, "", ""}));
    std::optional<Subscriber> subscriber;
    subscriber.emplace(*broker, file("sub.txt"), std::vector<std::string>{"telvora/+/event"}, "durable-sub");
    ASSERT_TRUE(subscriber->ready());
    BrokerClient client(settingsFor(), "line1", "1.13E", shownStatus());
    ASSERT_TRUE(serveUntil([&] { return client.connected(); }));
    client.publishEvent(callOf(1, 2));
    ASSERT_TRUE(serveUntil([&] { return client.eventsWaiting() == 0; }));

    broker->stop();
    // The client must have noticed the loss before more events are made; otherwise the first of
    // them could still be sent over the old connection. Calls 2 to 6 then make the five that wait.
    ASSERT_TRUE(serveUntil([&] { return !client.connected(); }));
    for (int call = 2; call <= 6; ++call) client.publishEvent(callOf(call, call));
    EXPECT_EQ(client.eventsWaiting(), 5u);
    ASSERT_TRUE(serveUntil([&] { return occurrences(panelNotes(), "unreachable") == 1; })) << panelNotes();
    ASSERT_TRUE(broker->start().empty());
    // Longer than the usual limit, because the attempts grow further apart while the broker is
    // away.
    ASSERT_TRUE(serveUntil([&] { return client.connected() && client.eventsWaiting() == 0; }, 60)) << panelNotes();
    ASSERT_TRUE(serveUntil([&] { return subscriber->payloadsOf("telvora/line1/event").size() >= 6; }));
    serveUntil([] { return false; }, 1);  // room for a duplicate to show

    std::vector<std::string> events = subscriber->payloadsOf("telvora/line1/event");
    ASSERT_EQ(events.size(), 6u);
    // Call 1 is at index 0, and so on to call 6 at index 5. The comma after the number makes the
    // match cover the whole value.
    for (int call = 1; call <= 6; ++call)
        EXPECT_NE(events[call - 1].find("\"call\":" + std::to_string(call) + ","), std::string::npos)
            << events[call - 1];
    std::string notes = panelNotes();
    EXPECT_EQ(occurrences(notes, "unreachable"), 1) << notes;
    EXPECT_EQ(occurrences(notes, "connected again"), 1) << notes;
}

TEST_F(BrokerClientTest, AWrongPasswordIsOneNoticeAndTheEventsWait) {
    ASSERT_NO_FATAL_FAILURE(startBroker({false, "telvora", "right"}));
    BrokerClient client(settingsFor("telvora", "wrong"), "line1", "1.13E", shownStatus());
    // Made before any connection exists, so it must still be waiting after the refusals, neither
    // sent nor discarded.
    client.publishEvent(callOf(1, 1));
    ASSERT_TRUE(serveUntil([] {
        return panelNotes().find("refused the connection: not authorised") != std::string::npos;
    })) << panelNotes();
    serveUntil([] { return false; }, 4);  // further attempts, refused too
    EXPECT_FALSE(client.connected());
    // Counting the notes that carry MQTT, not just the refusal, also catches a second notice with
    // different wording.
    EXPECT_EQ(occurrences(panelNotes(), "MQTT"), 1) << panelNotes();
    EXPECT_EQ(client.eventsWaiting(), 1u);
    EXPECT_EQ(panelNotes().find("wrong"), std::string::npos) << "the password is never shown";
}

TEST_F(BrokerClientTest, TheWillSaysOfflineWhenTheConnectionDiesAndTheEndSaysItToo) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    {
        BrokerClient client(settingsFor(), "dies", "1.13E", shownStatus());
        ASSERT_TRUE(serveUntil([&] { return client.connected(); }));
        // Online has to be seen first. It shows that the offline below replaces it, and so comes
        // from the will the broker publishes when a connection closes without a DISCONNECT.
        ASSERT_TRUE(serveUntil([&] { return broker->retained("telvora/dies/availability") == "online"; }));
    }  // gone without a word, as a killed Telvora
    ASSERT_TRUE(serveUntil([&] { return broker->retained("telvora/dies/availability") == "offline"; }));

    BrokerClient client(settingsFor(), "ends", "1.13E", shownStatus());
    ASSERT_TRUE(serveUntil([&] { return client.connected(); }));
    // Here the client takes its leave itself. The retained value is the same offline as before, so
    // the broker's log is what tells the two endings apart.
    client.end();
    ASSERT_TRUE(serveUntil([&] { return broker->retained("telvora/ends/availability") == "offline"; }));
    EXPECT_NE(broker->log().find("Received DISCONNECT from telvora-ends"), std::string::npos)
        << "a clean disconnect, everything before it sent";
}

// Nothing listens: each attempt fails at once, the attempts are spaced out,
// and the wait sleeps between them instead of spinning.
TEST_F(BrokerClientTest, AnUnreachableBrokerIsTriedAgainLessAndLessOften) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    // The settings are taken while the broker runs, to get its port; stopping it afterwards leaves
    // an address where nothing answers.
    BrokerSettings settings = settingsFor();
    broker->stop();
    BrokerClient client(settings, "line1", "1.13E", shownStatus());
    int passes = 0;
    // The condition never holds, so the client is served for the full 4 seconds. Passes of 50
    // milliseconds come to about 80, and the limit of 200 leaves room for wakes by the client's
    // own attempts.
    serveUntil([&] { return ++passes < 0; }, 4);
    EXPECT_LT(passes, 200) << "the wait slept between attempts";
    EXPECT_EQ(occurrences(panelNotes(), "unreachable"), 1) << panelNotes();
    EXPECT_FALSE(client.connected());

    // More events than the outbox holds: the count stays at outboxLimit, with older events giving
    // way to newer ones.
    for (int call = 1; call <= 1005; ++call) client.publishEvent(callOf(call, 1));
    EXPECT_EQ(client.eventsWaiting(), outboxLimit);
    EXPECT_EQ(occurrences(panelNotes(), "the oldest waiting event was dropped"), 1) << "once, not for each";
}

}  // namespace
