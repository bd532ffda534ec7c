#pragma once
// A line's client of the MQTT broker, owned by the run. It connects in the
// background of the one wait (its socket and timer are watched there, no
// thread), publishes each event at QoS 1 in order, keeps the line's state
// and availability retained (the will says offline when Telvora dies) and
// Home Assistant's discovery configs. A broker that is away, slow or
// refusing costs the line nothing: events wait in the outbox, attempts are
// spaced out more and more up to a limit, and the panel says once that the
// broker is unreachable and once that it is back.
#include <string>

#include "core/status_text.h"
#include "events/event.h"
#include "mqtt/broker_settings.h"
#include "mqtt/line_state.h"
#include "mqtt/mosquitto_link.h"
#include "mqtt/outbox.h"
#include "mqtt/topics.h"
#include "platform/clock.h"
#include "platform/wait.h"

constexpr int brokerKeepAliveSeconds = 60;
/// An attempt the broker has not accepted in this time is given up.
constexpr double brokerConnectTimeout = 10;
/// The first pause after a failed attempt; each further one doubles, up to the longest.
constexpr double brokerFirstRetryDelay = 1;
constexpr double brokerLongestRetryDelay = 30;
/// At the end, the longest the socket may take to send what is left.
constexpr double brokerEndSeconds = 1;

class BrokerClient {
public:
    /// Starts connecting at once; version names the software in the discovery
    /// configs; the broker's comings and goings are told on status, which outlives the client.
    BrokerClient(BrokerSettings settings, std::string lineId, std::string version, StatusText& status);
    ~BrokerClient();
    BrokerClient(const BrokerClient&) = delete;
    BrokerClient& operator=(const BrokerClient&) = delete;

    void publishEvent(const Event& event);
    /// Retained; only a change is published.
    void publishState(LineState state);
    /// Says offline and disconnects, as Telvora ends.
    void end();

    bool connected() const { return phase_ == Phase::connected; }
    /// host:port, for the About box and the panel.
    std::string brokerName() const;
    const std::string& lineId() const { return lineId_; }
    std::size_t eventsWaiting() const { return outbox_.entries.size(); }

    /// For the wait: the socket and the next moment something is due.
    WatchedDescriptor watched() const;
    /// For the wait, after each sleep.
    void serve(bool readable, bool writable);

private:
    enum class Phase { connecting, connected, waitingToRetry, ended };

    void startAttempt();
    void takeNews();
    void connectionUp();
    /// Closes the link and plans the next attempt; refused: the broker said no (a bad password).
    void connectionDown(const std::string& why, bool refused = false);
    void sendOnConnect();
    void sendWaitingEvents();
    void noteDropped();
    void published() { lastWrite_ = clockElapsed(); }

    BrokerSettings settings_;
    StatusText& status_;
    std::string lineId_;
    std::string version_;
    LineTopics topics_;
    MosquittoLink link_;
    Outbox outbox_;
    Phase phase_ = Phase::connecting;
    Deadline attemptEnds_{0};
    Deadline retryAt_{0};
    double retryDelay_ = brokerFirstRetryDelay;
    double lastWrite_ = 0;
    LineState state_ = LineState::unknown;
    long sequence_ = 0;
    bool unreachableNoted_ = false;
    bool dropNoted_ = false;
};
