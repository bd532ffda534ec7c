// Telvora with MQTT= against a real mosquitto of the test's own: the events
// and retained state of a paged call, the discovery configs, the will when
// Telvora is killed, the broker stopped while calls ring in, a wrong
// password, two lines to one broker, and the refusals of bad words.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "tests/e2e/telvora_e2e.h"
#include "tests/support/mosquitto_broker.h"

namespace e2e {
namespace {

using broker_test::BrokerOptions;
using broker_test::MosquittoBroker;
using broker_test::Subscriber;

// Gives an empty name when the process has gone. The kernel cuts this name to 15 characters, which
// "telvora" fits.
std::string commandOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

/// The events' JSON objects in the order they came.
std::vector<nlohmann::json> eventsOf(const Subscriber& subscriber, const std::string& lineId) {
    // Parsing is told not to throw, so a payload that is not JSON becomes a discarded value in its
    // place and does not break off the reading.
    std::vector<nlohmann::json> events;
    for (const std::string& payload : subscriber.payloadsOf("telvora/" + lineId + "/event"))
        events.push_back(nlohmann::json::parse(payload, nullptr, false));
    return events;
}

/// event:call for each, "notified:1" and so on.
std::vector<std::string> kindsAndCalls(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> result;
    // A missing field shows as "?" or 0, so an event that belongs to no call reads like
    // "off-line:0".
    for (const nlohmann::json& event : events)
        result.push_back(event.value("event", "?") + ":" + std::to_string(event.value("call", 0)));
    return result;
}

// Adds a broker and a subscriber to the terminal and simulator of the base fixture. A test starts
// the broker first, because the URL needs its port, then subscribes if it wants the whole history,
// and starts Telvora last.
class MqttE2e : public TelvoraE2e {
protected:
    // On a machine without the broker, the skip returns before anything is set up and the test
    // body is not run. TearDown still runs, with the broker empty.
    void SetUp() override {
        std::string missing = broker_test::brokerMissing();
        if (!missing.empty()) GTEST_SKIP() << missing;
        TelvoraE2e::SetUp();
        // Holds the broker's files. The refusal test also names it as a password file, to have one
        // that is a directory.
        fs::create_directory(beside("broker"));
    }
    void TearDown() override {
        TelvoraE2e::TearDown();
        // The log is printed just for a failed test, and while the broker object still exists,
        // since members outlive TearDown.
        if (HasFailure() && broker) std::cout << "The broker's log:\n" << broker->log();
    }

    // An ASSERT leaves only this function, not the test that called it. Callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE, or they would go on without a broker.
    void startBroker(BrokerOptions options = {}) {
        broker.emplace(beside("broker").string(), options);
        std::string problem = broker->start();
        ASSERT_TRUE(problem.empty()) << problem;
    }
    std::string brokerUrl(const std::string& user = "") const {
        return "MQTT=mqtt://" + (user.empty() ? "" : user + "@") + "127.0.0.1:" + std::to_string(broker->port());
    }
    /// Telvora on the simulator with the words, waiting for its first call.
    void startLine(std::vector<std::string> words, std::vector<std::string> environment = {}) {
        startSimulator();
        Launch launch;
        // FAST goes in front of the test's own words. The vector is a copy, so the caller's list
        // stays as it was.
        words.insert(words.begin(), "FAST");
        launch.args = words;
        launch.environment = environment;
        startTelvora(launch);
        ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    }
    ::testing::AssertionResult retainedComes(const std::string& topic, const std::string& payload) {
        auto start = Clock::now();
        std::string now;
        // Asks the broker afresh about every 100 ms, as a state may pass through other values
        // before the one wanted. The last value seen goes into the failure text.
        while (secondsSince(start) < stepSeconds) {
            now = broker->retained(topic);
            if (now == payload) return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return ::testing::AssertionFailure() << topic << " holds \"" << now << "\", not \"" << payload << "\"";
    }
    // Telvora runs inside the terminal's pane and is no direct child of the test, so it is looked
    // up by name among the descendants of the pane's server. Gives -1 when it is not there.
    pid_t telvoraPid() const {
        for (pid_t pid : descendantsOf(pane.serverPid))
            if (commandOf(pid) == "telvora") return pid;
        return -1;
    }
    // The reference points into the fixture. A second call would replace the subscriber and leave
    // the earlier reference dangling.
    Subscriber& subscribe(std::vector<std::string> filters, const std::string& durableId = "") {
        subscriber.emplace(*broker, beside("subscriber.txt").string(), std::move(filters), durableId);
        // EXPECT, because an ASSERT cannot be used in a function that returns a value. The test
        // goes on after a failure here.
        EXPECT_TRUE(subscriber->ready()) << "the subscriber is there";
        return *subscriber;
    }

    // Declared before the subscriber, which is built on it: members are destroyed in reverse
    // order, so the subscriber goes first.
    std::optional<MosquittoBroker> broker;
    std::optional<Subscriber> subscriber;
};

TEST_F(MqttE2e, APagedCallsEventsStateAndDiscoveryReachTheBroker) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    // Subscribed before Telvora starts, so the first "waiting" is caught as well and the list of
    // states below is complete.
    Subscriber& events = subscribe({"telvora/#"});
    ASSERT_NO_FATAL_FAILURE(startLine({brokerUrl(), "MQTT_ID=desk"}));
    ASSERT_TRUE(retainedComes("telvora/desk/availability", "online"));
    ASSERT_TRUE(retainedComes("telvora/desk/state", "waiting"));
    tellModem("ring 3");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       3        Call Sent Successfully")));
    // The screen may be ahead of the broker, so the events are waited for separately.
    ASSERT_TRUE(events.waitFor("telvora/desk/event", 2));

