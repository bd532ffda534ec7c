/*
 * Draws one-line boxes over a shared centred box; the farewell first sets the window to rows 1 to
 * 25, so its clearing covers them.
 */
#include "screens/message_boxes.h"

#include "platform/screen.h"
#include "screens/centered_box.h"
#include "screens/colours.h"

void showGettingFiles() {
    drawCenteredBox({1, 20});
    screenShowCursor(false);
    screenWriteAt(14, 35, "Getting Files");
}

void showFarewell() {
    screenSetWindow(1, 25);
    useColours(colours::aroundDialog);
    screenClear();
    drawCenteredBox({1, 40});
    screenWriteAt(14, 22, "Thank You for using Telvora!");
}
