// Every shared record and table of the program, back to its launch value.
// The program starts once, but tests start it many times in one process.
#include "app/program_state.h"

#include "app/centered_box.h"
#include "app/config.h"
#include "app/loop_state.h"
#include "app/monitor_loop.h"
#include "app/pick_up_state.h"
#include "app/start_up.h"
#include "app/status_text.h"
#include "calllog/log_panel.h"
#include "dialer/dial_state.h"
#include "modem/modem_state.h"
#include "reminders/scheduler_state.h"
#include "screens/box_frame.h"

void resetProgramState() {
    initialiseDefaults();
    startUpState = StartUpState{};
    boxFrame = BoxFrame{};
    boxHeight = 0;
    loop = LoopState{};
    loopControl = LoopControl{};
    statusClear();
    mainScreenShown = false;
    pickUp = PickUpState{};
    dial = DialState{};
    scheduler = SchedulerState{};
    modem = ModemState{};
}
