#pragma once
#include <string>

#include "modem/modem_state.h"
#include "platform/task.h"

/// The initialisation command built from the settings, for example
/// ATV0E0X2M1L1S7=30S11=70 with the defaults (no S11 when the dial speed is blank).
std::string buildModemInit();
/// Sends the initialisation command and reads replies until "0" or until
/// nothing more is waiting; then, with caller ID asked for, the request for
/// its reports (many modems forget it at a reset). Returns what to tell the
/// user when the modem answered ERROR (the command names it), otherwise
/// empty. A modem that refuses the reports is told of once and not asked again.
Task<std::string> sendModemInit(ModemState& modem);
