#pragma once
// Opening a setup screen: the screen below the menu rows is cleared, the text
// window begins at windowTop, the box strings are built for boxWidth and the
// box colours are set, ready for the screen to draw its frame.

/// The frame column of the 60-wide layout forms.
constexpr int formFrameColumn = 10;

void openFormScreen(int windowTop, int boxWidth);
