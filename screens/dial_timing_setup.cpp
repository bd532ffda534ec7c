// The Dial Timing Set Up screen, a layout form. Its one exception to the
// common loop: mark-time tones go with the seconds-after-dialing choice only.
#include "screens/dial_timing_setup.h"

#include "core/config.h"
#include "core/status_text.h"
#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_screen.h"
#include "storage/settings_file.h"

namespace {

enum Item {
    minutesField = 1,
    secondsField,
    afterEachCall,
    afterFirstCall,
    afterSilence,
    secondsAfterDialing,
    secondsAfterField,
    markTimeTones,
    retriesField,
    retrySecondsField,
    hangUpField,
    cancelButton,
    okButton,
};

const FormLayout layout{{
                            {ItemKind::Entry, 7, 30, 3, "Mins."},
                            {ItemKind::Entry, 7, 42, 2, "Secs."},
                            {ItemKind::Option, 8, 19, 1, "After Each Call"},
                            {ItemKind::Option, 8, 41, 1, "After 1st Call (Queing)"},
                            {ItemKind::Option, 11, 19, 1, "After 5 Seconds of Silence"},
                            {ItemKind::Option, 12, 19, 1, ""},
                            {ItemKind::Entry, 12, 23, 2, "Seconds After Dialing"},
                            {ItemKind::Option, 13, 19, 1, "Send Mark-Time Tones while Waiting"},
                            {ItemKind::Entry, 15, 37, 2, "retries"},
                            {ItemKind::Entry, 15, 50, 3, "seconds apart"},
                            {ItemKind::Entry, 17, 38, 2, "Seconds After Dialing (S7)"},
                            {ItemKind::Button, 19, 40, 0, "ESC=CANCEL"},
                            {ItemKind::Button, 19, 57, 1, "ENTER=OK"},
                        },
                        {}};

bool marked(int item) { return itemState(item) == OnOff::on; }

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(5, 30, " Dial Timing Set Up ");
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 14, "Begin Dialing:");
    screenWriteAt(10, 14, "Send the Message Codes:");
    screenWriteAt(15, 14, "Give Up dialing after:");
    screenWriteAt(17, 14, "Force Modem to Hang Up:");
}

void showValues() {
    screenSetForeground(colour::white);
    showField(minutesField, config.beginDialMins);
    showField(secondsField, config.beginDialSecs);
    if (config.beginDialWhen + 2 == afterEachCall || config.beginDialWhen + 2 == afterFirstCall)
        markItem(config.beginDialWhen + 2);
    if (config.sendCodesWhen + 2 == afterSilence || config.sendCodesWhen + 2 == secondsAfterDialing)
        markItem(config.sendCodesWhen + 2);
    showField(secondsAfterField, config.sendCodesAfterSecs);
    if (config.markTimeTones == OnOff::on) markItem(markTimeTones);
    showField(retriesField, std::to_string(config.giveUpRetries));
    showField(retrySecondsField, std::to_string(config.retrySecs));
    showField(hangUpField, config.hangUpSecs);
}

// Mark-time tones fill the wait of the seconds-after-dialing choice only.
void markKey(const std::string& key) {
    int item = form.formFocus;
    if (item == markTimeTones) {
        if (marked(secondsAfterDialing)) toggleStar(key);
        return;
    }
    if (!isOptionKey(key)) return;
    if (item == afterEachCall || item == afterFirstCall)
        pairFlip(item, item == afterEachCall ? afterFirstCall : afterEachCall);
    if (item == afterSilence || item == secondsAfterDialing) {
        pairFlip(item, item == afterSilence ? secondsAfterDialing : afterSilence);
        if (marked(afterSilence)) clearMark(markTimeTones);
    }
}

void store() {
    config.beginDialWhen = marked(afterEachCall) ? BeginDialWhen::afterEachCall : BeginDialWhen::afterFirstCall;
    config.sendCodesWhen = marked(afterSilence) ? SendCodesWhen::afterSilence : SendCodesWhen::secondsAfterDialing;
    config.markTimeTones =
        config.sendCodesWhen == SendCodesWhen::secondsAfterDialing ? itemState(markTimeTones) : OnOff::off;
    // All of the minutes, as typed: a 10 is ten minutes.
    config.beginDialMins = readField(minutesField);
    config.beginDialSecs = readField(secondsField);
    config.sendCodesAfterSecs = readField(secondsAfterField);
    config.giveUpRetries = fieldNumber(readField(retriesField));
    config.retrySecs = fieldNumber(readField(retrySecondsField));
    config.hangUpSecs = readField(hangUpField);
    // The next call waits the new delay, not only the next run.
    computeBeginDialDelay();
    noteProblem(saveSettings());
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 20, {5, 6, 18}, {9, 14, 16}}; }

}  // namespace

Task<SetupChange> openDialTimingSetupScreen() {
    FormRules rules;
    rules.lastItem = hangUpField;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.markKey = markKey;
    // Every field is a number the dialer or the modem reads; a letter would be sent as typed.
    rules.entryKey = refuseAllButDigits;
    bool accepted = co_await runLayoutForm(layout, formFrame(), drawTexts, showValues, rules);
    if (!accepted) co_return SetupChange::none;
    store();
    // The hang-up time and the dial speed are part of the initialisation string.
    co_return SetupChange::initString;
}
