#pragma once
// The centred message box below the menu row: the start-up and shut-down
// messages, the title and About screens, the modem check.

/// Inner rows of the centred box; its inner columns are boxFrame.boxWidth.
extern int boxHeight;

/// Clears rows 2 to 25 (yellow on black) and draws an empty double-line box
/// of boxHeight x boxWidth inner cells centred on the screen, in yellow on blue.
void drawCenteredBox();
/// The first inner row and the frame column of the centred box.
int centeredBoxTop();
int centeredBoxLeft();
