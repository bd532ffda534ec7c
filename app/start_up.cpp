// The start-up sequence. Each step is a function named for what it does;
// startUp runs them in order. F10 shuts the program down from the moment
// the key events are defined.
#include "app/start_up.h"

#include <cstdlib>
#include <optional>

#include "app/loop/announce.h"
#include "app/loop/driver.h"
#include "app/menu_keys.h"
#include "app/modem_check.h"
#include "app/program_exit.h"
#include "app/run_state.h"
#include "app/shut_down.h"
#include "calllog/log_file.h"
#include "core/config.h"
#include "core/loop_state.h"
#include "core/status_text.h"
#include "core/version.h"
#include "events/hook.h"
#include "modem/modem_state.h"
#include "modem/trace_file.h"
#include "mqtt/broker_client.h"
#include "platform/directory_lock.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "reminders/scheduler.h"
#include "screens/colours.h"
#include "screens/form_keys.h"
#include "screens/message_boxes.h"
#include "screens/phone_number_setup.h"
#include "screens/title_screen.h"
#include "storage/caller_rules_file.h"
#include "storage/phone_file.h"
#include "storage/reminder_file.h"
#include "storage/settings_file.h"

const char* const colourRefusalText = "This program requires a Color Monitor, CGA or higher";
const char* const noTerminalAdvice = "; run it in a terminal, or in tmux for a service\n";

