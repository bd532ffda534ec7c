/*
 * Builds the action lists for three sub-menus and returns the task each screen function gives.
 * Apart from the Caller ID action, the actions take nothing from a run: they work on the global
 * config and reminders, and saving reports through noteProblem.
 */
#include "app/sub_menus.h"

#include "app/run_state.h"
#include "app/setup_screens.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/status_text.h"
#include "screens/sub_menus.h"
#include "storage/reminder_file.h"
#include "storage/settings_file.h"

namespace {

// Any code but on switches to on: 2 gives 1, while 1 or a stray 0 gives 2.
int switched(int onOff) { return onOff == OnOff::on ? OnOff::off : OnOff::on; }

void nextNamingMode() {
    // Steps 1, 2, 3 and back to 1; a code above 3 also lands on 1.
    config.logMode = config.logMode + 1 > LogMode::monthly ? LogMode::append : config.logMode + 1;
    computeLogFileName();
}

// A hand-edited code below off steps to off.
void switchLog() { config.logEnabled = config.logEnabled + 1 > OnOff::on ? OnOff::off : config.logEnabled + 1; }

}  // namespace

Task<> runSettingsMenu(RunState& run, MenuVisit& visit) {
    // The flag comes from the visit handed to the action, not from the outer visit.
    return openSettingsMenu({[](MenuVisit& on) { return setUpPhoneNumbers(on.newCallWhileWaiting); },
                             [](MenuVisit&) { return setUpPickUp(); }, [](MenuVisit&) { return setUpMessage(); },
                             [](MenuVisit&) { return setUpDialTiming(); }, [](MenuVisit&) { return setUpModem(false); },
                             [&run](MenuVisit&) { return setUpCallerId(run.callerRules, run.modem); }},
                            visit);
}

Task<> runLogFileMenu(MenuVisit& visit) {
    return openLogFileMenu(config, {setLogPath, nextNamingMode, switchLog, [] { noteProblem(saveSettings()); }}, visit);
}

Task<> runReminderMenu(MenuVisit& visit) {
    return openReminderMenu(config, reminders,
                            {setReminderTimes, [] { powerFailOn() = switched(powerFailOn()); },
                             [] { config.reminderEnabled = switched(config.reminderEnabled); },
                             [] {
                                 noteProblem(saveReminders());
                                 noteProblem(saveSettings());
                             }},
                            visit);
}
