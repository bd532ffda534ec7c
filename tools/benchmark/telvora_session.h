#pragma once
// The real telvora binary in a pseudo-terminal of 80x25, started with
// forkpty as "telvora FAST COM2=DEVICE" so that the benchmark reads its
// screen output the moment it is written. Extra environment entries
// (NAME=VALUE) reach the program only, such as a preloaded library. When it
// ends, its UUCP lock file for the device must be gone. pumpUntil is the
// benchmark's one loop: it reads the terminal, answers the benchmark's own
// modem (when there is one) and stops when a text has appeared or the
// deadline has passed.
#include <sys/types.h>

#include <string>
#include <vector>

class PtyModem;

class TelvoraSession {
public:
    /// Starts binary in the directory with the modem device (and extraWords on its command line);
    /// launchedAt is taken just before the fork.
    TelvoraSession(const std::string& binary, const std::string& directory, const std::string& device,
                   const std::vector<std::string>& environment = {}, std::vector<std::string> extraWords = {});
    /// Ends the program if it still runs (see end()).
    ~TelvoraSession();
    TelvoraSession(const TelvoraSession&) = delete;
    TelvoraSession& operator=(const TelvoraSession&) = delete;

    pid_t pid() const { return pid_; }
    double launchedAt() const { return launchedAt_; }
    /// Everything the program has written to its terminal so far.
    const std::string& output() const { return output_; }

    /// Runs until text appears in the output at or after offset `from`, or until the
    /// deadline (monotonic seconds). Returns the moment of the read that completed
    /// the text, or a negative number.
    double pumpUntilShown(const std::string& text, size_t from, double deadline, PtyModem* modem = nullptr);
    /// Runs until the deadline, reading the terminal and answering the modem.
    void pumpFor(double seconds, PtyModem* modem = nullptr);
    /// Types bytes on the program's keyboard; false when the terminal would not take them.
    bool type(const std::string& keys);

    /// Ends the program: F10, then SIGTERM, then SIGKILL, each given a few seconds,
    /// and reaps it. Anything but F10, and a lock file left behind (removed), is
    /// reported on standard error.
    void end(PtyModem* modem = nullptr);
    bool running() const { return pid_ > 0; }

private:
    /// One poll of the terminal and the modem, at most timeout seconds.
    void pumpOnce(double timeout, PtyModem* modem);
    bool reap(bool block);
    /// How the program ended: "F10", "SIGTERM", "SIGKILL".
    std::string stop(PtyModem* modem);

    std::string device_;
    pid_t pid_ = -1;
    int terminal_ = -1;
    double launchedAt_ = 0;
    std::string output_;
};
