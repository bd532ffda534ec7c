/*
 * Keeps one broker connection going through four phases: connecting, connected, waitingToRetry and
 * ended. The wait asks watched() for a socket and a deadline, then calls serve(), which moves
 * bytes, takes the link's news and changes phase through connectionUp() and connectionDown().
 * Events enter the outbox in whatever phase they come and reach the link only while connected; the
 * line's state is remembered for the next connect. Nothing here leaves the ended phase.
 */
#include "mqtt/broker_client.h"

#include <algorithm>
#include <utility>

#include "core/status_text.h"
#include "mqtt/discovery.h"
#include "mqtt/event_json.h"

namespace {

bool tellsOfCall(EventKind kind) { return kind == EventKind::call; }

bool endsNotification(EventKind kind) {
    return kind == EventKind::notified || kind == EventKind::gaveUp || kind == EventKind::reminder ||
           kind == EventKind::powerFail;
}

}  // namespace

BrokerClient::BrokerClient(BrokerSettings settings, std::string lineId, std::string version, StatusText& status)
    : settings_(std::move(settings)),
      status_(status),
      lineId_(std::move(lineId)),
      version_(std::move(version)),
      topics_(topicsOfLine(lineId_)) {
    // Both callbacks hold this, so the object must stay at one address, and the destructor has to
    // take them back.
    waitWatchAttach([this] { return watched(); }, [this](bool readable, bool writable) { serve(readable, writable); });
    startAttempt();
}

BrokerClient::~BrokerClient() { waitWatchAttach({}, {}); }

std::string BrokerClient::brokerName() const { return ::brokerName(settings_.url); }

void BrokerClient::publishEvent(const Event& event) {
    // The number is spent even if the entry is dropped later, so a gap in seq shows subscribers a
    // lost event.
    OutboxEntry entry{eventJson(event, lineId_, ++sequence_), "", 0};
    if (tellsOfCall(event.kind)) entry.retainedTopic = topics_.lastCall;
    if (endsNotification(event.kind)) entry.retainedTopic = topics_.lastNotification;
    if (outboxAdd(outbox_, std::move(entry))) noteDropped();
    if (phase_ == Phase::connected) sendWaitingEvents();
}

void BrokerClient::publishState(LineState state) {
    if (state == state_) return;
    state_ = state;
    if (phase_ != Phase::connected) return;
    link_.publish(topics_.state, lineStateName(state_), true);
    published();
}

void BrokerClient::end() {
    if (phase_ == Phase::connected) {
        // After a proper DISCONNECT the broker sends no will, so offline has to be said here; its
        // id lets disconnect() wait until the broker has it.
        int offline = link_.publish(topics_.availability, "offline", true);
        link_.disconnect(offline, brokerEndSeconds);
    }
    link_.close();
    phase_ = Phase::ended;
}

WatchedDescriptor BrokerClient::watched() const {
    switch (phase_) {
        case Phase::connecting: return {link_.socket(), link_.wantsWrite(), attemptEnds_};
        case Phase::connected:
            // The keep-alive falls due one second past its interval: with the last write at 100,
            // at 161. serve() calls published() after it, or the deadline would stay in the past
            // and come due at every wait.
            return {link_.socket(), link_.wantsWrite(), Deadline{lastWrite_ + brokerKeepAliveSeconds + 1}};
        case Phase::waitingToRetry: return {-1, false, retryAt_};
        case Phase::ended: break;
    }
    return {};
}

void BrokerClient::serve(bool readable, bool writable) {
    if (phase_ == Phase::ended) return;
    if (phase_ == Phase::waitingToRetry) {
        if (deadlineReached(retryAt_)) startAttempt();
        return;
    }
    std::string lost;
    if (readable) lost = link_.readIncoming();
    if (lost.empty() && writable && link_.socket() >= 0) {
        lost = link_.writeOutgoing();
        published();
    }
    if (lost.empty() && phase_ == Phase::connected && deadlineReached(watched().deadline)) {
        lost = link_.keepAlive();
        published();
    }
    // The news is taken before the loss is acted on, because connectionDown() closes the link and
    // close() wipes the news: acknowledgements from the last read would be lost. A refusal found
    // here has already set waitingToRetry, so the check below keeps its reason and does not double
    // the delay twice.
    takeNews();
    if (!lost.empty() && phase_ != Phase::waitingToRetry) connectionDown(lost);
    if (phase_ == Phase::connecting && deadlineReached(attemptEnds_))
        connectionDown("no answer in " + std::to_string(static_cast<int>(brokerConnectTimeout)) + " s");
}

