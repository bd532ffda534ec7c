#pragma once
#include "platform/task.h"
#include "screens/setup_change.h"
/// The Modem Set Up screen (from the Settings sub-menu, or from F1 on the
/// not-responding screen with modem.modemCheckFailed set). On ENTER it
/// stores and saves; in normal operation it then reopens the port with the
/// new description and initialises the modem. A port that cannot be opened
/// then is a PortFailure with modem.checkPathInForce set: the loop shows the
/// not-responding screen and runs the start-up check again.
Task<SetupChange> openModemSetupScreen();