    std::vector<nlohmann::json> told = eventsOf(events, "desk");
    // ASSERT, because told[0] and told[1] are read next and need both events to be there.
    ASSERT_EQ(kindsAndCalls(told), (std::vector<std::string>{"call:1", "notified:1"}));
    EXPECT_EQ(told[0]["rings"], 3);
    EXPECT_EQ(told[0]["line"], "desk");
    EXPECT_EQ(told[0]["seq"], 1);
    EXPECT_EQ(told[0]["date"].get<std::string>().size(), 10u);
    EXPECT_EQ(told[1]["result"], "Call Sent Successfully");
    EXPECT_EQ(told[1]["number"], "5551234");
    EXPECT_EQ(told[1]["seq"], 2);
    // The line goes back to waiting after the call is sent. Comparing the states sooner could miss
    // the last "waiting".
    ASSERT_TRUE(retainedComes("telvora/desk/state", "waiting"));
    EXPECT_EQ(events.payloadsOf("telvora/desk/state"),
              (std::vector<std::string>{"waiting", "counting-rings", "waiting-to-dial", "dialing", "waiting"}));
    EXPECT_EQ(nlohmann::json::parse(broker->retained("telvora/desk/notification"))["result"], "Call Sent Successfully");
    nlohmann::json config =
        nlohmann::json::parse(broker->retained("homeassistant/sensor/telvora_desk/last_call/config"));
    EXPECT_EQ(config["state_topic"], "telvora/desk/call");
    EXPECT_EQ(config["device"]["name"], "Telvora desk");

    press("F1");
    ASSERT_TRUE(screenShows("MQTT:"));
    EXPECT_TRUE(shows(screen(), "127.0.0.1:" + std::to_string(broker->port()) + " (connected)")) << shown(screen());
    press("Enter");
    ASSERT_TRUE(screenShows("Waiting"));
    EXPECT_FALSE(shows(screen(), "MQTT broker")) << "no notice while the broker is there";
}

TEST_F(MqttE2e, TheWillMarksTheLineOfflineWhenTelvoraIsKilled) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    ASSERT_NO_FATAL_FAILURE(startLine({brokerUrl()}));
    // The device path gives the id, with underscores for the slashes: /tmp/abc/modem becomes
    // "tmp_abc_modem". This counts on the test's directory lying directly under /tmp.
    std::string lineId = "tmp_" + beside("modem").parent_path().filename().string() + "_modem";
    ASSERT_TRUE(retainedComes("telvora/" + lineId + "/availability", "online")) << "the id comes from the device";
    pid_t telvora = telvoraPid();
    // Stops here on -1, which kill would take to mean every process the user may signal.
    ASSERT_GT(telvora, 0);
    // SIGKILL cannot be caught, so Telvora gets no chance to say goodbye. The "offline" below must
    // come from the broker, which publishes the will when the connection breaks.
    ASSERT_EQ(kill(telvora, SIGKILL), 0);
    EXPECT_TRUE(retainedComes("telvora/" + lineId + "/availability", "offline"));
}

// The subscriber's session lives in the broker over its restart (a durable
// session, on a persistent broker), so what it gets is what Telvora sent.
TEST_F(MqttE2e, EveryEventOfCallsWhileTheBrokerIsAwayArrivesOnceInOrder) {
    ASSERT_NO_FATAL_FAILURE(startBroker({true, "", ""}));
    // The plus sign stands for one topic level, here the line's id, so states and discovery stay
    // out. The name given makes the session durable.
    Subscriber& events = subscribe({"telvora/+/event"}, "durable");
    ASSERT_NO_FATAL_FAILURE(startLine({brokerUrl(), "MQTT_ID=away"}));
    ASSERT_TRUE(retainedComes("telvora/away/availability", "online"));
    tellModem("ring 1");
    ASSERT_TRUE(screenComes("call 1 sent", panelShows(1, "       1        Call Sent Successfully")));
    // Both events of call 1 are through before the broker stops, so what has to be kept for later
    // is exactly the events of calls 2 and 3.
    ASSERT_TRUE(events.waitFor("telvora/away/event", 2));

    broker->stop();
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("call 2 sent", panelShows(2, "       2        Call Sent Successfully")));
    tellModem("ring 3");
    ASSERT_TRUE(screenComes("call 3 sent", panelShows(3, "       3        Call Sent Successfully")));
    ASSERT_TRUE(screenShows("unreachable"));
    ASSERT_TRUE(broker->start().empty());
    // Given a longer limit of 60, since Telvora has to notice by itself that the broker is back.
    ASSERT_TRUE(screenShows("connected again", 60));
    ASSERT_TRUE(events.waitFor("telvora/away/event", 6));
    std::this_thread::sleep_for(std::chrono::seconds(2));  // room for a duplicate to show

