// Every shared record and table of the program, back to its launch value.
// The program starts once, but tests start it many times in one process.
#include "app/program_state.h"

#include "app/centered_box.h"
#include "app/config.h"
#include "app/start_up.h"
#include "screens/box_frame.h"

void resetProgramState() {
    initialiseDefaults();
    startUpState = StartUpState{};
    boxFrame = BoxFrame{};
    boxHeight = 0;
}
