#include "screens/centered_box.h"

#include <cmath>

#include "platform/screen.h"
#include "screens/colours.h"

namespace {

// The nearest whole number, halves going to the even one (13.5 gives 14).
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The first inner row and the frame column.
int centeredBoxTop(BoxSize size) { return roundHalfEven(14 - size.height / 2.0); }
int centeredBoxLeft(BoxSize size) { return roundHalfEven(40 - size.width / 2.0); }

}  // namespace

BoxFrame drawCenteredBox(BoxSize size) {
    int top = centeredBoxTop(size);
    int left = centeredBoxLeft(size);
    useColours(colours::aroundDialog);
    screenSetWindow(2, 25);
    screenClear();
    screenSetWindow(3, 25);
    BoxFrame frame = buildBox(size.width);
    useColours(colours::box);
    screenWriteAt(top - 1, left, frame.boxTop);
    for (int row = top; row < top + size.height; ++row) screenWriteAt(row, left, frame.boxBlank);
    screenWriteAt(top + size.height, left, frame.boxBottom);
    return frame;
}
