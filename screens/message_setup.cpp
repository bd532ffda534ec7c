// The Message Set Up screen, a layout form: the message goes out in the
// order of its rows. Its exceptions to the common edit loop: the code field
// is skipped while the private code is off, the time of the call and the
// pause exclude each other, and the three one-digit fields take digits only.
#include "screens/message_setup.h"

#include "core/config.h"
#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_screen.h"

namespace {

// The numbers run with the layout entries below, counted from 1: pauseField is 9, and the ninth
// entry is the cell at row 14, column 36. The order also matters to digitFieldKey, which leaves a
// field by adding or taking 1.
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

// Looks at the screen itself, so within one key it already sees the result of a toggle; the form
// must still be drawn.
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

void showValues(const Form& form, const ConfigRecord& shown) {
    screenSetForeground(colour::white);
    // With the private code off the field is left blank even if the record holds a code, just as
    // markKey blanks it.
    if (shown.sendPrivateCode == OnOff::on) {
        markItem(form, privateCodeOn);
        showField(form, privateCodeField, shown.privateCode);
    }
    markIf(form, shown.sendCallNumber == OnOff::on, callNumberOn);
    markIf(form, shown.callNumberFormat == CallNumberFormat::digital, callNumberDigital);
    markIf(form, shown.callNumberFormat == CallNumberFormat::tones, callNumberTones);
    showField(form, callNumberToneField, shown.callNumberToneCode);
    markIf(form, shown.sendTimeOfCall == OnOff::on, timeOfCallOn);
    markIf(form, shown.sendPause == OnOff::on, pauseOn);
    std::string pause = std::to_string(shown.pauseSecs);
    // The field has one cell, so the last digit alone is shown: 5 gives 5 and 12 gives 2.
    showField(form, pauseField, pause.substr(pause.size() - 1));
    markIf(form, shown.sendRingCount == OnOff::on, ringCountOn);
    markIf(form, shown.ringCountFormat == RingCountFormat::digital, ringCountDigital);
    markIf(form, shown.ringCountFormat == RingCountFormat::tones, ringCountTones);
    showField(form, ringCountToneField, shown.ringCountToneCode);
    markIf(form, shown.terminateWithPound == OnOff::on, poundOn);
    markIf(form, shown.starAsDash == OnOff::on, starAsDashOn);
}

// The code field is for the private code only.
void skipCodeField(Form& form, int step) {
    // With a step of 1 the focus passes from the field, item 2, on to item 3; with a step of -1 it
    // returns to item 1.
    if (form.formFocus == privateCodeField && !showsX(form, privateCodeOn)) form.formFocus += step;
}

void clearIfMarked(const Form& form, int item) {
    if (showsX(form, item)) clearMark(form, item);
}

// The two Digital/Tones pairs return early, so the check-box toggle and its side effects do not
// run for them. The side effects come after the toggle because they go by the new state of the
// box.
void markKey(Form& form, const std::string& key, const std::string& privateCode) {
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
        // Sixteen blanks, the width of the field, wipe it when the mark is off and follow the code
        // when it is on, so a short code leaves no old characters behind it. Anything typed there
        // before gives way to the stored code.
        const std::string blankField(16, ' ');
        showField(form, privateCodeField, showsX(form, privateCodeOn) ? privateCode + blankField : blankField);
    }
    // The item in focus wins: marking the time clears the pause and the other way round. Unmarking
    // one clears the other as well if it is set, so both can end up off.
    if (item == timeOfCallOn) clearIfMarked(form, pauseOn);
    if (item == pauseOn) clearIfMarked(form, timeOfCallOn);
}

// The one-digit fields take a digit in their cell and step off at either side.
bool digitFieldKey(Form& form, const std::string& key, KeyResult& result) {
    int item = form.formFocus;
    if (item != callNumberToneField && item != pauseField && item != ringCountToneField) return false;
    // A key that none of the branches takes still counts as handled, so a letter typed here
    // changes nothing.
    result = KeyResult::stay;
    // Backspace does the same as Lt and erases nothing. From pauseField, 9, this lands on pauseOn,
    // 8, while Rt goes to ringCountOn, 10.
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
    // For blanks alone the search gives npos, and adding 1 wraps it to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string cellOf(const Form& form, int item) { return readField(form, item).substr(0, 1); }

// Works on a copy, so settings without an item on this screen come through unchanged. The on/off
// states are taken first because the conditions further down test the new values.
ConfigRecord accepted(const Form& form, ConfigRecord record) {
    record.sendPrivateCode = itemState(form, privateCodeOn);
    record.sendCallNumber = itemState(form, callNumberOn);
    record.sendTimeOfCall = itemState(form, timeOfCallOn);
    record.sendPause = itemState(form, pauseOn);
    record.sendRingCount = itemState(form, ringCountOn);
    record.terminateWithPound = itemState(form, poundOn);
    record.starAsDash = itemState(form, starAsDashOn);
    // If neither mark of a pair is on, the record keeps its former format.
    if (marked(form, callNumberDigital)) record.callNumberFormat = CallNumberFormat::digital;
    if (marked(form, callNumberTones)) record.callNumberFormat = CallNumberFormat::tones;
    if (marked(form, ringCountDigital)) record.ringCountFormat = RingCountFormat::digital;
    if (marked(form, ringCountTones)) record.ringCountFormat = RingCountFormat::tones;
    // A field is taken over only while its option is on. With the private code off the field is
    // blank, and reading it would wipe the stored code; this way the code is there when the option
    // is marked again.
    if (record.sendPrivateCode == OnOff::on)
        record.privateCode = trailingBlanksRemoved(readField(form, privateCodeField));
    if (record.sendCallNumber == OnOff::on && record.callNumberFormat == CallNumberFormat::tones)
        record.callNumberToneCode = cellOf(form, callNumberToneField);
    if (record.sendPause == OnOff::on) record.pauseSecs = fieldNumber(cellOf(form, pauseField));
    if (record.sendRingCount == OnOff::on && record.ringCountFormat == RingCountFormat::tones)
        record.ringCountToneCode = cellOf(form, ringCountToneField);
    return record;
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 22, {5, 8, 20}, {10, 12, 15, 17}}; }

FormDrawing drawing(const ConfigRecord& shown) {
    return {drawTexts, [&shown](const Form& form) { showValues(form, shown); }};
}

}  // namespace

// The key handler and the coroutine both refer to the caller's record across the wait, so it must
// stay alive until the task is done. It is not changed itself: the result is a new record or
// nothing.
Task<std::optional<ConfigRecord>> openMessageSetupScreen(const ConfigRecord& shown) {
    FormRules rules;
    rules.lastItem = starAsDashOn;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.afterStep = skipCodeField;
    // Marking the private code brings back the code the record holds.
    rules.markKey = [&shown](Form& form, const std::string& key) { markKey(form, key, shown.privateCode); };
    rules.entryKey = digitFieldKey;
    Form form = showLayoutForm(layout, formFrame(), drawing(shown));
    bool ok = co_await runForm(form, rules);
    if (!ok) co_return std::nullopt;
    co_return accepted(form, shown);
}
