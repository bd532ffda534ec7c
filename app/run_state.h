#pragma once
// Everything one run of the program owns: made fresh for each run (and for
// each test's run), and handed by reference to the steps that need it.
#include "app/loop/loop_entry.h"
#include "app/start_up.h"
#include "calllog/log_file.h"
#include "core/caller_rules.h"
#include "core/loop_state.h"
#include "core/pick_up_state.h"
#include "core/scheduler_state.h"
#include "core/status_text.h"
#include "dialer/dial_state.h"
#include "events/hook.h"
#include "modem/modem_state.h"
#include "screens/log_panel.h"
#include "storage/stored_file.h"

struct RunState {
    StatusText status;  ///< the log panel's text
    StartUpState startUp;
    LoopControl control;  ///< the driver's own: the port and modem watch, screens open, changes to apply
    LoopState loop;
    PickUpState pickUp;
    SchedulerState scheduler;
    DialState dial;
    ModemState modem;
    CallLog log;
    CallerRules callerRules;
    LogPanelView panel;    ///< what the screen shows of the log panel
    StorageState storage;  ///< what the loads and saves know of the stored files
    HookState hook;
};
