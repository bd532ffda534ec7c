/*
 * Wraps one libmosquitto client that the caller drives step by step. open() makes and configures a
 * fresh client; the read, write and keep-alive steps run the library, whose callbacks only record
 * what happened in Handle::news until takeNews() collects it. Failures come back as text, empty
 * for success. close() destroys the client and its news together, so nothing of one connection
 * shows up in the next.
 */
#include "mqtt/mosquitto_link.h"

#include <fcntl.h>
#include <mosquitto.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/clock.h"

// Its address is given to the library as the callbacks' context, so it lives on the heap and stays
// in place as long as the link.
struct MosquittoLink::Handle {
    mosquitto* client = nullptr;
    LinkNews news;
};

namespace {

MosquittoLink::Handle& handleOf(void* context) { return *static_cast<MosquittoLink::Handle*>(context); }

void connected(mosquitto*, void* context, int code) {
    LinkNews& news = handleOf(context).news;
    if (code == 0)
        news.connected = true;
    else
        news.refusal = mosquitto_connack_string(code);
}

void disconnected(mosquitto*, void* context, int) { handleOf(context).news.disconnected = true; }

// Messages go out at QoS 1, so the library calls this when the broker has acknowledged one, not
// when it was merely written.
void published(mosquitto*, void* context, int messageId) { handleOf(context).news.acknowledged.push_back(messageId); }

std::string problemOf(int code) {
    if (code == MOSQ_ERR_SUCCESS) return "";
    // The callers set errno to 0 first; if it is still 0 here, no system call gave a reason, and a
    // stale error must not be shown as one.
    if (code == MOSQ_ERR_ERRNO) return errno ? std::strerror(errno) : "connection lost";
    return mosquitto_strerror(code);
}

// Everything a fresh client needs before it connects.
std::string configure(mosquitto* client, const LinkSettings& settings) {
    int version = MQTT_PROTOCOL_V311;
    mosquitto_opts_set(client, MOSQ_OPT_PROTOCOL_VERSION, &version);
    const std::string& will = settings.willPayload;
    // The will travels in the CONNECT packet, so it has to be set before the connection begins.
    // Each later step runs only if code is still a success, and the first failure is the one
    // reported.
    int code =
        mosquitto_will_set(client, settings.willTopic.c_str(), static_cast<int>(will.size()), will.data(), 1, true);
    if (code == MOSQ_ERR_SUCCESS && !settings.url.user.empty())
        code = mosquitto_username_pw_set(client, settings.url.user.c_str(),
                                         settings.password.empty() ? nullptr : settings.password.c_str());
    if (code != MOSQ_ERR_SUCCESS || !settings.url.tls) return problemOf(code);
    if (settings.caFile.empty()) {
        code = mosquitto_int_option(client, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
    } else {
        code = mosquitto_tls_set(client, settings.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
    }
    return problemOf(code);
}

}  // namespace

// mosquitto_new ignores SIGPIPE for the whole process (the library writes
// with write()); programs Telvora starts get it back (platform/posix/process.cpp).
MosquittoLink::MosquittoLink() : handle_(std::make_unique<Handle>()) { mosquitto_lib_init(); }

MosquittoLink::~MosquittoLink() {
    // The client must be destroyed before the library itself is cleaned up.
    close();
    mosquitto_lib_cleanup();
}

std::string MosquittoLink::open(const LinkSettings& settings) {
    close();
    // The true asks for a clean session: the broker keeps nothing for this client id between
    // connections, and resending is left to the caller.
    handle_->client = mosquitto_new(settings.clientId.c_str(), true, handle_.get());
    if (!handle_->client) return std::strerror(errno);
    mosquitto_connect_callback_set(handle_->client, connected);
    mosquitto_disconnect_callback_set(handle_->client, disconnected);
    mosquitto_publish_callback_set(handle_->client, published);
    // On failure the client stays allocated until the next close(), which open() and the
    // destructor both call.
    if (std::string problem = configure(handle_->client, settings); !problem.empty()) return problem;
    errno = 0;
    int code = mosquitto_connect_async(handle_->client, settings.url.host.c_str(), settings.url.port,
                                       settings.keepAliveSeconds);
    return problemOf(code);
}

// As Telvora ends there is no wait to come back to: the socket blocks, each
// step for a short time and all for a bounded one. The last message's
// acknowledgement is read before DISCONNECT goes: a socket closed with
// acknowledgements unread would be reset, and the broker would drop what it
// had not read yet.
void MosquittoLink::disconnect(int lastMessageId, double seconds) {
    mosquitto* client = handle_->client;
    int fd = socket();
    if (!client || fd < 0) return close();
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // This is 100000 microseconds, or 0.1 s for a blocked send or receive, so the loops below get
    // back to their deadline test soon.
    timeval step{0, 100000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &step, sizeof step);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &step, sizeof step);
    Deadline end = deadlineAfter(seconds);
    // A reference, not a copy: mosquitto_loop_read() runs the publish callback, which adds the ids
    // that the loop is looking for. An id of 0 means the publish failed, and there is nothing to
    // wait for.
    std::vector<int>& taken = handle_->news.acknowledged;
    while (lastMessageId != 0 && std::find(taken.begin(), taken.end(), lastMessageId) == taken.end() &&
           !deadlineReached(end)) {
        if (mosquitto_want_write(client) && mosquitto_loop_write(client, 1) != MOSQ_ERR_SUCCESS) break;
        if (mosquitto_loop_read(client, 1) != MOSQ_ERR_SUCCESS) break;
    }
    mosquitto_disconnect(client);
    // DISCONNECT may still be queued, and close() would throw it away, so it is written out within
    // what is left of the same deadline.
    while (mosquitto_want_write(client) && !deadlineReached(end))
        if (mosquitto_loop_write(client, 1) != MOSQ_ERR_SUCCESS) break;
    close();
}

void MosquittoLink::close() {
    if (!handle_->client) return;
    mosquitto_destroy(handle_->client);
    handle_->client = nullptr;
    handle_->news = {};
}

int MosquittoLink::socket() const { return handle_->client ? mosquitto_socket(handle_->client) : -1; }

bool MosquittoLink::wantsWrite() const { return handle_->client && mosquitto_want_write(handle_->client); }

int MosquittoLink::publish(const std::string& topic, const std::string& payload, bool retain) {
    if (!handle_->client) return 0;
    int messageId = 0;
    int code = mosquitto_publish(handle_->client, &messageId, topic.c_str(), static_cast<int>(payload.size()),
                                 payload.data(), 1, retain);
    // MQTT message ids are never 0, so 0 is free to mean that the message was not accepted.
    return code == MOSQ_ERR_SUCCESS ? messageId : 0;
}

std::string MosquittoLink::readIncoming() {
    if (!handle_->client) return "not connected";
    errno = 0;
    return problemOf(mosquitto_loop_read(handle_->client, 1));
}

std::string MosquittoLink::writeOutgoing() {
    if (!handle_->client) return "not connected";
    errno = 0;
    return problemOf(mosquitto_loop_write(handle_->client, 1));
}

std::string MosquittoLink::keepAlive() {
    if (!handle_->client) return "not connected";
    errno = 0;
    return problemOf(mosquitto_loop_misc(handle_->client));
}

// Leaves empty news behind, so each report is handed out once.
LinkNews MosquittoLink::takeNews() { return std::exchange(handle_->news, {}); }