    std::vector<nlohmann::json> told = eventsOf(events, "away");
    EXPECT_EQ(kindsAndCalls(told),
              (std::vector<std::string>{"call:1", "notified:1", "call:2", "notified:2", "call:3", "notified:3"}));
    // The six events must carry 1 to 6: a lost event would leave a gap, and a repeated one would
    // shift the rest.
    for (size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i]["seq"], static_cast<int>(i) + 1);
    Screen now = screen();
    int notices = 0;
    // Each comparison adds 0 or 1, so this counts the rows that hold the text.
    for (const std::string& row : now) notices += row.find("MQTT broker") != std::string::npos;
    EXPECT_EQ(notices, 2) << "unreachable once, back once:\n" << shown(now);
}

// A modem that says something else while rings are counted is off line:
// the state says so until the line waits again, and the cut call follows.
TEST_F(MqttE2e, TheModemOffLineIsAStateAndTwoEvents) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    Subscriber& events = subscribe({"telvora/#"});
    ASSERT_NO_FATAL_FAILURE(startLine({brokerUrl(), "MQTT_ID=cut"}));
    ASSERT_TRUE(retainedComes("telvora/cut/availability", "online"));
    tellModem("ring 1");
    // The call must be in its counting phase before the modem speaks, as the state expected before
    // "off-line" is "counting-rings".
    ASSERT_TRUE(screenComes("the call checking", panelShows(1, "    Checking")));
    tellModem("say 0");
    ASSERT_TRUE(screenShows("Modem off line??? - Reinitializing"));
    ASSERT_TRUE(events.waitFor("telvora/cut/event", 4));
    // The two events about the modem carry call 0 or none. The cut call follows as call 1, because
    // the count restarts.
    EXPECT_EQ(kindsAndCalls(eventsOf(events, "cut")),
              (std::vector<std::string>{"off-line:0", "on-line:0", "call:1", "notified:1"}));
    std::vector<std::string> states = events.payloadsOf("telvora/cut/state");
    // The payloads are in order of arrival, so the neighbours of this entry are the states just
    // before and just after.
    auto offLine = std::find(states.begin(), states.end(), "off-line");
    ASSERT_NE(offLine, states.end()) << ::testing::PrintToString(states);
    EXPECT_EQ(*(offLine - 1), "counting-rings");
    EXPECT_EQ(*(offLine + 1), "waiting") << "off line until the line waits again";
    EXPECT_TRUE(retainedComes("telvora/cut/state", "waiting"));
}

TEST_F(MqttE2e, AWrongPasswordIsANoticeAndCallsAreStillCountedAndPaged) {
    ASSERT_NO_FATAL_FAILURE(startBroker({false, "line", "right"}));
    fs::path secret = beside("password");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Telvora reads it.
    std::ofstream(secret) << "wrong\n";
    // With a wider mode Telvora would refuse the file and end, and the broker would never see the
    // password.
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(startLine({brokerUrl("line")}, {"TELVORA_MQTT_PASSWORD_FILE=" + secret.string()}));
    ASSERT_TRUE(screenShows("refused"));
    tellModem("ring 2");
    EXPECT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    EXPECT_FALSE(shows(screen(), "wrong")) << "the password is never shown";
    // The wildcard covers every topic below telvora, so one empty answer speaks for them all.
    EXPECT_EQ(broker->retained("telvora/#"), "") << "nothing got through";
}

