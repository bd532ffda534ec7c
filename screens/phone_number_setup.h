#pragma once
// The Phone Number Set Up screen: a grid of five rows of a select mark, a
// number and the name it is assigned to. The screen is its own edit buffer:
// on ENTER the table is taken from what it shows.
#include <optional>
#include <string>

#include "core/config.h"
#include "platform/task.h"

/// Runs the screen on the table shown until ENTER or ESC: ENTER gives the
/// table the screen shows, ESC nothing. why, when given, says below the box
/// why the screen opened (a damaged file); lines apart by lineBreak.
Task<std::optional<PhoneTable>> runPhoneNumberSetupScreen(const PhoneTable& shown, std::string why = {});
/// After a save that failed on the screen: says what failed on row 25 and
/// asks on row 24 whether to quit (ESC, true) or try again (ENTER, false).
Task<bool> askToQuitAfterFailedSave(std::string problem);
