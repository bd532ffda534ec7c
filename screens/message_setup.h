#pragma once
#include "platform/task.h"
#include "screens/setup_change.h"
/// The Message Set Up screen: what the digital message holds and in which
/// form. Stores and saves the settings on ENTER; ESC changes nothing.
Task<SetupChange> openMessageSetupScreen();
