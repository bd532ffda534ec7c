/*
 * Runs the setup screens as coroutines, each given the current records and handing back an edited
 * copy. An empty optional means nothing was accepted, and the record edited there stays as it was.
 * An accepted copy replaces the shared record before it is saved, so the run uses the new values
 * even if the save reports a problem. The returned SetupChange tells the caller whether the init
 * string or the port needs attention.
 */
#include "app/setup_screens.h"

#include <optional>

#include "app/run_state.h"
#include "calllog/log_file.h"
#include "core/caller_rules.h"
#include "core/config.h"
#include "core/status_text.h"
#include "modem/modem_state.h"
#include "screens/caller_id_setup.h"
#include "screens/dial_timing_setup.h"
#include "screens/log_path_screen.h"
#include "screens/message_setup.h"
#include "screens/modem_setup.h"
#include "screens/phone_number_setup.h"
#include "screens/pick_up_setup.h"
#include "screens/reminder_setup.h"
#include "storage/caller_rules_file.h"
#include "storage/phone_file.h"
#include "storage/reminder_file.h"
#include "storage/settings_file.h"

namespace {

// Assigns first because the save writes the shared config, not the accepted copy.
void storeSettings(RunState& run, const ConfigRecord& accepted) {
    config = accepted;
    noteProblem(run.status, saveSettings(config, run.storage));
}

}  // namespace

Task<SetupChange> setUpPhoneNumbers(RunState& run) {
    std::optional<PhoneTable> accepted = co_await runPhoneNumberSetupScreen(phones);
    if (accepted) {
        phones = *accepted;
        noteProblem(run.status, savePhoneNumbers(phones, run.storage));
    }
    // Runs after a cancelled screen too, as does the follow-up below.
    normaliseGroupDialing();
    if (!run.loop.newCallWhileWaiting) co_return SetupChange::none;
    // Set before the Pick Up screen opens, so that screen starts from the number of selected
    // phones. Accepting there saves it; cancelling leaves it in memory only.
    config.pickUpsPerCall = phones.selectedCount;
    co_await setUpPickUp(run);
    // Cleared only after the Pick Up screen has closed, whether or not it was accepted.
    run.loop.newCallWhileWaiting = false;
    co_return SetupChange::none;
}

Task<SetupChange> setUpPickUp(RunState& run) {
    std::optional<ConfigRecord> accepted = co_await openPickUpSetupScreen(config, phones);
    if (accepted) storeSettings(run, *accepted);
    co_return SetupChange::none;
}

Task<SetupChange> setUpMessage(RunState& run) {
    std::optional<ConfigRecord> accepted = co_await openMessageSetupScreen(config);
    if (!accepted) co_return SetupChange::none;
    storeSettings(run, *accepted);
    // Tests the newly stored sendPause, since storeSettings has already replaced config.
    co_return config.sendPause == OnOff::on ? SetupChange::initString : SetupChange::none;
}

Task<SetupChange> setUpDialTiming(RunState& run) {
    std::optional<ConfigRecord> accepted = co_await openDialTimingSetupScreen(config);
    if (!accepted) co_return SetupChange::none;
    config = *accepted;
    noteProblem(run.status, saveSettings(config, run.storage));
    co_return SetupChange::initString;
}

Task<SetupChange> setUpModem(RunState& run, bool afterFailedCheck) {
    std::optional<ConfigRecord> accepted = co_await openModemSetupScreen(config);
    if (!accepted) co_return SetupChange::none;
    config = *accepted;
    // Follows the assignment so that the device is rebuilt with the new settings in place.
    rebuildComDevice();
    noteProblem(run.status, saveSettings(config, run.storage));
    co_return afterFailedCheck ? SetupChange::none : SetupChange::portReopen;
}

Task<SetupChange> setUpCallerId(RunState& run) {
    std::optional<CallerIdChoices> accepted = co_await openCallerIdSetupScreen(config, run.callerRules);
    if (!accepted) co_return SetupChange::none;
    // Compared before storeSettings overwrites config; afterwards old and new would be equal and
    // the switch would go unnoticed.
    const bool switchedOn = accepted->settings.callerIdOn && !config.callerIdOn;
    storeSettings(run, accepted->settings);
    run.callerRules = accepted->rules;
    noteProblem(run.status, saveCallerRules(run.callerRules, run.storage));
    if (!switchedOn) co_return SetupChange::none;
    // Only a change from off to on forgets an earlier refusal; editing rules with caller ID
    // already on keeps it.
    run.modem.callerIdRefused = false;
    co_return SetupChange::initString;
}

Task<> setReminderTimes(RunState& run) {
    std::optional<ReminderTable> accepted = co_await showReminderScreen(reminders);
    if (!accepted) co_return;
    reminders = *accepted;
    noteProblem(run.status, saveReminders(reminders, run.storage));
}

Task<> setLogPath(RunState& run) {
    config.logPath = co_await editLogPath(config.logPath);
    // Must follow the new path, from which the file name is computed. Nothing is saved here.
    computeLogFileName(run.log, config);
}
