#include "screens/centered_box.h"

#include <cmath>

#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"

int boxHeight = 0;

namespace {

// The nearest whole number, halves going to the even one (13.5 gives 14).
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

int centeredBoxTop() { return roundHalfEven(14 - boxHeight / 2.0); }

int centeredBoxLeft() { return roundHalfEven(40 - boxFrame.boxWidth / 2.0); }

void drawCenteredBox() {
    int top = centeredBoxTop();
    int left = centeredBoxLeft();
    useColours(colours::aroundDialog);
    screenSetWindow(2, 25);
    screenClear();
    screenSetWindow(3, 25);
    buildBox();
    useColours(colours::box);
    screenWriteAt(top - 1, left, boxFrame.boxTop);
    for (int row = top; row < top + boxHeight; ++row) screenWriteAt(row, left, boxFrame.boxBlank);
    screenWriteAt(top + boxHeight, left, boxFrame.boxBottom);
}
