#include "app/setup_screens.h"

#include <optional>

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

void storeSettings(const ConfigRecord& accepted) {
    config = accepted;
    noteProblem(saveSettings());
}

}  // namespace

Task<SetupChange> setUpPhoneNumbers(int& newCallWhileWaiting) {
    std::optional<PhoneTable> accepted = co_await runPhoneNumberSetupScreen(phones);
    if (accepted) {
        phones = *accepted;
        noteProblem(savePhoneNumbers());
    }
    normaliseGroupDialing();
    if (newCallWhileWaiting <= 0) co_return SetupChange::none;
    config.pickUpsPerCall = phones.selectedCount;
    co_await setUpPickUp();
    newCallWhileWaiting = 0;
    co_return SetupChange::none;
}

Task<SetupChange> setUpPickUp() {
    std::optional<ConfigRecord> accepted = co_await openPickUpSetupScreen(config, phones);
    if (accepted) storeSettings(*accepted);
    co_return SetupChange::none;
}

Task<SetupChange> setUpMessage() {
    std::optional<ConfigRecord> accepted = co_await openMessageSetupScreen(config);
    if (!accepted) co_return SetupChange::none;
    storeSettings(*accepted);
    co_return config.sendPause == OnOff::on ? SetupChange::initString : SetupChange::none;
}

Task<SetupChange> setUpDialTiming() {
    std::optional<ConfigRecord> accepted = co_await openDialTimingSetupScreen(config);
    if (!accepted) co_return SetupChange::none;
    config = *accepted;
    // The next call waits the new delay, not only the next run.
    computeBeginDialDelay();
    noteProblem(saveSettings());
    co_return SetupChange::initString;
}

Task<SetupChange> setUpModem(bool afterFailedCheck) {
    std::optional<ConfigRecord> accepted = co_await openModemSetupScreen(config);
    if (!accepted) co_return SetupChange::none;
    config = *accepted;
    rebuildComDevice();
    rebuildComOpenString();
    noteProblem(saveSettings());
    co_return afterFailedCheck ? SetupChange::none : SetupChange::portReopen;
}

Task<SetupChange> setUpCallerId(CallerRules& rules, ModemState& modem) {
    std::optional<CallerIdChoices> accepted = co_await openCallerIdSetupScreen(config, rules);
    if (!accepted) co_return SetupChange::none;
    const bool switchedOn = accepted->settings.callerIdOn && !config.callerIdOn;
    storeSettings(accepted->settings);
    rules = accepted->rules;
    noteProblem(saveCallerRules(rules));
    if (!switchedOn) co_return SetupChange::none;
    modem.callerIdRefused = false;
    co_return SetupChange::initString;
}

Task<> setReminderTimes() {
    std::optional<ReminderTable> accepted = co_await showReminderScreen(reminders);
    if (!accepted) co_return;
    reminders = *accepted;
    noteProblem(saveReminders());
}

Task<> setLogPath() {
    config.logPath = co_await editLogPath(config.logPath);
    computeLogFileName();
}
