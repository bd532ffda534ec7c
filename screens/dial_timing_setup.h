#pragma once
#include "platform/task.h"
#include "screens/setup_change.h"
/// The Dial Timing Set Up screen: when dialing begins, when the codes follow
/// the number, the retries and the modem's hang-up time. Stores, sends the
/// initialisation string and saves on ENTER; ESC changes nothing.
Task<SetupChange> openDialTimingSetupScreen();
