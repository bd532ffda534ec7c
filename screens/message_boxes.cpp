#include "screens/message_boxes.h"

#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/centered_box.h"
#include "screens/colours.h"

void showGettingFiles() {
    boxHeight = 1;
    buildBox(20);
    drawCenteredBox();
    screenShowCursor(false);
    screenWriteAt(14, 35, "Getting Files");
}

void showFarewell() {
    screenSetWindow(1, 25);
    useColours(colours::aroundDialog);
    screenClear();
    boxHeight = 1;
    buildBox(40);
    drawCenteredBox();
    screenWriteAt(14, 22, "Thank You for using Telvora!");
}