/// A second line beside the test's: its own directory, simulator and pane.
struct SecondLine : TelvoraE2e {
    // The base class leaves this pure virtual, and an object can be made only once it has a body.
    // The test framework does not run this object, so the test must call SetUp and TearDown
    // itself. The using lines make the protected members reachable from outside.
    void TestBody() override {}
    using TelvoraE2e::home;
    using TelvoraE2e::screenComes;
    using TelvoraE2e::SetUp;
    using TelvoraE2e::startSimulator;
    using TelvoraE2e::startTelvora;
    using TelvoraE2e::TearDown;
    using TelvoraE2e::tellModem;
};

TEST_F(MqttE2e, TwoLinesToOneBrokerKeepTheirTopicsApart) {
    ASSERT_NO_FATAL_FAILURE(startBroker());
    Subscriber& events = subscribe({"telvora/#"});
    ASSERT_NO_FATAL_FAILURE(startLine({brokerUrl(), "MQTT_ID=first"}));
    SecondLine second;
    ASSERT_NO_FATAL_FAILURE(second.SetUp());
    second.startSimulator();
    Launch launch;
    launch.args = {"FAST", brokerUrl(), "MQTT_ID=second"};
    second.startTelvora(launch);
    ASSERT_TRUE(second.screenComes("the second line waiting", panelShows(1, "    Waiting")));

    // Different ring counts, so that an event on the wrong line's topic would show by its number.
    tellModem("ring 2");
    second.tellModem("ring 4");
    ASSERT_TRUE(screenComes("call sent", panelShows(1, "       2        Call Sent Successfully")));
    ASSERT_TRUE(second.screenComes("call sent", panelShows(1, "       4        Call Sent Successfully")));
    ASSERT_TRUE(events.waitFor("telvora/first/event", 2));
    ASSERT_TRUE(events.waitFor("telvora/second/event", 2));
    for (const auto& [line, rings] : {std::pair<std::string, int>{"first", 2}, {"second", 4}}) {
        std::vector<nlohmann::json> told = eventsOf(events, line);
        EXPECT_EQ(kindsAndCalls(told), (std::vector<std::string>{"call:1", "notified:1"})) << line;
        // Name and rings must both fit the topic: 2 rings on first, 4 on second.
        for (const nlohmann::json& event : told) {
            EXPECT_EQ(event["line"], line);
            EXPECT_EQ(event["rings"], rings) << line;
        }
        EXPECT_EQ(broker->retained("telvora/" + line + "/availability"), "online");
    }
    // The framework tears down its own fixture, not this local object.
    second.TearDown();
}

// Refused before anything is shown or written: no terminal is needed to hear it.
TEST_F(MqttE2e, BadBrokerWordsAndPasswordFilesAreRefusedWithStatus2) {
    fs::path open = beside("open"), link = beside("link"), secret = beside("secret");
    std::ofstream(open) << "pw\n";
    std::ofstream(secret) << "pw\n";
    // Set outright, because the mode of a newly made file depends on the umask of whoever runs the
    // test.
    ASSERT_EQ(chmod(open.c_str(), 0644), 0);
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    // The link leads to a file with the right mode, so the refusal can only be about the link
    // itself.
    fs::create_symlink(secret, link);
    std::map<std::string, std::string> before = homeFiles();
    // The message is searched for in the output, so a part of the full line is enough.
    struct Case {
        std::vector<std::string> words;
        std::string passwordFile;
        std::string message;
    };
    for (const Case& c :
         {Case{{"MQTT=http://broker"}, "", "telvora: MQTT=http://broker: it must begin with mqtt:// or mqtts://"},
          Case{{"MQTT=mqtt://broker:99999"}, "", "is no number from 1 to 65535"},
          Case{{"MQTT=mqtt://ann@broker"}, open.string(), "has mode 0644, not 0600"},
          Case{{"MQTT=mqtt://ann@broker"}, link.string(), "is a symbolic link"},
          Case{{"MQTT=mqtt://ann@broker"}, beside("broker").string(), "is a directory"},
          Case{{"MQTT_ID=x"}, "", "need MQTT=URL"}}) {
        // env sets the directory and the variable and then becomes the program, so the status seen
        // is the program's own.
        std::vector<std::string> argv{"env", "-C", home().string(), "TELVORA_MQTT_PASSWORD_FILE=" + c.passwordFile,
                                      TELVORA_PROGRAM};
        // The words must follow the program's name. Before it, env would take MQTT=... for a
        // variable to set and the program would not get it as an argument.
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        Finished run = runProgram(argv, stepSeconds);
        // Tells a program that hung from one that ended, as the status counts only in the second
        // case.
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.status, 2) << c.words[0] << " " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Both password files hold "pw", so these letters in the output would give the password
        // away.
        EXPECT_EQ(run.output.find("pw"), std::string::npos) << "the password is never shown";
    }
    EXPECT_EQ(homeFiles(), before) << "no file touched";
}

}  // namespace
}  // namespace e2e
