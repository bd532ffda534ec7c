// The receive buffer and the life of the real port: open, vanish, report,
// reopen. The line rules are the shared ones of platform/reply_lines.h.
#include "platform/posix/serial/serial_link.h"

#include "platform/failure.h"
#include "platform/port_description.h"
#include "platform/reply_lines.h"

namespace {

// Bytes received but not yet read are lost with the port. The description and the vanished flag
// are left alone, since a later write needs them to reopen.
void forgetPort(SerialLink& link) {
    termiosPortClose(link.port);
    link.received.clear();
}

/// Collects input and throws a vanish that has not been reported yet.
void collectAndReport(SerialLink& link) {
    serialLinkCollect(link);
    if (link.unreportedFailure.empty()) return;
    // The message is moved out and cleared before the throw, so each vanish is reported once;
    // later calls find a closed port with nothing to report.
    std::string message = std::move(link.unreportedFailure);
    link.unreportedFailure.clear();
    throw PortFailure(message);
}

/// After a vanish a write brings the device back if it can.
void reopenAfterVanish(SerialLink& link) {
    try {
        serialLinkReopen(link);
    } catch (const PortFailure&) {
        // serialLinkOpen starts by closing, which clears this flag, so a failed attempt has to set
        // it again.
        link.vanished = true;  // the next write tries again
        throw;
    }
}

}  // namespace

void serialLinkOpen(SerialLink& link, const std::string& description) {
    // Closing first means that a bad description or a missing device leaves the link closed, with
    // no old failure pending.
    serialLinkClose(link);
    link.lastDescription = description;
    link.settings = parsePortDescription(description);
    const std::string& device = link.devices[static_cast<size_t>(link.settings.comPort)];
    if (device.empty()) throw PortFailure("COM" + std::to_string(link.settings.comPort) + " has no device");
    link.port = termiosPortOpen(device, link.settings);
}

void serialLinkReopen(SerialLink& link) {
    if (link.lastDescription.empty()) throw PortFailure("the serial port has not been opened before");
    // Passing the link's own member is fine because serialLinkClose does not touch it and the
    // assignment in serialLinkOpen is then to itself.
    serialLinkOpen(link, link.lastDescription);
}

void serialLinkClose(SerialLink& link) {
    forgetPort(link);
    link.unreportedFailure.clear();
    link.vanished = false;
}

bool serialLinkIsOpen(const SerialLink& link) { return link.port.fd >= 0; }

void serialLinkWrite(SerialLink& link, std::string_view text) {
    // A vanish noticed here is thrown before anything is sent, so this text is not written; it is
    // the following write that tries to reopen.
    collectAndReport(link);
    if (!serialLinkIsOpen(link)) {
        if (!link.vanished) throw PortFailure("the serial port is not open");
        reopenAfterVanish(link);
    }
    try {
        termiosPortWrite(link.port, text);
    } catch (const PortFailure&) {
        forgetPort(link);
        // The caller gets this failure directly, so it is not stored in unreportedFailure, which
        // would report it a second time.
        link.vanished = true;
        throw;
    }
}

int serialLinkWaiting(SerialLink& link) {
    collectAndReport(link);
    return static_cast<int>(link.received.size());
}

bool serialLinkLineWaiting(SerialLink& link) {
    collectAndReport(link);
    return holdsLineEnd(link.received);
}

std::string serialLinkReadLine(SerialLink& link) {
    collectAndReport(link);
    LineSpan span = firstLine(link.received);
    std::string line = link.received.substr(span.start, span.end - span.start);
    link.received.erase(0, span.consumed);
    return line;
}

std::string serialLinkPeekLine(SerialLink& link) {
    collectAndReport(link);
    LineSpan span = firstLine(link.received);
    return link.received.substr(span.start, span.end - span.start);
}

std::string serialLinkRead(SerialLink& link, int count) {
    collectAndReport(link);
    // A negative count reads nothing, and substr stops at the end of the buffer, so asking for 10
    // with 4 waiting returns 4. Erasing by part.size() removes just what is returned.
    std::string part = link.received.substr(0, static_cast<size_t>(count > 0 ? count : 0));
    link.received.erase(0, part.size());
    return part;
}

std::string serialLinkPeek(SerialLink& link, int count) {
    collectAndReport(link);
    return link.received.substr(0, static_cast<size_t>(count > 0 ? count : 0));
}

void serialLinkCollect(SerialLink& link) {
    if (!serialLinkIsOpen(link)) return;
    if (termiosPortRead(link.port, link.received, serialReceiveLimit) == ReadOutcome::alive) return;
    // The message is built from the port, so it has to be taken before forgetPort closes it.
    // Nothing is thrown here; the next read, peek, waiting check or write does that.
    link.unreportedFailure = termiosVanishedMessage(link.port);
    forgetPort(link);
    link.vanished = true;
}

std::string serialLinkDroppedLine(const SerialLink& link) {
    // An empty result also covers a closed port and modem lines that could not be read, so it does
    // not prove that the lines are up.
    if (!serialLinkIsOpen(link)) return {};
    std::optional<ModemLines> lines = termiosPortModemLines(link.port);
    return lines ? droppedModemLine(link.settings, *lines) : std::string();
}

int serialLinkDescriptor(const SerialLink& link) { return link.port.fd; }

bool serialLinkSetDtr(SerialLink& link, bool raised) { return termiosPortSetDtr(link.port, raised); }
