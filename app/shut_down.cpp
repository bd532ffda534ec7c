#include "app/shut_down.h"

#include "app/program_exit.h"
#include "app/start_up.h"
#include "core/config.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "screens/message_boxes.h"
#include "storage/settings_file.h"

void shutDown() {
    config.normalExit = 1;
    if (startUpState.filesLoaded == 1) (void)saveSettings();
    serialClose();
    showFarewell();
    screenClose();
    throw ProgramExit{ExitStatus::quit};
}
