#pragma once
// The broker a line publishes to, as MQTT= names it: mqtt://[user@]host[:port]
// or mqtts://[user@]host[:port] (TLS). The port is 1883, or 8883 with TLS,
// unless given. A password never goes in the URL: it comes from a file.
#include <optional>
#include <string>
#include <string_view>

struct BrokerUrl {
    bool tls = false;
    std::string user;  ///< empty: no user name is sent
    std::string host;  ///< a name, an IPv4 address or an IPv6 address without its brackets
    int port = 1883;
};

/// The URL, or nothing and why not.
struct BrokerUrlRead {
    std::optional<BrokerUrl> url;
    std::string problem;
};

BrokerUrlRead readBrokerUrl(std::string_view text);
/// host:port as the About box and the panel name the broker (no user).
std::string brokerName(const BrokerUrl& url);
