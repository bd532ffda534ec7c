#pragma once
// The modem's end of the serial line: the master side of a pseudo-terminal
// in raw mode. Telvora opens the slave as its serial port. While nobody has
// the slave open the master reports a hang-up, and what is written to it is
// dropped, as characters sent to a port nobody listens to are lost.
#include <string>

struct PtyDevice {
    int master = -1;
    std::string slavePath;
    std::string linkPath;  ///< a symlink made to the slave, removed at close
};

/// Opens a pseudo-terminal and, when linkPath is given, links it there.
/// Throws std::runtime_error with the reason.
PtyDevice openPty(const std::string& linkPath);
void closePty(PtyDevice& pty);
