// The port description, from any text (it is typed on the Modem Set Up
// screen and kept in the settings file). A description either gives settings
// in their ranges or fails with a message that quotes it; letters may be in
// either case, so the same text in capitals gives the same outcome.
#include <cctype>
#include <optional>

#include "fuzz/fuzz_checks.h"
#include "platform/failure.h"
#include "platform/port_description.h"

namespace {

std::optional<PortSettings> parsed(const std::string& text) {
    try {
        return parsePortDescription(text);
    } catch (const PortFailure& failure) {
        require(std::string(failure.what()).starts_with("bad port description \""), "a failure names the description");
        return std::nullopt;
    }
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

bool same(const PortSettings& a, const PortSettings& b) {
    return a.comPort == b.comPort && a.speed == b.speed && a.parity == b.parity && a.dataBits == b.dataBits &&
           a.stopBits == b.stopBits && a.holdRtsLow == b.holdRtsLow && a.ctsWaitMs == b.ctsWaitMs &&
           a.dsrWaitMs == b.dsrWaitMs && a.cdWaitMs == b.cdWaitMs && a.openWaitMs == b.openWaitMs &&
           a.lineFeedAfterReturn == b.lineFeedAfterReturn && a.checkParity == b.checkParity && a.mode == b.mode &&
           a.receiveBufferSize == b.receiveBufferSize && a.transmitBufferSize == b.transmitBufferSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = inputText(data, size);
    std::optional<PortSettings> settings = parsed(text);
    std::string capitals = text;
    for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::optional<PortSettings> inCapitals = parsed(capitals);
    require(settings.has_value() == inCapitals.has_value(), "capitals do not change whether it parses");
    if (!settings) return 0;
    require(same(*settings, *inCapitals), "capitals do not change the settings");

    const PortSettings& s = *settings;
    require(s.comPort == 1 || s.comPort == 2, "the port is COM1 or COM2");
    require(s.speed > 0, "the speed is one a port can be set to");
    require(s.parity == 'N' || s.parity == 'E' || s.parity == 'O', "the parity is N, E or O");
    require(inRange(s.dataBits, 5, 8) && inRange(s.stopBits, 1, 2), "data and stop bits in range");
    require(inRange(s.ctsWaitMs, 0, 65535) && inRange(s.dsrWaitMs, 0, 65535) && inRange(s.cdWaitMs, 0, 65535) &&
                inRange(s.openWaitMs, -1, 65535),
            "the waits are 0 to 65535 ms");
    for (bool clearToSend : {false, true})
        for (bool dataSetReady : {false, true}) {
            std::string dropped = droppedModemLine(s, ModemLines{clearToSend, dataSetReady});
            require(dropped.empty() || dropped == "clear-to-send" || dropped == "data-set-ready",
                    "a dropped line is named");
        }
    return 0;
}
