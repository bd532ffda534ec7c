#pragma once
// The key reader of the forms. The four cursor keys reach a form through
// their key events, which leave a direction code in arrowKey; every other
// key is polled from the keyboard. Extended keys that no event took (F1 to
// F5 while a form runs, Home, Delete, ...) mean nothing in a form.
#include <string>
#include "platform/task.h"

/// The pending direction: "Up", "Dn", "Lt", "Rt", or empty.
extern std::string arrowKey;

/// Attaches the handlers of the four arrow events, which set arrowKey, and
/// switches the events on.
void startArrowKeyEvents();
/// Waits for the next key that means something in a form and puts it in
/// form.keyPressed: one character, or a direction code.
Task<> readKey();
