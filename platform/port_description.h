#pragma once
// The port description: the text a serial port is opened from, such as
// COM2:1200,N,8,1,RS,DS0. A device word (COM1: or COM2:), the speed in bits
// per second, the parity letter, the data bits and the stop bits, then option
// words separated by commas. An option word may carry a decimal number of
// 0 to 65535, written next to it or after blanks (DS0, DS 0); letters may be
// in either case and blanks around a piece are ignored. A bare CS or DS
// means 1000 ms, a bare CD 0, a bare OP 10000 ms. Anything else fails with a
// message that names the bad piece.
#include <string>
#include <string_view>

/// Transfer mode of the ASC and BIN options; Linux has no use for it.
enum class TransferMode { unspecified, ascii, binary };

/// What a port description asks for.
struct PortSettings {
    int comPort = 0;                   ///< 1 or 2
    long speed = 0;                    ///< bits per second
    char parity = 'N';                 ///< 'N', 'E' or 'O'
    int dataBits = 8;                  ///< 5 to 8
    int stopBits = 1;                  ///< 1 or 2
    bool holdRtsLow = false;           ///< RS: request-to-send is not raised
    int ctsWaitMs = 1000;              ///< CS: 0 = clear-to-send is not checked
    int dsrWaitMs = 1000;              ///< DS: 0 = data-set-ready is not checked
    int cdWaitMs = 0;                  ///< CD: 0 = carrier detect is not checked
    int openWaitMs = -1;               ///< OP: limit of the whole open; -1 = none given
    bool lineFeedAfterReturn = false;  ///< LF
    bool checkParity = false;          ///< PE
    TransferMode mode = TransferMode::unspecified;
    int receiveBufferSize = 0;   ///< RB: 0 = not given
    int transmitBufferSize = 0;  ///< TB: 0 = not given
};

/// Parses a port description. Throws PortFailure naming the bad piece.
PortSettings parsePortDescription(std::string_view description);

/// The modem status lines that say an external modem is there.
struct ModemLines {
    bool clearToSend = true;
    bool dataSetReady = true;
};
/// A line the settings rely on (CS and DS with a wait) that is down:
/// "clear-to-send" or "data-set-ready"; empty when none is. A line whose
/// wait is 0 may not be wired, so its state means nothing.
std::string droppedModemLine(const PortSettings& settings, const ModemLines& lines);
