#pragma once
// The real serial port as the program sees it: a termios device opened from
// a port description, with a receive buffer in front of it that is read
// line by line. platform/posix/serial_port.cpp is a thin layer over one
// SerialLink; tests drive a SerialLink of their own over a pseudo-terminal.
//
// A device that vanishes is closed at once, so nothing waits on a dead
// descriptor. The next call that reads or writes reports it once as a
// PortFailure; after that the link acts as a closed port, except that a
// write first tries to open it again with the last description.
#include <array>
#include <string>
#include <string_view>

#include "platform/posix/serial/termios_port.h"

/// Received characters beyond this many are dropped, as a full UART drops them.
constexpr size_t serialReceiveLimit = 64 * 1024;

struct SerialLink {
    std::array<std::string, 3> devices{"", "/dev/ttyS0", "/dev/ttyS1"};  ///< COM1 and COM2
    TermiosPort port;
    std::string received;
    std::string lastDescription;
    PortSettings settings;          ///< what lastDescription asks for
    std::string unreportedFailure;  ///< the vanish the next call reports
    bool vanished = false;          ///< closed by a vanish, not by the program
};

/// Opens the port from its description; a port already open is closed
/// first. Throws PortFailure and leaves the port closed.
void serialLinkOpen(SerialLink& link, const std::string& description);
/// Opens again with the last description. Throws PortFailure.
void serialLinkReopen(SerialLink& link);
void serialLinkClose(SerialLink& link);
bool serialLinkIsOpen(const SerialLink& link);
/// Writes the text. Throws PortFailure.
void serialLinkWrite(SerialLink& link, std::string_view text);
/// Lowers or raises DTR; false when closed or the device has no such line.
bool serialLinkSetDtr(SerialLink& link, bool raised);
/// A status line the settings rely on that is down; empty when none is.
std::string serialLinkDroppedLine(const SerialLink& link);
int serialLinkWaiting(SerialLink& link);
bool serialLinkLineWaiting(SerialLink& link);
/// The characters up to a carriage return or a comma (consumed, not
/// returned), leading blanks skipped; without a line end, what is waiting.
std::string serialLinkReadLine(SerialLink& link);
/// The line serialLinkReadLine would read, left in the buffer.
std::string serialLinkPeekLine(SerialLink& link);
std::string serialLinkRead(SerialLink& link, int count);
/// Up to count characters of the buffer, left in it.
std::string serialLinkPeek(SerialLink& link, int count);
/// Moves what the device holds into the receive buffer; never throws.
void serialLinkCollect(SerialLink& link);
/// The descriptor to watch, or -1 when closed.
int serialLinkDescriptor(const SerialLink& link);
