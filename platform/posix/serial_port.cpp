// The program's serial port: one SerialLink over a termios device.
#include "platform/serial_port.h"

#include "platform/posix/serial/serial_link.h"

namespace {
// All the functions below work on this one link, so every caller shares its device table and its
// open state.
SerialLink thePort;
}

// The port number is itself the index: 2 fills devices[2], while 0 or 3 is ignored without a
// report. Only the path is stored; nothing is opened here.
void serialSetDevice(int comPort, const std::string& path) {
    if (comPort == 1 || comPort == 2) thePort.devices[static_cast<size_t>(comPort)] = path;
}
std::string serialDevice(int comPort) {
    return (comPort == 1 || comPort == 2) ? thePort.devices[static_cast<size_t>(comPort)] : "";
}
void serialOpen(const std::string& description) { serialLinkOpen(thePort, description); }
void serialReopen() { serialLinkReopen(thePort); }
void serialClose() { serialLinkClose(thePort); }
bool serialIsOpen() { return serialLinkIsOpen(thePort); }
void serialWrite(std::string_view text) { serialLinkWrite(thePort, text); }
bool serialSetDtr(bool raised) { return serialLinkSetDtr(thePort, raised); }
std::string serialDroppedLine() { return serialLinkDroppedLine(thePort); }
int serialWaiting() { return serialLinkWaiting(thePort); }
bool serialLineWaiting() { return serialLinkLineWaiting(thePort); }
std::string serialReadLine() { return serialLinkReadLine(thePort); }
std::string serialPeekLine() { return serialLinkPeekLine(thePort); }
std::string serialPeek(int count) { return serialLinkPeek(thePort, count); }
std::string serialRead(int count) { return serialLinkRead(thePort, count); }
// waitPass asks again on each pass and leaves the port out of its poll when this is negative.
int serialPollDescriptor() { return serialLinkDescriptor(thePort); }
// waitPass calls this for any event poll reports on the descriptor, a hang-up or error included.
void serialCollectInput() { serialLinkCollect(thePort); }
