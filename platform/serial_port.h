#pragma once
// The one serial port Telvora talks to its modem through. It is opened from
// a port description such as COM2:1200,N,8,1,RS,DS0; COM1 and COM2 name
// devices that the command line may set (COM2=/dev/ttyACM0). Failures raise
// PortFailure; a device that vanishes closes the port at once, and the next
// read or write reports it once; after that a write tries one reopen.
#include <string>
#include <string_view>

/// The device that COMn: stands for (n is 1 or 2).
void serialSetDevice(int comPort, const std::string& path);
std::string serialDevice(int comPort);

/// Opens the port from its description. Throws PortFailure.
void serialOpen(const std::string& description);
/// Opens the port again with the last description (a replugged USB modem).
/// Throws PortFailure.
void serialReopen();
/// Closes the port; closing a closed port does nothing.
void serialClose();
bool serialIsOpen();
/// Writes text to the port. Throws PortFailure.
void serialWrite(std::string_view text);
/// Lowers (false) or raises (true) DTR. False when the port is closed or
/// the device has no such line (a pseudo-terminal).
bool serialSetDtr(bool raised);
/// A status line the port description relies on that the modem has dropped
/// ("clear-to-send", "data-set-ready"), as an external modem does when it is
/// switched off; empty when they are up, none is relied on, the port is
/// closed or the device has no such lines (a pseudo-terminal).
std::string serialDroppedLine();
/// How many received characters are waiting to be read.
int serialWaiting();
/// True when a whole line (ended by a carriage return or a comma) is waiting.
bool serialLineWaiting();
/// Reads one line: the characters up to a carriage return or a comma, which
/// is consumed but not returned, leading blanks skipped. Reads only what is
/// waiting: without a line end it returns the waiting characters.
std::string serialReadLine();
/// The line serialReadLine would read, left waiting.
std::string serialPeekLine();
/// Up to count waiting characters, left waiting.
std::string serialPeek(int count);
/// Reads up to count waiting characters.
std::string serialRead(int count);

/// For the wait primitive: the descriptor to watch, or -1 when closed.
int serialPollDescriptor();
/// For the wait primitive: moves what the device holds into the port's buffer.
void serialCollectInput();
