#pragma once
#include "platform/task.h"
#include "screens/setup_change.h"
/// The Pick Up and Group Dialing Modes screen: how the owner's own calls are
/// told apart, and how a group of numbers is dialled. Stores and saves on
/// ENTER; ESC changes nothing.
Task<SetupChange> openPickUpSetupScreen();
