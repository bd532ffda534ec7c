// The Message Set Up screen, a layout form: the message goes out in the
// order of its rows. Its exceptions to the common edit loop: the code field
// is skipped while the private code is off, the time of the call and the
// pause exclude each other, and the three one-digit fields take digits only.
#include "screens/message_setup.h"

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
    privateCodeOn = 1,
    privateCodeField,
    callNumberOn,
    callNumberDigital,
    callNumberTones,
    callNumberToneField,
    timeOfCallOn,
    pauseOn,
    pauseField,
    ringCountOn,
    ringCountDigital,
    ringCountTones,
    ringCountToneField,
    poundOn,
    starAsDashOn,
    cancelButton,
    okButton,
};

const FormLayout layout{{
                            {ItemKind::Check, 9, 15, 1, "Private Code"},
                            {ItemKind::Entry, 9, 33, 16, ""},
                            {ItemKind::Check, 11, 15, 1, "Call Number"},
                            {ItemKind::Option, 11, 36, 1, "Digital"},
                            {ItemKind::Option, 11, 49, 1, "Tones - Code:"},
                            {ItemKind::Entry, 11, 66, 1, ""},
                            {ItemKind::Check, 13, 15, 1, "Time of Call - (Digital Only)"},
                            {ItemKind::Check, 14, 15, 1, "Pause in Seconds:"},
                            {ItemKind::Entry, 14, 36, 1, ""},
                            {ItemKind::Check, 16, 15, 1, "Number of Rings"},
                            {ItemKind::Option, 16, 36, 1, "Digital"},
                            {ItemKind::Option, 16, 49, 1, "Tones - Code:"},
                            {ItemKind::Entry, 16, 66, 1, ""},
                            {ItemKind::Check, 18, 15, 1, "Terminate with `#' (for Pager Service)"},
                            {ItemKind::Check, 19, 15, 1, "Pager Service supports `*' as Dash"},
                            {ItemKind::Button, 21, 40, 0, "ESC=CANCEL"},
                            {ItemKind::Button, 21, 57, 1, "ENTER=OK"},
                        },
                        {}};

bool marked(const Form& form, int item) { return itemState(form, item) == OnOff::on; }

bool showsX(const Form& form, int item) {
    const FormItem& it = form.item(item);
    return screenCharAt(it.row, it.column) == 'X';
}

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(5, 32, " Message Set Up ");
    screenSetForeground(colour::lightCyan);
    screenWriteAt(6, 17, "After Dialing, Telvora will send the");
    screenWriteAt(7, 14, "selected information, in order - from top to bottom");
    screenSetForeground(colour::yellow);
}

void markIf(const Form& form, bool on, int item) {
    if (on) markItem(form, item);
}

void showValues(const Form& form) {
    screenSetForeground(colour::white);
    if (config.sendPrivateCode == OnOff::on) {
        markItem(form, privateCodeOn);
        showField(form, privateCodeField, config.privateCode);
    }
    markIf(form, config.sendCallNumber == OnOff::on, callNumberOn);
    markIf(form, config.callNumberFormat == CallNumberFormat::digital, callNumberDigital);
    markIf(form, config.callNumberFormat == CallNumberFormat::tones, callNumberTones);
    showField(form, callNumberToneField, config.callNumberToneCode);
    markIf(form, config.sendTimeOfCall == OnOff::on, timeOfCallOn);
    markIf(form, config.sendPause == OnOff::on, pauseOn);
    std::string pause = std::to_string(config.pauseSecs);
    showField(form, pauseField, pause.substr(pause.size() - 1));
    markIf(form, config.sendRingCount == OnOff::on, ringCountOn);
    markIf(form, config.ringCountFormat == RingCountFormat::digital, ringCountDigital);
    markIf(form, config.ringCountFormat == RingCountFormat::tones, ringCountTones);
    showField(form, ringCountToneField, config.ringCountToneCode);
    markIf(form, config.terminateWithPound == OnOff::on, poundOn);
    markIf(form, config.starAsDash == OnOff::on, starAsDashOn);
}

