#include "screens/form_screen.h"

#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"

void openFormScreen(int windowTop, int boxWidth) {
    screenSetWindow(3, 25);
    useColours(colours::aroundDialog);
    screenClear();
    screenSetWindow(windowTop, 25);
    buildBox(boxWidth);
    useColours(colours::box);
}
