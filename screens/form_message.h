#pragma once
#include <string>
#include "platform/task.h"

/// A setup screen's complaint about a field: a beep, the text on row 25,
/// a wait for any key, the row blanked again, the cursor back where it was.
Task<> showFieldMessage(std::string text);
