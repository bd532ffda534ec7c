#include "app/shut_down.h"

#include "app/centered_box.h"
#include "app/config.h"
#include "app/program_exit.h"
#include "app/start_up.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "screens/box_frame.h"
#include "storage/settings_file.h"

namespace {

void drawFarewell() {
    screenSetWindow(1, 25);
    screenSetColor(14, 0);
    screenClear();
    boxHeight = 1;
    buildBox(40);
    drawCenteredBox();
    screenWriteAt(14, 22, "Thank You for using Telvora!");
}

}  // namespace

void shutDown() {
    config.normalExit = 1;
    if (startUpState.filesLoaded == 1) saveSettings();
    serialClose();
    drawFarewell();
    screenClose();
    throw ProgramExit{0};
}