namespace {

// Refuses standard streams that are not a terminal, and a terminal that
// cannot show colour text or is too small, before anything else is done:
// nothing is drawn and no file is touched.
void checkDisplay() {
    switch (screenOpen()) {
        case ScreenOpenResult::ready: useColours(colours::blank); return;
        case ScreenOpenResult::noTerminal:
            // Standard output may be a file or a pipe that nobody reads.
            screenPrintError("telvora: " + screenTerminalProblem() + noTerminalAdvice);
            throw ProgramExit{ExitStatus::usage};
        case ScreenOpenResult::noColour:
            screenClearPlain();
            screenPrintPlain(std::string("\n") + colourRefusalText + "\n");
            throw ProgramExit{ExitStatus::refused};
        case ScreenOpenResult::tooSmall:
            screenPrintPlain(screenSizeProblem() + "\n");
            throw ProgramExit{ExitStatus::refused};
    }
}

// The second would page every call again, and take the normalExit 0 the
// first saved for a power failure. It leaves as it came: nothing drawn.
[[noreturn]] void refuseSecondTelvora(long holder) {
    std::string directory = fileCurrentDirectory();
    std::string pid = holder > 0 ? " (pid " + std::to_string(holder) + ")" : "";
    screenAbandon();
    screenPrintError("telvora: Telvora already runs in " + (directory.empty() ? "." : directory) + pid + "\n");
    throw ProgramExit{ExitStatus::alreadyRunning};
}

// One Telvora per data directory, settled before any file is read or
// written. Where no lock can be made, no file can be saved either: the run
// goes on and says so.
void claimDataDirectory(RunState& run) {
    DirectoryLock lock = directoryLock(".");
    if (lock.outcome == DirectoryLock::Outcome::held) refuseSecondTelvora(lock.holder);
    if (lock.outcome == DirectoryLock::Outcome::failed)
        noteOnPanel(run.status, std::string("Cannot lock ") + directoryLockName + " (" + lock.reason +
                                    "): a second Telvora could start here");
}

void readCommandLine(RunState& run, const std::vector<std::string>& words) {
    run.startUp.commandLine = parseCommandLine(words);
    for (int port = 1; port <= 2; ++port)
        if (!run.startUp.commandLine.comDevice[port].empty())
            serialSetDevice(port, run.startUp.commandLine.comDevice[port]);
    hookSetProgram(run.hook, run.status, run.startUp.commandLine.hook);
}

// A device given for the other port is taken, but this run will not use it;
// the settings' port is known only once they are loaded. A device the run
// opens anyway needs no word (the service names it for both ports).
void noteUnusedDeviceWords(RunState& run) {
    for (int port = 1; port <= 2; ++port) {
        const std::string& device = run.startUp.commandLine.comDevice[port];
        if (device.empty() || port == config.comPort || device == serialDevice(config.comPort)) continue;
        noteOnPanel(run.status, "COM" + std::to_string(port) + "=" + device + " given; the settings use COM" +
                                    std::to_string(config.comPort));
    }
}

void defineKeyEvents(RunState& run) {
    keyEventAttach(KeyEvent::f10, [&run] { shutDown(run); });
    keyEventEnable(KeyEvent::f10);
    startArrowKeyEvents();
    terminationEventAttach([&run] { shutDown(run, ShutDownCause::asked); });
}

// F1 to F5 are live from here, but do nothing until the main screen attaches handlers.
void enableMenuKeyEvents() {
    for (KeyEvent event : {KeyEvent::f1, KeyEvent::f2, KeyEvent::f3, KeyEvent::f4, KeyEvent::f5}) keyEventEnable(event);
}

// Telvora cannot page without its numbers: the screen comes back until a
// file exists. When it cannot be written, the user may leave instead. A
// damaged file's notice says on the screen why it opened.
Task<> askForPhoneNumbers(RunState& run, std::string why) {
    for (;;) {
        std::optional<PhoneTable> accepted = co_await runPhoneNumberSetupScreen(phones, why);
        if (!accepted) continue;
        phones = *accepted;
        std::string saved = savePhoneNumbers(phones, run.storage);
        if (saved.empty() && loadPhoneNumbers(phones, run.storage).result == StoredFileRead::read) break;
        std::string problem = saved.empty() ? "QX_NMBRS.DAT was written but cannot be read back" : saved;
        bool quit = co_await askToQuitAfterFailedSave(problem);
        if (quit) shutDown(run);
    }
    showGettingFiles();
}

// The settings and reminder loaders repair a missing or damaged file
// themselves; the numbers are asked for.
Task<> loadStoredFiles(RunState& run) {
    noteProblem(run.status, loadSettings(config, run.storage));
    StoredFileLoad numbers = loadPhoneNumbers(phones, run.storage);
    noteProblem(run.status, numbers.notice);
    if (numbers.result == StoredFileRead::missing || numbers.result == StoredFileRead::damaged)
        co_await askForPhoneNumbers(run, numbers.notice);
    noteProblem(run.status, loadReminders(reminders, run.storage));
    noteProblem(run.status, loadCallerRules(run.callerRules, run.storage).notice);
    computeLogFileName(run.log, config);
    run.startUp.filesLoaded = true;
}

void startTraceIfAsked(RunState& run) {
    if (!run.startUp.commandLine.debug) return;
    run.modem.trace.enabled = true;
    startTrace(run.modem.trace);
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// MQTT= and its words, refused before anything is shown: a line that was
// to publish must not run as if nothing had been said. A service takes
// them from its environment file: a word not given comes from TELVORA_MQTT,
// TELVORA_MQTT_ID or TELVORA_MQTT_CA.
BrokerSettingsRead readBrokerWords(const std::vector<std::string>& words) {
    CommandLine line = parseCommandLine(words);
    BrokerWords broker{line.mqttUrl, line.mqttId, line.mqttCa, environmentValue("TELVORA_MQTT_PASSWORD_FILE")};
    if (broker.url.empty()) broker.url = environmentValue("TELVORA_MQTT");
    if (broker.lineId.empty()) broker.lineId = environmentValue("TELVORA_MQTT_ID");
    if (broker.caFile.empty()) broker.caFile = environmentValue("TELVORA_MQTT_CA");
    BrokerSettingsRead read = readBrokerSettings(broker);
    if (!read.problem.empty()) throw ProgramExit{ExitStatus::usage, "telvora: " + read.problem};
    return read;
}

// The line's id comes from the device of the settings' port unless MQTT_ID= names it.
void connectToBroker(RunState& run, std::optional<BrokerClient>& broker,
                     const std::optional<BrokerSettings>& settings) {
    if (!settings) return;
    std::string lineId = settings->lineId.empty() ? lineIdOfDevice(serialDevice(config.comPort)) : settings->lineId;
    broker.emplace(*settings, lineId, versionText, run.status);
    run.control.broker = &*broker;
}

// The steps from the files to the monitor, in the event loop. The broker
// client is the run's, and ends with it.
Task<> startUpAndWatch(RunState& run, std::vector<std::string> words) {
    std::optional<BrokerSettings> brokerSettings = readBrokerWords(words).settings;
    std::optional<BrokerClient> broker;
    checkDisplay();
    claimDataDirectory(run);
    readCommandLine(run, words);
    initialiseDefaults();
    run.loop.newCallWhileWaiting = true;
    screenSetWindow(1, 25);
    screenClear();
    defineKeyEvents(run);
    enableMenuKeyEvents();
    useColours(colours::blank);
    screenClear();
    if (!run.startUp.commandLine.fast) co_await showTitleScreen();
    showGettingFiles();
    co_await loadStoredFiles(run);
    connectToBroker(run, broker, brokerSettings);
    noteUnusedDeviceWords(run);
    startTraceIfAsked(run);
    ModemCheckOutcome checked = co_await checkModem(run);
    tellTraceFailure(run);
    if (checked == ModemCheckOutcome::quit) shutDown(run, ShutDownCause::modemNotResponding);
    decidePowerFailNotice(run.scheduler);
    // The menu keys open their screens from the main screen on.
    EventLoop& events = co_await thisLoop();
    attachMenuKeys(run, events);
    co_await runMonitorLoop(run);
}

}  // namespace

void startUp(RunState& run, const std::vector<std::string>& words) {
    runToEnd(startUpAndWatch(run, words));
    throw ProgramExit{ExitStatus::quit};
}
