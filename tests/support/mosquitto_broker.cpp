/*
 * Runs a real broker and its command-line clients as child processes, with files in the test's
 * directory carrying their configuration and output. start() writes the config, spawns the broker
 * and polls its port until a connection succeeds. retained() runs a client to its end, while a
 * Subscriber leaves one running and reads the file it writes to. A Subscriber refers to its
 * broker, which must still exist when ready() is called; call ready() before publishing, or early
 * messages may be missed.
 */
#include "tests/support/mosquitto_broker.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace broker_test {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto pollStep = std::chrono::milliseconds(50);
const char* const brokerProgram = "/usr/sbin/mosquitto";

double secondsSince(Clock::time_point then) { return std::chrono::duration<double>(Clock::now() - then).count(); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Standard output and error to the file; standard input from /dev/null.
pid_t spawnTo(std::vector<std::string> argv, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Both streams share one file, so a caller reading it also sees error messages such as a
    // client's timeout notice.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    // The arguments are taken by value because posix_spawnp wants pointers to mutable characters;
    // they point into argv, which lives until the call returns.
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    // The p variant looks a bare name up in PATH, which is how the clients are started; the broker
    // is given by its full path.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Asks the child to stop and gives it 10 seconds before SIGKILL. The pid is taken by reference and
// set to -1, so running() turns false and a second stop() does nothing.
void endChild(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    auto start = Clock::now();
    int status = 0;
    // With WNOHANG, 0 means the child still runs; its pid (now reaped) or -1 (nothing to wait for)
    // ends the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (secondsSince(start) > 10) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(pollStep);
    }
    pid = -1;
}

// Runs a client program to its end, at most the time; its output.
std::string runToEnd(const std::vector<std::string>& argv, const std::string& scratch, double seconds) {
    // spawnTo() appends, so output left by an earlier run would otherwise be read as part of this
    // one.
    std::remove(scratch.c_str());
    pid_t pid = spawnTo(argv, scratch);
    if (pid <= 0) return "";
    auto start = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (secondsSince(start) > seconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(pollStep);
    }
    // A client killed at the limit still yields what it had written by then.
    return readFile(scratch);
}

// A port no one listens on now; the broker takes it a moment later.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The address has port 0, which lets the kernel choose a free port; getsockname then tells
    // which. The result is 0 if either call fails.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool acceptsConnections(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::string brokerMissing() {
    if (access(brokerProgram, X_OK) != 0) return std::string(brokerProgram) + " is missing (Debian package mosquitto)";
    for (const char* client : {"/usr/bin/mosquitto_sub", "/usr/bin/mosquitto_pub", "/usr/bin/mosquitto_passwd"})
        if (access(client, X_OK) != 0) return std::string(client) + " is missing (Debian package mosquitto-clients)";
    return "";
}

MosquittoBroker::MosquittoBroker(std::string directory, BrokerOptions options)
    : directory_(std::move(directory)), options_(std::move(options)) {}

MosquittoBroker::~MosquittoBroker() { stop(); }

std::string MosquittoBroker::start() {
    if (pid_ > 0) return "";
    std::string config = directory_ + "/mosquitto.conf";
    std::string passwords = directory_ + "/mosquitto.passwords";
    // The password file is made once; a restart finds it and keeps it.
    if (!options_.user.empty() && access(passwords.c_str(), F_OK) != 0)
        runToEnd({"mosquitto_passwd", "-c", "-b", passwords, options_.user, options_.password},
                 directory_ + "/passwd.out", 20);
    // A port taken by someone else between the look and the start: another one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first attempt keeps the port of an earlier start, so clients reach a restarted
        // broker at the same place; each further attempt takes a new one.
        if (port_ == 0 || attempt > 0) port_ = freePort();
        std::ofstream out(config, std::ios::trunc);
        out << "listener " << port_ << " 127.0.0.1\n"
            << "log_dest file " << directory_ << "/mosquitto.log\n"
            << "log_type all\n";
        // As root it would run as the user mosquitto, who cannot write here.
        if (geteuid() == 0) out << "user root\n";
        if (options_.persistent)
            out << "persistence true\npersistence_location " << directory_ << "/\nautosave_interval 1\n";
        if (options_.user.empty())
            out << "allow_anonymous true\n";
        else
            out << "allow_anonymous false\npassword_file " << passwords << "\n";
        // Closed before the spawn, so that the broker reads a complete config and not one still
        // partly in the stream's buffer.
        out.close();
        pid_ = spawnTo({brokerProgram, "-c", config}, directory_ + "/mosquitto.out");
        if (pid_ <= 0) return "cannot start " + std::string(brokerProgram);
        auto since = Clock::now();
        while (secondsSince(since) < 20) {
            if (acceptsConnections(port_)) return "";
            int status = 0;
            // A broker that has exited, for example because its port was taken, ends the wait at
            // once instead of after 20 seconds, and the next attempt follows.
            if (waitpid(pid_, &status, WNOHANG) == pid_) break;
            std::this_thread::sleep_for(pollStep);
        }
        endChild(pid_);
    }
    return "mosquitto did not start: " + readFile(directory_ + "/mosquitto.out") + log();
}

