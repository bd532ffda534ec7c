/*
 * Opens three sub-menus by pairing a screen function with a list of actions, and returns its task
 * to the caller. The actions change the global config and reminders in memory, or open a set-up
 * screen on the run. The last action of the Log File and Reminder lists saves, passing the outcome
 * to the run's status.
 */
#include "app/sub_menu_actions.h"

#include "app/run_state.h"
#include "app/setup_screens.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/status_text.h"
#include "screens/sub_menus.h"
#include "storage/reminder_file.h"
#include "storage/settings_file.h"

namespace {

int switched(int onOff) { return onOff == OnOff::on ? OnOff::off : OnOff::on; }

void nextNamingMode(CallLog& log) {
    config.logMode = config.logMode + 1 > LogMode::monthly ? LogMode::append : config.logMode + 1;
    // Log lines go to log.logFileName, so without this they would stay in the file of the former
    // mode.
    computeLogFileName(log, config);
}

// A hand-edited code below off steps to off.
void switchLog() { config.logEnabled = config.logEnabled + 1 > OnOff::on ? OnOff::off : config.logEnabled + 1; }

}  // namespace

Task<> runSettingsMenu(RunState& run, MenuVisit& visit) {
    // Actions are bound by position, so their order matters. They hold run by reference: it must
    // outlive their last call.
    return openSettingsMenu(
        {[&run](MenuVisit&) { return setUpPhoneNumbers(run); }, [&run](MenuVisit&) { return setUpPickUp(run); },
         [&run](MenuVisit&) { return setUpMessage(run); }, [&run](MenuVisit&) { return setUpDialTiming(run); },
         [&run](MenuVisit&) { return setUpModem(run, false); }, [&run](MenuVisit&) { return setUpCallerId(run); }},
        visit);
}

Task<> runLogFileMenu(RunState& run, MenuVisit& visit) {
    return openLogFileMenu(config,
                           {[&run] { return setLogPath(run); }, [&run] { nextNamingMode(run.log); }, switchLog,
                            [&run] { noteProblem(run.status, saveSettings(config, run.storage)); }},
                           visit);
}

Task<> runReminderMenu(RunState& run, MenuVisit& visit) {
    return openReminderMenu(config, reminders,
                            {[&run] { return setReminderTimes(run); }, [] { powerFailOn() = switched(powerFailOn()); },
                             [] { config.reminderEnabled = switched(config.reminderEnabled); },
                             [&run] {
                                 // Both files are needed: the power-fail flag is in reminders,
                                 // reminderEnabled in config.
                                 noteProblem(run.status, saveReminders(reminders, run.storage));
                                 noteProblem(run.status, saveSettings(config, run.storage));
                             }},
                            visit);
}
