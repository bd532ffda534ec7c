#pragma once
// The Phone Number Set Up screen: a grid of five rows of a select mark, a
// number and the name it is assigned to. The screen is its own edit buffer:
// on ENTER the table is taken from what it shows and the file written.
#include <string>
#include "platform/task.h"
#include "screens/setup_change.h"

/// How the screen was left.
struct PhoneScreenResult {
    bool accepted = false;  ///< ENTER; ESC leaves the table and the file as they were
    std::string problem;    ///< when accepted: why the file could not be written, or empty
};

/// Runs the screen until ENTER or ESC. why, when given, says below the box
/// why the screen opened (a damaged file); lines apart by lineBreak.
Task<PhoneScreenResult> runPhoneNumberSetupScreen(std::string why = {});
/// After a save that failed on the screen: says what failed on row 25 and
/// asks on row 24 whether to quit (ESC, true) or try again (ENTER, false).
Task<bool> askToQuitAfterFailedSave(std::string problem);
/// From F1 of the Settings sub-menu: the screen, then the group-dialing
/// follow-up (and the Pick Up screen when a further call rang into a dialing
/// wait, the line's newCallWhileWaiting, which it then clears).
Task<SetupChange> openPhoneNumberSetupScreen(int& newCallWhileWaiting);