void MosquittoBroker::stop() { endChild(pid_); }

std::string MosquittoBroker::log() const { return readFile(directory_ + "/mosquitto.log"); }

std::vector<std::string> MosquittoBroker::clientWords() const {
    std::vector<std::string> words{"-h", "127.0.0.1", "-p", std::to_string(port_)};
    if (!options_.user.empty()) words.insert(words.end(), {"-u", options_.user, "-P", options_.password});
    return words;
}

std::string MosquittoBroker::retained(const std::string& topic) const {
    std::vector<std::string> argv{"mosquitto_sub"};
    for (const std::string& word : clientWords()) argv.push_back(word);
    // The client ends after one message (-C 1) or after 3 seconds (-W 3), well within the 10
    // seconds runToEnd() allows.
    argv.insert(argv.end(), {"-t", topic, "-C", "1", "-W", "3"});
    std::string out = runToEnd(argv, directory_ + "/retained.out", 10);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    // When no message came, the client's timeout notice is in the output file and is turned into
    // an empty result.
    return out.find("Timed out") != std::string::npos ? "" : out;
}

Subscriber::Subscriber(const MosquittoBroker& broker, std::string outputFile, std::vector<std::string> filters,
                       std::string durableId)
    : broker_(broker), outputFile_(std::move(outputFile)), probeTopic_("probe/" + std::to_string(getpid())) {
    std::vector<std::string> argv{"mosquitto_sub"};
    for (const std::string& word : broker.clientWords()) argv.push_back(word);
    // The probe topic is subscribed along with the filters, so ready() can recognise its own
    // message in the output. With -v the topic stands before each payload, which payloadsOf()
    // relies on.
    argv.insert(argv.end(), {"-v", "-q", "1", "-t", probeTopic_});
    for (const std::string& filter : filters) argv.insert(argv.end(), {"-t", filter});
    if (!durableId.empty()) argv.insert(argv.end(), {"-c", "-i", durableId});
    pid_ = spawnTo(argv, outputFile_);
}

Subscriber::~Subscriber() { endChild(pid_); }

// Publishes a probe in each round, because one sent before the subscription existed is not
// retained and never arrives. The time is checked between rounds, so the call can run past it by
// one round.
bool Subscriber::ready(double seconds) {
    auto since = Clock::now();
    while (secondsSince(since) < seconds) {
        std::vector<std::string> argv{"mosquitto_pub"};
        for (const std::string& word : broker_.clientWords()) argv.push_back(word);
        argv.insert(argv.end(), {"-t", probeTopic_, "-m", "probe"});
        runToEnd(argv, outputFile_ + ".pub", 10);
        auto probing = Clock::now();
        while (secondsSince(probing) < 1) {
            if (!payloadsOf(probeTopic_).empty()) return true;
            std::this_thread::sleep_for(pollStep);
        }
    }
    return false;
}

std::vector<std::string> Subscriber::lines() const { return linesOf(readFile(outputFile_)); }

std::vector<std::string> Subscriber::payloadsOf(const std::string& topic) const {
    std::vector<std::string> payloads;
    // The space after the topic keeps longer topics out: for "probe/12" the line "probe/12 probe"
    // gives "probe", from position 9, while "probe/123 probe" does not match.
    for (const std::string& line : lines())
        if (line.starts_with(topic + " ")) payloads.push_back(line.substr(topic.size() + 1));
    return payloads;
}

bool Subscriber::waitFor(const std::string& topic, std::size_t count, double seconds) const {
    auto since = Clock::now();
    // The file is read anew at each step; a count of 0 is met at once.
    while (payloadsOf(topic).size() < count) {
        if (secondsSince(since) > seconds) return false;
        std::this_thread::sleep_for(pollStep);
    }
    return true;
}

}  // namespace broker_test
