#pragma once
// The key reader of the forms. The four cursor keys reach a form through
// their key events: while a read waits, their handlers leave a direction
// code in the read's own frame; every other key is polled from the keyboard.
// Extended keys that no event took (F1 to F5 while a form runs, Home,
// Delete, ...) mean nothing in a form.
#include <string>
#include "platform/task.h"

/// Switches the four arrow events on, so the cursor keys never reach the
/// keyboard queue; between reads a cursor key means nothing.
void startArrowKeyEvents();
/// Waits for the next key that means something in a form: one character, or
/// a direction code ("Up", "Dn", "Lt", "Rt").
Task<std::string> readKey();
