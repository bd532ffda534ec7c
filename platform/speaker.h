#pragma once
// The PC speaker's beep, as the terminal's bell.

/// Sounds one beep.
void speakerBeep();
