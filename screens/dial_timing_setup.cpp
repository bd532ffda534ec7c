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

bool marked(const Form& form, int item) { return itemState(form, item) == OnOff::on; }

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(5, 30, " Dial Timing Set Up ");
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 14, "Begin Dialing:");
    screenWriteAt(10, 14, "Send the Message Codes:");
    screenWriteAt(15, 14, "Give Up dialing after:");
    screenWriteAt(17, 14, "Force Modem to Hang Up:");
}

void showValues(const Form& form) {
    screenSetForeground(colour::white);
    showField(form, minutesField, config.beginDialMins);
    showField(form, secondsField, config.beginDialSecs);
    if (config.beginDialWhen + 2 == afterEachCall || config.beginDialWhen + 2 == afterFirstCall)
        markItem(form, config.beginDialWhen + 2);
    if (config.sendCodesWhen + 2 == afterSilence || config.sendCodesWhen + 2 == secondsAfterDialing)
        markItem(form, config.sendCodesWhen + 2);
    showField(form, secondsAfterField, config.sendCodesAfterSecs);
    if (config.markTimeTones == OnOff::on) markItem(form, markTimeTones);
    showField(form, retriesField, std::to_string(config.giveUpRetries));
    showField(form, retrySecondsField, std::to_string(config.retrySecs));
    showField(form, hangUpField, config.hangUpSecs);
}

// Mark-time tones fill the wait of the seconds-after-dialing choice only.
void markKey(Form& form, const std::string& key) {
    int item = form.formFocus;
    if (item == markTimeTones) {
        if (marked(form, secondsAfterDialing)) toggleStar(key);
        return;
    }
    if (!isOptionKey(key)) return;
    if (item == afterEachCall || item == afterFirstCall)
        pairFlip(form, item, item == afterEachCall ? afterFirstCall : afterEachCall);
    if (item == afterSilence || item == secondsAfterDialing) {
        pairFlip(form, item, item == afterSilence ? secondsAfterDialing : afterSilence);
        if (marked(form, afterSilence)) clearMark(form, markTimeTones);
    }
}

void store(const Form& form) {
    config.beginDialWhen = marked(form, afterEachCall) ? BeginDialWhen::afterEachCall : BeginDialWhen::afterFirstCall;
    config.sendCodesWhen =
        marked(form, afterSilence) ? SendCodesWhen::afterSilence : SendCodesWhen::secondsAfterDialing;
    config.markTimeTones =
        config.sendCodesWhen == SendCodesWhen::secondsAfterDialing ? itemState(form, markTimeTones) : OnOff::off;
    // All of the minutes, as typed: a 10 is ten minutes.
    config.beginDialMins = readField(form, minutesField);
    config.beginDialSecs = readField(form, secondsField);
    config.sendCodesAfterSecs = readField(form, secondsAfterField);
    config.giveUpRetries = fieldNumber(readField(form, retriesField));
    config.retrySecs = fieldNumber(readField(form, retrySecondsField));
    config.hangUpSecs = readField(form, hangUpField);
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
    Form form = showLayoutForm(layout, formFrame(), {drawTexts, showValues});
    bool accepted = co_await runForm(form, rules);
    if (!accepted) co_return SetupChange::none;
    store(form);
    // The hang-up time and the dial speed are part of the initialisation string.
    co_return SetupChange::initString;
}
