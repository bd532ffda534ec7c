#pragma once
// The centred message box below the menu row: the start-up and shut-down
// messages, the title and About screens, the modem check.
#include "screens/box_frame.h"

/// The size of a centred box in inner cells.
struct BoxSize {
    int height = 0;
    int width = 0;
};

/// Clears rows 2 to 25 (yellow on black) and draws an empty double-line box
/// of the size centred on the screen, in yellow on blue. Returns its frame,
/// for the rules a screen draws across it.
BoxFrame drawCenteredBox(BoxSize size);
