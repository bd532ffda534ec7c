// Every shared record and table of the program, back to its launch value.
// The program starts once, but tests start it many times in one process.
#include "app/program_state.h"

#include "app/loop/loop_entry.h"
#include "app/start_up.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/pick_up_state.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "events/hook.h"
#include "modem/modem_state.h"
#include "screens/box_frame.h"
#include "screens/centered_box.h"
#include "screens/form.h"
#include "screens/form_keys.h"
#include "screens/log_panel.h"
#include "storage/stored_file.h"

void resetProgramState() {
    initialiseDefaults();
    startUpState = StartUpState{};
    boxFrame = BoxFrame{};
    boxHeight = 0;
    loop = LoopState{};
    loopControl = LoopControl{};
    statusClear();
    statusText.changed = redrawLogPanelIfShown;  // the panel follows its text wherever it changes
    mainScreenShown = false;
    forgetDrawnLogPanel();
    pickUp = PickUpState{};
    dial = DialState{};
    scheduler = SchedulerState{};
    modem = ModemState{};
    form = Form{};
    storage = StorageState{};
    arrowKey.clear();
    hookReset();
}
