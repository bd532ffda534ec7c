// Placeholder until the termios port lands: every open fails cleanly.
#include "platform/failure.h"
#include "platform/serial_port.h"

namespace {
std::string devices[3] = {"", "/dev/ttyS0", "/dev/ttyS1"};
}

void serialSetDevice(int comPort, const std::string& path) {
    if (comPort == 1 || comPort == 2) devices[comPort] = path;
}
std::string serialDevice(int comPort) { return (comPort == 1 || comPort == 2) ? devices[comPort] : ""; }
void serialOpen(const std::string&) { throw PortFailure("serial ports are not supported yet"); }
void serialClose() {}
bool serialIsOpen() { return false; }
void serialWrite(std::string_view) { throw PortFailure("the serial port is not open"); }
int serialWaiting() { return 0; }
bool serialLineWaiting() { return false; }
std::string serialReadLine() { return {}; }
std::string serialRead(int) { return {}; }
int serialPollDescriptor() { return -1; }
void serialCollectInput() {}
