#pragma once
// A serial device driven through termios, as a modem wants it.
//
// Principles of operation:
// - Take the UUCP lock first, then open the device with O_NOCTTY (never our
//   controlling terminal) and O_NONBLOCK (an open never waits for carrier,
//   a read never blocks), then flock() and TIOCEXCL it. A terminal that is
//   some session's controlling terminal (TIOCGSID), or Telvora's own, is
//   refused first: it is no modem, and nothing is done to it.
// - Save the device's settings, put it in raw mode (cfmakeraw) with the
//   speed and character format of the description, CLOCAL (a carrier drop
//   must not hang up the descriptor) and CREAD, and no flow control. A
//   pseudo-terminal or USB modem starts in cooked mode with echo on, which
//   would echo the modem's replies back into it.
// - Carry out the options: RS holds RTS low; CS, DS and CD wait (sleeping in
//   short steps) for clear-to-send, data-set-ready and carrier detect and
//   fail the open when they do not come; OP retries a device that is not
//   there yet (a USB modem still being set up) and limits the whole open; LF
//   adds a line feed after each carriage return written; PE checks parity.
//   ASC, BIN, RB and TB are accepted and mean nothing here: the tty layer
//   sizes its own buffers and passes bytes as they are. A device without
//   modem lines (a pseudo-terminal) counts as having them all up.
// - On close: let the output drain for a moment, restore the saved
//   settings, unlock, close. Closing twice is harmless.
// - A device that vanishes (read of zero bytes, EIO, hang-up) is reported
//   as such so the owner can close it; nothing spins on a dead descriptor.
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/port_description.h"
#include "platform/posix/serial/uucp_lock.h"

/// An open device, or none (fd -1). Owns the descriptor and the lock.
struct TermiosPort {
    int fd = -1;
    std::string device;  ///< the path, e.g. /dev/ttyS1
    std::string name;    ///< the port as messages name it: COM2 (/dev/ttyS1)
    bool lineFeedAfterReturn = false;
    bool restoreOnClose = false;
    struct termios original {};
    UucpLock lock;

    TermiosPort() = default;
    TermiosPort(TermiosPort&& other) noexcept;
    TermiosPort& operator=(TermiosPort&& other) noexcept;
    TermiosPort(const TermiosPort&) = delete;
    TermiosPort& operator=(const TermiosPort&) = delete;
    ~TermiosPort();
};

/// The device's settings as the port sets them: raw, with the speed and
/// character format asked for, CLOCAL and CREAD, no flow control.
struct termios termiosLineSettings(const struct termios& original, const PortSettings& settings);

/// Opens the device as the settings ask. Throws PortFailure.
TermiosPort termiosPortOpen(const std::string& devicePath, const PortSettings& settings);
/// Restores the device's settings, unlocks and closes; harmless when closed.
void termiosPortClose(TermiosPort& port);

/// Writes all of the text (waiting a moment when the device is full).
/// Throws PortFailure, also when the device has vanished.
void termiosPortWrite(TermiosPort& port, std::string_view text);

/// Lowers or raises DTR; false when the device has no modem lines.
bool termiosPortSetDtr(const TermiosPort& port, bool raised);
/// Clear-to-send and data-set-ready as they stand; nothing when the port is
/// closed or the device has no modem lines.
std::optional<ModemLines> termiosPortModemLines(const TermiosPort& port);

enum class ReadOutcome { alive, vanished };
/// Moves what the device holds into the buffer, dropping what would make it
/// longer than limit (as a full UART drops), without waiting.
ReadOutcome termiosPortRead(TermiosPort& port, std::string& buffer, size_t limit);

/// The message for a device that has gone away.
std::string termiosVanishedMessage(const TermiosPort& port);

/// Reads the modem status lines (TIOCM_* bits); nothing when the device has none.
using ModemLineReader = std::function<std::optional<int>()>;
/// Waits until the lines the settings ask for are up, each for its own time
/// and all within limitMs (-1: no overall limit). Returns the name of a line
/// that did not come ("data-set-ready"), empty when all came.
std::string termiosAwaitModemLines(const ModemLineReader& readLines, const PortSettings& settings, int limitMs);
