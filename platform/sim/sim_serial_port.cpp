// The simulated serial port: input scripted at virtual moments (by a test or
// by a modem model answering what the program wrote), and a record of every
// write and open.
#include <deque>
#include <map>

#include "platform/failure.h"
#include "platform/port_description.h"
#include "platform/reply_lines.h"
#include "platform/serial_port.h"
#include "platform/sim/sim_control.h"
#include "platform/sim/sim_internal.h"

namespace {

struct SerialState {
    bool open = false;
    std::string openFailure;
    std::string devices[3] = {"", "/dev/ttyS0", "/dev/ttyS1"};
    std::multimap<double, std::string> incoming;
    std::string buffer;
    std::vector<std::pair<double, std::string>> writes;
    std::vector<std::string> opens;
    std::string lastDescription;
    std::function<void(const std::string&)> responder;
    std::string vanishReport;    ///< reported once by the next use of the port
    bool reopenOnWrite = false;  ///< after a vanish, a write tries to reopen
    std::vector<std::pair<double, bool>> dtrChanges;
    ModemLines lines;  ///< the modem's status lines, both up until a test drops them
};

SerialState serial;

void reportVanish() {
    if (serial.vanishReport.empty()) return;
    std::string report = serial.vanishReport;
    serial.vanishReport.clear();
    throw PortFailure(report);
}

}  // namespace

void serialSetDevice(int comPort, const std::string& path) {
    if (comPort == 1 || comPort == 2) serial.devices[comPort] = path;
}

std::string serialDevice(int comPort) { return (comPort == 1 || comPort == 2) ? serial.devices[comPort] : ""; }

// Like the real port: a bad description fails the open, and a failed open
// leaves the port closed.
void serialOpen(const std::string& description) {
    serial.opens.push_back(description);
    serial.lastDescription = description;
    serial.open = false;
    serial.reopenOnWrite = false;
    serial.vanishReport.clear();
    parsePortDescription(description);
    if (!serial.openFailure.empty()) throw PortFailure(serial.openFailure);
    serial.open = true;
    serial.buffer.clear();
}

void serialReopen() {
    if (serial.lastDescription.empty()) throw PortFailure("the serial port has not been opened before");
    serialOpen(serial.lastDescription);
}

void serialClose() {
    serial.open = false;
    serial.reopenOnWrite = false;
}

bool serialIsOpen() { return serial.open; }

void serialWrite(std::string_view text) {
    reportVanish();
    if (!serial.open && serial.reopenOnWrite) serialReopen();
    if (!serial.open) throw PortFailure("the serial port is not open");
    serial.writes.emplace_back(sim::elapsed(), std::string(text));
    if (serial.responder) serial.responder(std::string(text));
}

// The simulated port has modem lines, as a real serial port has.
bool serialSetDtr(bool raised) {
    if (!serial.open) return false;
    serial.dtrChanges.emplace_back(sim::elapsed(), raised);
    return true;
}

std::string serialDroppedLine() {
    if (!serial.open) return {};
    return droppedModemLine(parsePortDescription(serial.lastDescription), serial.lines);
}

int serialWaiting() {
    reportVanish();
    return serial.open ? static_cast<int>(serial.buffer.size()) : 0;
}

bool serialLineWaiting() {
    reportVanish();
    return holdsLineEnd(serial.buffer);
}

std::string serialReadLine() {
    reportVanish();
    LineSpan span = firstLine(serial.buffer);
    std::string line = serial.buffer.substr(span.start, span.end - span.start);
    serial.buffer.erase(0, span.consumed);
    return line;
}

std::string serialPeekLine() {
    reportVanish();
    LineSpan span = firstLine(serial.buffer);
    return serial.buffer.substr(span.start, span.end - span.start);
}

std::string serialRead(int count) {
    reportVanish();
    std::string part = serial.buffer.substr(0, static_cast<size_t>(count > 0 ? count : 0));
    serial.buffer.erase(0, part.size());
    return part;
}

std::string serialPeek(int count) {
    reportVanish();
    return serial.buffer.substr(0, static_cast<size_t>(count > 0 ? count : 0));
}

int serialPollDescriptor() { return -1; }

void serialCollectInput() { sim::internal::deliverDueSerial(); }

namespace sim {

void modemSends(const std::string& bytes, double afterSeconds) {
    serial.incoming.emplace(elapsed() + afterSeconds, bytes);
}

void setModemResponder(std::function<void(const std::string&)> responder) { serial.responder = std::move(responder); }

void setSerialOpenFailure(const std::string& message) { serial.openFailure = message; }

void serialVanishes() {
    serial.open = false;
    serial.buffer.clear();
    serial.vanishReport = "the modem device " + serial.devices[2] + " vanished";
    serial.reopenOnWrite = true;
    serial.incoming.emplace(elapsed(), "");  // a hang-up wakes a waiting program, as poll() does
}

void setModemLines(bool clearToSend, bool dataSetReady) { serial.lines = ModemLines{clearToSend, dataSetReady}; }

std::vector<std::pair<double, std::string>> serialWrites() { return serial.writes; }

std::vector<std::string> serialOpens() { return serial.opens; }

std::vector<std::pair<double, bool>> dtrChanges() { return serial.dtrChanges; }

bool serialPortOpen() { return serial.open; }

namespace internal {

double nextSerialMoment() { return serial.incoming.empty() ? 1e300 : serial.incoming.begin()->first; }

bool deliverDueSerial() {
    bool any = false;
    while (!serial.incoming.empty() && serial.incoming.begin()->first <= elapsed()) {
        // Characters sent to a closed port are lost, as on the wire.
        if (serial.open) serial.buffer += serial.incoming.begin()->second;
        serial.incoming.erase(serial.incoming.begin());
        any = true;
    }
    return any;
}

void resetSerial() { serial = SerialState{}; }

}  // namespace internal
}  // namespace sim