// A fresh connection each time: what the library held of the last one is
// dropped, and the outbox sends again whatever the broker had not taken.
void BrokerClient::startAttempt() {
    LinkSettings link{settings_.url,          settings_.password,   settings_.caFile, "telvora-" + lineId_,
                      brokerKeepAliveSeconds, topics_.availability, "offline"};
    phase_ = Phase::connecting;
    attemptEnds_ = deadlineAfter(brokerConnectTimeout);
    std::string problem = link_.open(link);
    published();
    if (!problem.empty()) connectionDown(problem);
}

void BrokerClient::takeNews() {
    LinkNews news = link_.takeNews();
    for (int messageId : news.acknowledged) outboxAcknowledged(outbox_, messageId);
    if (outbox_.entries.empty()) dropNoted_ = false;
    if (!news.refusal.empty()) {
        connectionDown(news.refusal, true);
        return;
    }
    if (news.connected && phase_ == Phase::connecting) connectionUp();
    if (news.disconnected && phase_ != Phase::waitingToRetry) connectionDown("the connection was closed");
}

void BrokerClient::connectionUp() {
    phase_ = Phase::connected;
    retryDelay_ = brokerFirstRetryDelay;
    if (unreachableNoted_) noteOnPanel(status_, "MQTT broker " + brokerName() + " connected again");
    unreachableNoted_ = false;
    sendOnConnect();
}

void BrokerClient::connectionDown(const std::string& why, bool refused) {
    if (phase_ == Phase::ended) return;
    link_.close();
    outboxConnectionLost(outbox_);
    phase_ = Phase::waitingToRetry;
    retryAt_ = deadlineAfter(retryDelay_);
    // Failures in a row wait 1, 2, 4, 8, 16 and then 30 s, as min() cuts 32 to 30; connectionUp()
    // goes back to 1.
    retryDelay_ = std::min(retryDelay_ * 2, brokerLongestRetryDelay);
    if (unreachableNoted_) return;
    unreachableNoted_ = true;
    if (refused) {
        // The library's text begins "Connection Refused: ".
        std::string reason = why.substr(why.find(':') == std::string::npos ? 0 : why.find(':') + 2);
        noteOnPanel(status_, "MQTT broker " + brokerName() + " refused the connection: " + reason);
        return;
    }
    noteOnPanel(status_, "MQTT broker " + brokerName() + " unreachable: " + why);
}

// Availability first, so that the configs and the state find the line online.
void BrokerClient::sendOnConnect() {
    link_.publish(topics_.availability, "online", true);
    for (const RetainedMessage& config : discoveryConfigs(lineId_, topics_, version_))
        link_.publish(config.topic, config.payload, true);
    // An unknown state is held back, so it does not replace one the broker may still retain.
    if (state_ != LineState::unknown) link_.publish(topics_.state, lineStateName(state_), true);
    published();
    sendWaitingEvents();
}

void BrokerClient::sendWaitingEvents() {
    for (OutboxEntry& entry : outbox_.entries) {
        // Id 0 marks an entry not yet handed to this connection; the others are waiting for their
        // acknowledgement. A failed publish leaves 0, and the break below holds back later entries
        // so that events keep their order.
        if (entry.messageId != 0) continue;
        entry.messageId = link_.publish(topics_.event, entry.payload, false);
        if (!entry.retainedTopic.empty()) link_.publish(entry.retainedTopic, entry.payload, true);
        if (entry.messageId == 0) break;
    }
    published();
}

void BrokerClient::noteDropped() {
    if (dropNoted_) return;
    dropNoted_ = true;
    noteOnPanel(status_, "MQTT broker " + brokerName() + " away: the oldest waiting event was dropped");
}
