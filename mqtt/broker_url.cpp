/*
 * Takes an MQTT= address apart from left to right: the scheme sets TLS and the default port, the
 * part before @ gives the user, and takeHostAndPort() reads the rest. Each step returns a text
 * saying what is wrong, empty for success, and the first problem ends the reading. brokerName()
 * goes the other way and builds the name to show.
 */
#include "mqtt/broker_url.h"

#include <cctype>

namespace {

// Only text is folded to lower case, so prefix must be given in lower case already.
bool startsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool isHostName(std::string_view host) {
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    return !host.empty() && host.front() != '-' && host.front() != '.';
}

bool isIpv6(std::string_view host) {
    for (char c : host)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return host.find(':') != std::string_view::npos;
}

// The port after the host: digits only, 1 to 65535.
std::optional<int> portNumber(std::string_view digits) {
    // Five digits at most keep the sum below 100000, so it cannot overflow; "65536" gets past this
    // test and fails the range below.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

BrokerUrlRead refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

// host, [v6] or either with :port, into the URL.
std::string takeHostAndPort(std::string_view rest, BrokerUrl& url) {
    std::string_view port;
    if (rest.starts_with("[")) {
        std::size_t close = rest.find(']');
        if (close == std::string_view::npos) return "the IPv6 address has no closing ]";
        // For "[::1]:1884" the bracket closes at index 4, the host is the 3 characters from index
        // 1, "::1", and after is ":1884".
        url.host = std::string(rest.substr(1, close - 1));
        std::string_view after = rest.substr(close + 1);
        if (!after.empty() && !after.starts_with(":")) return "only a port may follow the host";
        if (!isIpv6(url.host)) return "[" + url.host + "] is no IPv6 address";
        port = after.empty() ? after : after.substr(1);
        if (after == ":") return "the port is empty";
    } else {
        // The first colon ends the host, so an IPv6 address without brackets fails: "::1" leaves
        // the host empty.
        std::size_t colon = rest.find(':');
        url.host = std::string(rest.substr(0, colon));
        if (url.host.empty()) return "the host is missing";
        if (!isHostName(url.host)) return "\"" + url.host + "\" is no host name";
        if (colon != std::string_view::npos) {
            port = rest.substr(colon + 1);
            if (port.empty()) return "the port is empty";
        }
    }
    // Without a port, url.port keeps the default that readBrokerUrl() set from the scheme.
    if (port.empty()) return "";
    std::optional<int> number = portNumber(port);
    if (!number) return "the port \"" + std::string(port) + "\" is no number from 1 to 65535";
    url.port = *number;
    return "";
}

}  // namespace

BrokerUrlRead readBrokerUrl(std::string_view text) {
    BrokerUrl url;
    if (startsWithCaseless(text, "mqtts://")) {
        url.tls = true;
        url.port = 8883;
        text.remove_prefix(8);
    } else if (startsWithCaseless(text, "mqtt://")) {
        text.remove_prefix(7);
    } else {
        return refused("it must begin with mqtt:// or mqtts://");
    }
    // Tested before the user is split off, so a slash anywhere is refused, even a single one at
    // the end.
    if (text.find('/') != std::string_view::npos) return refused("nothing may follow the host and port");
    // The last @ divides user from host, so a user name may itself contain one: "a@b@host" gives
    // the user "a@b".
    if (std::size_t at = text.rfind('@'); at != std::string_view::npos) {
        std::string_view user = text.substr(0, at);
        if (user.find(':') != std::string_view::npos)
            return refused("no password in the URL: put it in the file named by TELVORA_MQTT_PASSWORD_FILE");
        if (user.empty()) return refused("the user before @ is empty");
        for (char c : user)
            if (!std::isprint(static_cast<unsigned char>(c)) || c == ' ')
                return refused("the user name holds a blank or a control character");
        url.user = std::string(user);
        text.remove_prefix(at + 1);
    }
    if (std::string problem = takeHostAndPort(text, url); !problem.empty()) return refused(problem);
    return {url, ""};
}

std::string brokerName(const BrokerUrl& url) {
    // A colon in the host can only come from an IPv6 address, and the brackets keep it apart from
    // the port: "[::1]:1883".
    std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    return host + ":" + std::to_string(url.port);
}
