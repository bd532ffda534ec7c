#pragma once
// The one file that talks to libmosquitto: a connection to the broker that
// never blocks (mosquitto_connect_async) and never runs a thread of its own.
// Its socket is served by the wait primitive: read when readable, write when
// writable and it wants to, the keep-alive when its time comes. What the
// library's callbacks report is kept as news for the client to take after
// each step, so nothing is done from inside a callback.
#include <memory>
#include <string>
#include <vector>

#include "mqtt/broker_url.h"

struct LinkSettings {
    BrokerUrl url;
    std::string password;  ///< sent only with a user
    std::string caFile;    ///< mqtts: the CA file; empty for the system's store
    std::string clientId;
    int keepAliveSeconds = 60;
    std::string willTopic;  ///< retained at QoS 1 by the broker when the connection dies
    std::string willPayload;
};

/// What the broker said since the news was last taken.
struct LinkNews {
    bool connected = false;         ///< it accepted the connection
    std::string refusal;            ///< it refused it (a bad password), why
    bool disconnected = false;      ///< the connection has ended
    std::vector<int> acknowledged;  ///< message ids it has taken
};

class MosquittoLink {
public:
    MosquittoLink();
    ~MosquittoLink();
    MosquittoLink(const MosquittoLink&) = delete;
    MosquittoLink& operator=(const MosquittoLink&) = delete;

    /// Begins a connection afresh, with nothing of an earlier one kept;
    /// empty, or why it failed at once.
    std::string open(const LinkSettings& settings);
    /// Sends what is queued, waits for the broker to take the message of the
    /// id, sends DISCONNECT (no will follows) and closes, all in at most the seconds.
    void disconnect(int lastMessageId, double seconds);
    /// Drops the connection and whatever the library still held for it.
    void close();
    /// The socket, or -1.
    int socket() const;
    bool wantsWrite() const;
    /// Queues a message at QoS 1 and writes what it can; its message id, or 0.
    int publish(const std::string& topic, const std::string& payload, bool retain);
    /// Each returns empty, or why the connection is lost.
    std::string readIncoming();
    std::string writeOutgoing();
    std::string keepAlive();
    LinkNews takeNews();

    struct Handle;

private:
    std::unique_ptr<Handle> handle_;
};