// The code field is for the private code only.
void skipCodeField(Form& form, int step) {
    if (form.formFocus == privateCodeField && !showsX(form, privateCodeOn)) form.formFocus += step;
}

void clearIfMarked(const Form& form, int item) {
    if (showsX(form, item)) clearMark(form, item);
}

void markKey(Form& form, const std::string& key) {
    int item = form.formFocus;
    if (item == callNumberDigital || item == callNumberTones) {
        if (isOptionKey(key)) pairFlip(form, item, item == callNumberDigital ? callNumberTones : callNumberDigital);
        return;
    }
    if (item == ringCountDigital || item == ringCountTones) {
        if (isOptionKey(key)) pairFlip(form, item, item == ringCountDigital ? ringCountTones : ringCountDigital);
        return;
    }
    if (key == " " || key == "x" || key == "X") toggleCheck(key == " " ? key : "X");
    if (item == privateCodeOn) {
        const std::string blankField(16, ' ');
        showField(form, privateCodeField, showsX(form, privateCodeOn) ? config.privateCode + blankField : blankField);
    }
    if (item == timeOfCallOn) clearIfMarked(form, pauseOn);
    if (item == pauseOn) clearIfMarked(form, timeOfCallOn);
}

// The one-digit fields take a digit in their cell and step off at either side.
bool digitFieldKey(Form& form, const std::string& key, KeyResult& result) {
    int item = form.formFocus;
    if (item != callNumberToneField && item != pauseField && item != ringCountToneField) return false;
    result = KeyResult::stay;
    if (key == "Lt" || key == "\b") {
        --form.formFocus;
        result = KeyResult::moved;
    } else if (key == "Rt") {
        ++form.formFocus;
        result = KeyResult::moved;
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        showField(form, item, key);
    }
    return true;
}

std::string trailingBlanksRemoved(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string cellOf(const Form& form, int item) { return readField(form, item).substr(0, 1); }

SetupChange store(const Form& form) {
    config.sendPrivateCode = itemState(form, privateCodeOn);
    config.sendCallNumber = itemState(form, callNumberOn);
    config.sendTimeOfCall = itemState(form, timeOfCallOn);
    config.sendPause = itemState(form, pauseOn);
    config.sendRingCount = itemState(form, ringCountOn);
    config.terminateWithPound = itemState(form, poundOn);
    config.starAsDash = itemState(form, starAsDashOn);
    if (marked(form, callNumberDigital)) config.callNumberFormat = CallNumberFormat::digital;
    if (marked(form, callNumberTones)) config.callNumberFormat = CallNumberFormat::tones;
    if (marked(form, ringCountDigital)) config.ringCountFormat = RingCountFormat::digital;
    if (marked(form, ringCountTones)) config.ringCountFormat = RingCountFormat::tones;
    if (config.sendPrivateCode == OnOff::on)
        config.privateCode = trailingBlanksRemoved(readField(form, privateCodeField));
    if (config.sendCallNumber == OnOff::on && config.callNumberFormat == CallNumberFormat::tones)
        config.callNumberToneCode = cellOf(form, callNumberToneField);
    bool pauseChanged = config.sendPause == OnOff::on;
    if (pauseChanged) config.pauseSecs = fieldNumber(cellOf(form, pauseField));
    if (config.sendRingCount == OnOff::on && config.ringCountFormat == RingCountFormat::tones)
        config.ringCountToneCode = cellOf(form, ringCountToneField);
    // The pause length is part of the initialisation string.
    noteProblem(saveSettings());
    return pauseChanged ? SetupChange::initString : SetupChange::none;
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 22, {5, 8, 20}, {10, 12, 15, 17}}; }

}  // namespace

Task<SetupChange> openMessageSetupScreen() {
    FormRules rules;
    rules.lastItem = starAsDashOn;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.afterStep = skipCodeField;
    rules.markKey = markKey;
    rules.entryKey = digitFieldKey;
    Form form = showLayoutForm(layout, formFrame(), {drawTexts, showValues});
    bool accepted = co_await runForm(form, rules);
    co_return accepted ? store(form) : SetupChange::none;
}
