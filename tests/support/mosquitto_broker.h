#pragma once
// A real mosquitto broker for a test: on a free port of 127.0.0.1, with its
// own config file, password file and persistence directory inside the
// directory the test gives it, stopped (SIGTERM, then SIGKILL) when it goes.
// It can be stopped and started again on the same port, its sessions and
// retained messages kept when persistent. Beside it, a subscriber
// (mosquitto_sub) that writes every message it gets as "topic payload"
// lines to a file. Nothing here is shared with the machine.
#include <sys/types.h>

#include <string>
#include <vector>

namespace broker_test {

struct BrokerOptions {
    bool persistent = false;  ///< sessions and retained messages survive a restart
    std::string user;         ///< with a user, only it may connect, with the password
    std::string password;
};

class MosquittoBroker {
public:
    MosquittoBroker(std::string directory, BrokerOptions options = {});
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    /// Starts it and waits until it takes connections; empty, or why not.
    std::string start();
    /// Stops it; it can be started again on the same port.
    void stop();
    int port() const { return port_; }
    bool running() const { return pid_ > 0; }
    /// The broker's log, for failure messages.
    std::string log() const;
    /// The words that point a mosquitto client at it, with the user's password.
    std::vector<std::string> clientWords() const;
    /// The retained message of the topic, or empty when there is none.
    std::string retained(const std::string& topic) const;

private:
    std::string directory_;
    BrokerOptions options_;
    int port_ = 0;
    pid_t pid_ = -1;
};

/// mosquitto_sub on topic filters, ended when it goes. A durable one keeps
/// its session (client id, clean session off, QoS 1) over a broker restart.
class Subscriber {
public:
    Subscriber(const MosquittoBroker& broker, std::string outputFile, std::vector<std::string> filters,
               std::string durableId = "");
    ~Subscriber();
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;

    /// Waits until it has subscribed (a message it sent itself came back); false after the time.
    bool ready(double seconds = 20);
    /// Every "topic payload" line so far.
    std::vector<std::string> lines() const;
    /// The payloads of one topic so far, in order.
    std::vector<std::string> payloadsOf(const std::string& topic) const;
    /// Waits until the topic has at least count payloads; false after the time.
    bool waitFor(const std::string& topic, std::size_t count, double seconds = 45) const;

private:
    const MosquittoBroker& broker_;
    std::string outputFile_;
    std::string probeTopic_;
    pid_t pid_ = -1;
};

/// The broker program and its clients, or why they are missing.
std::string brokerMissing();

}  // namespace broker_test
