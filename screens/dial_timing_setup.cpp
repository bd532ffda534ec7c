// The Dial Timing Set Up screen, a layout form. Its one exception to the
// common loop: mark-time tones go with the seconds-after-dialing choice only.
#include "screens/dial_timing_setup.h"

#include "core/config.h"
#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_screen.h"

namespace {

// Item numbers follow the order of the layout table, counted from 1 as loadLayout numbers them, so
// adding or moving a row there needs the same change here. The two option pairs also depend on
// their numbers: showValues finds an option by adding 2 to the stored code.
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

// The option on row 12 has no text because the entry beside it labels both: the option fills
// columns 18 to 21 and the entry's bracket starts at 22. The two buttons must stay last, since the
// Up and Down moves wrap two items before the end.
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
    // This colour also has to be the one left at the end, because drawItems draws the brackets and
    // item texts in it.
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 14, "Begin Dialing:");
    screenWriteAt(10, 14, "Send the Message Codes:");
    screenWriteAt(15, 14, "Give Up dialing after:");
    screenWriteAt(17, 14, "Force Modem to Hang Up:");
}

// Runs after the items are drawn: drawing an item writes blanks between its brackets, which would
// wipe a value already there.
void showValues(const Form& form, const ConfigRecord& shown) {
    screenSetForeground(colour::white);
    showField(form, minutesField, shown.beginDialMins);
    showField(form, secondsField, shown.beginDialSecs);
    // Code 1 marks item 3 and code 2 marks item 4. Any other code leaves the pair unmarked instead
    // of marking an unrelated item.
    if (shown.beginDialWhen + 2 == afterEachCall || shown.beginDialWhen + 2 == afterFirstCall)
        markItem(form, shown.beginDialWhen + 2);
    // The codes of this pair are 3 and 4, for items 5 and 6.
    if (shown.sendCodesWhen + 2 == afterSilence || shown.sendCodesWhen + 2 == secondsAfterDialing)
        markItem(form, shown.sendCodesWhen + 2);
    showField(form, secondsAfterField, shown.sendCodesAfterSecs);
    if (shown.markTimeTones == OnOff::on) markItem(form, markTimeTones);
    showField(form, retriesField, std::to_string(shown.giveUpRetries));
    showField(form, retrySecondsField, std::to_string(shown.retrySecs));
    showField(form, hangUpField, shown.hangUpSecs);
}

// Mark-time tones fill the wait of the seconds-after-dialing choice only.
void markKey(Form& form, const std::string& key) {
    int item = form.formFocus;
    if (item == markTimeTones) {
        // toggleStar writes at the cursor, which the edit loop has put on this item's cell before
        // it reads the key.
        if (marked(form, secondsAfterDialing)) toggleStar(key);
        return;
    }
    if (!isOptionKey(key)) return;
    // A key on the option already marked moves the star to its partner: a blank on a marked After
    // Each Call marks After 1st Call, while the focus stays.
    if (item == afterEachCall || item == afterFirstCall)
        pairFlip(form, item, item == afterEachCall ? afterFirstCall : afterEachCall);
    if (item == afterSilence || item == secondsAfterDialing) {
        pairFlip(form, item, item == afterSilence ? secondsAfterDialing : afterSilence);
        // Tested after the flip, because a key on either option can leave either one marked.
        if (marked(form, afterSilence)) clearMark(form, markTimeTones);
    }
}

// Works on a copy of the record, so settings that have no item on this form pass through
// unchanged. Only the first option of each pair is tested; the second counts as chosen whenever
// the first is unmarked.
ConfigRecord accepted(const Form& form, ConfigRecord record) {
    record.beginDialWhen = marked(form, afterEachCall) ? BeginDialWhen::afterEachCall : BeginDialWhen::afterFirstCall;
    record.sendCodesWhen =
        marked(form, afterSilence) ? SendCodesWhen::afterSilence : SendCodesWhen::secondsAfterDialing;
    // Needs sendCodesWhen from the step above: with the silence choice the tones are off whatever
    // their cell shows.
    record.markTimeTones =
        record.sendCodesWhen == SendCodesWhen::secondsAfterDialing ? itemState(form, markTimeTones) : OnOff::off;
    // All of the minutes, as typed: a 10 is ten minutes.
    record.beginDialMins = readField(form, minutesField);
    // Text settings take the cells as they stand, so a 5 followed by an empty cell reads as "5 ".
    record.beginDialSecs = readField(form, secondsField);
    record.sendCodesAfterSecs = readField(form, secondsAfterField);
    // These two are kept as numbers, so blanks drop out and an empty field gives 0.
    record.giveUpRetries = fieldNumber(readField(form, retriesField));
    record.retrySecs = fieldNumber(readField(form, retrySecondsField));
    record.hangUpSecs = readField(form, hangUpField);
    return record;
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 20, {5, 6, 18}, {9, 14, 16}}; }

// The values callback refers to the caller's record instead of copying it, so the drawing must not
// outlive that record. showLayoutForm calls it before returning and keeps nothing of it.
FormDrawing drawing(const ConfigRecord& shown) {
    return {drawTexts, [&shown](const Form& form) { showValues(form, shown); }};
}

}  // namespace

// The record is held by reference while the form waits for keys, so it must stay alive until the
// task finishes. It is read to fill the screen and again on OK, as the base of the result.
Task<std::optional<ConfigRecord>> openDialTimingSetupScreen(const ConfigRecord& shown) {
    FormRules rules;
    // Tab wraps from this item to item 1, so the focus does not stop on the buttons.
    rules.lastItem = hangUpField;
    // Both outcome codes lie above lastItem, so neither can be confused with an item being edited.
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.markKey = markKey;
    // Every field is a number the dialer or the modem reads; a letter would be sent as typed.
    rules.entryKey = refuseAllButDigits;
    Form form = showLayoutForm(layout, formFrame(), drawing(shown));
    bool ok = co_await runForm(form, rules);
    if (!ok) co_return std::nullopt;
    co_return accepted(form, shown);
}
