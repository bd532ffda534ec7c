#include "modem/modem_init.h"

#include "core/config.h"
#include "core/number_text.h"
#include "modem/modem_port.h"

std::string buildModemInit() {
    std::string command = "ATV0E0" + config.callProgress;
    if (config.speakerVolume == SpeakerVolume::off)
        command += "M0";
    else if (config.speakerVolume >= SpeakerVolume::low && config.speakerVolume <= SpeakerVolume::high)
        command += "M1L" + std::to_string(config.speakerVolume - SpeakerVolume::off);
    command += "S7=" + config.hangUpSecs;
    // Some soft modems know no S11 and silently drop the rest of the line
    // after it, the custom string too: a blank dial speed leaves it out.
    if (config.dialSpeed.find_first_not_of(' ') != std::string::npos) command += "S11=" + config.dialSpeed;
    command += config.customInit;
    if (config.sendPause == OnOff::on) command += "S8=" + printForm(config.pauseSecs);
    while (!command.empty() && command.back() == ' ') command.pop_back();
    return command;
}

namespace {

constexpr const char* callerIdRequest = "AT+VCID=1";

Task<std::string> sendCommandUntilOk(ModemState& modem, std::string command) {
    std::string reply = co_await sendModemCommand(modem, command);
    while (resultCodeOf(reply) != ResultCode::ok && modemInputWaiting()) reply = co_await readModemReply(modem);
    co_return reply;
}

Task<std::string> askForCallerId(ModemState& modem) {
    if (!config.callerIdOn || modem.callerIdRefused) co_return std::string();
    std::string reply = co_await sendCommandUntilOk(modem, callerIdRequest);
    if (resultCodeOf(reply) != ResultCode::error) co_return std::string();
    modem.callerIdRefused = true;
    co_return std::string("Modem link: ERROR to ") + callerIdRequest + "; going on without caller ID";
}

}  // namespace

Task<std::string> sendModemInit(ModemState& modem) {
    std::string command = buildModemInit();
    std::string reply = co_await sendCommandUntilOk(modem, command);
    // The modem keeps what it took before the fault; the rest of the dialogue
    // may then go wrong, so the user is told which string it refused.
    // A modem that refused the command before its V0 answers in words.
    if (resultCodeOf(reply) == ResultCode::error) co_return "Modem link: ERROR to the initialisation string " + command;
    co_return co_await askForCallerId(modem);
}
