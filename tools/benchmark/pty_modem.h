#pragma once
// A modem in numeric mode played by the benchmark itself on a pseudo-
// terminal: every command line Telvora writes (ended by a carriage return)
// is answered at once with "0\r" (OK), and RING results are written when the
// benchmark says. The benchmark keeps the slave side open too, so the master
// never reads as hung up between Telvora's opens.
#include <string>

class PtyModem {
public:
    PtyModem();
    ~PtyModem();
    PtyModem(const PtyModem&) = delete;
    PtyModem& operator=(const PtyModem&) = delete;

    /// The device Telvora opens (/dev/pts/N).
    const std::string& device() const { return device_; }
    /// The descriptor to poll for what Telvora writes.
    int descriptor() const { return master_; }
    /// Reads what Telvora wrote and answers each complete command line.
    void answerCommands();
    /// Writes result codes as the modem would ("2\r" for a RING).
    void send(const std::string& text);
    /// Command lines answered so far.
    int commandsAnswered() const { return answered_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    std::string partial_;
    int answered_ = 0;
};
