// The Pick Up and Group Dialing Modes screen, a layout form. The group
// dialing items take part only while two or more numbers are selected; each
// group has exactly one mark, which a key can move but never remove.
#include "screens/pick_up_setup.h"

#include "core/config.h"
#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_screen.h"

namespace {

// The record's modes become marks when the screen opens, runForm moves the marks as keys come in,
// and on ENTER accepted reads them back into a copy of the record. The items are numbered by their
// place in the layout's list, counting from 1, so the two orders must stay the same. Whether group
// dialing takes part is settled once, before the form is drawn.
enum Item {
    dialEveryCall = 1,
    assumePickUps,
    pickUpsField,
    pickUpCode,
    tollSaver,
    inRotation,
    dialAll,
    cancelCode = 16,
    okCode = 17,
};

const FormLayout layout{{
                            {ItemKind::Option, 9, 17, 1, "Dial out for Every Call (Confirm Pick Up Call)"},
                            {ItemKind::Option, 11, 17, 1, "Assume"},
                            {ItemKind::Entry, 11, 28, 1, ""},
                            {ItemKind::Option, 13, 17, 1, "Use Pick Up Code - (1 ring, Hang Up, Call Back)"},
                            {ItemKind::Option, 15, 17, 1, "Toll Saver Mode - Ignore Calls Less Than 4 Rings"},
                            {ItemKind::Option, 19, 17, 1, "Dial Selected Numbers in Rotation"},
                            {ItemKind::Option, 21, 17, 1, "Dial All Selected Numbers after Each Call"},
                            {ItemKind::Button, 23, 40, 0, "ESC=CANCEL"},
                            {ItemKind::Button, 23, 57, 1, "ENTER=OK"},
                        },
                        {16}};

bool groupDialing(const PhoneTable& numbers) { return numbers.selectedCount >= 2; }

bool marked(const Form& form, int item) { return itemState(form, item) == OnOff::on; }

void drawTexts(const ConfigRecord& shown, bool group) {
    screenSetForeground(colour::white);
    screenWriteAt(5, 21, " Message Pick Up and Group Dialing Modes ");
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 12, "Message Pick Up Modes:");
    screenWriteAt(11, 31, shown.pickUpsPerCall > 1 ? "Pick Ups per Call" : "Pick Up per Call");
    screenWriteAt(17, 12, "Group Dialing Modes:");
    // The " OFF" note carries on from the cursor, right after the row 17 heading, so that heading
    // must be the last text written before it.
    if (group) return;
    screenSetForeground(colour::lightCyan);
    screenWrite(" OFF");
    screenSetForeground(colour::yellow);
    screenWrite(" (Less than 2 Numbers in Group)");
}

void showValues(const Form& form, const ConfigRecord& shown) {
    screenSetForeground(colour::white);
    int mode = shown.pickUpMode;
    if (mode == PickUpMode::dialEveryCall || mode == PickUpMode::assumePickUps) markItem(form, mode + 1);
    // The count field is item 3 and stands between the modes, so the step from mode to item grows
    // from 1 to 2 here: mode 2 marks item 4. A new mode or item needs these sums changed.
    if (mode == PickUpMode::pickUpCode || mode == PickUpMode::tollSaver) markItem(form, mode + 2);
    std::string count = std::to_string(shown.pickUpsPerCall);
    // The field is one cell wide, so only the last digit goes in: 3 shows "3" and 12 would show
    // "2".
    showField(form, pickUpsField, count.substr(count.size() - 1));
    // A mode stored as unavailable is not on, so it leaves its item without a mark.
    if (shown.dialInRotation == GroupMode::on) markItem(form, inRotation);
    if (shown.dialAllSelected == GroupMode::on) markItem(form, dialAll);
}

// One item back, but the count field and the item after it step over the
// rest of their row.
void upOverTheCountRow(Form& form) {
    // From item 3 the focus goes to 1 and from item 4 to 2, while item 5 goes to 4. Item 1 gives
    // 0, which is not wrapped here.
    form.formFocus -= form.formFocus == pickUpsField || form.formFocus == pickUpCode ? 2 : 1;
}

void markKey(Form& form, const std::string& key) {
    if (!isOptionKey(key)) return;
    int item = form.formFocus;
    // Marks are exchanged only among the items listed, so a new choice of group dialing leaves the
    // pick-up mode alone.
    if (item == inRotation || item == dialAll)
        groupSelect(form, item, {inRotation, dialAll});
    else
        groupSelect(form, item, {dialEveryCall, assumePickUps, pickUpCode, tollSaver});
}

// Starts from the record that was shown, so settings that have no item here pass through
// unchanged.
ConfigRecord accepted(const Form& form, ConfigRecord record, bool group) {
    if (marked(form, dialEveryCall)) record.pickUpMode = PickUpMode::dialEveryCall;
    if (marked(form, assumePickUps)) record.pickUpMode = PickUpMode::assumePickUps;
    if (marked(form, pickUpCode)) record.pickUpMode = PickUpMode::pickUpCode;
    if (marked(form, tollSaver)) record.pickUpMode = PickUpMode::tollSaver;
    if (group) {
        // The item's state is stored as it is and later compared with GroupMode::on, so OnOff and
        // GroupMode must use the same number for on.
        record.dialInRotation = itemState(form, inRotation);
        record.dialAllSelected = itemState(form, dialAll);
    } else {
        // Without a group both modes are overwritten, so an earlier on does not survive ENTER.
        record.dialInRotation = GroupMode::unavailable;
        record.dialAllSelected = GroupMode::unavailable;
    }
    int count = fieldNumber(readField(form, pickUpsField));
    // At least one pick up is stored: a typed 0 becomes 1.
    record.pickUpsPerCall = count < 1 ? 1 : count;
    return record;
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 24, {5, 6, 22}, layout.dividerRows}; }

// The record is captured by reference and must outlive the drawing; group is a plain copy.
FormDrawing drawing(const ConfigRecord& shown, bool group) {
    return {[&shown, group] { drawTexts(shown, group); }, [&shown](const Form& form) { showValues(form, shown); }};
}

}  // namespace

// The record is read again after the form has closed, so the caller must keep it alive until the
// task ends. The numbers are needed only before the form runs.
Task<std::optional<ConfigRecord>> openPickUpSetupScreen(const ConfigRecord& shown, const PhoneTable& numbers) {
    const bool group = groupDialing(numbers);
    FormRules rules;
    // With fewer than two numbers the focus cycles over the pick-up modes only.
    rules.lastItem = group ? dialAll : tollSaver;
    rules.okCode = okCode;
    rules.cancelCode = cancelCode;
    rules.up = upOverTheCountRow;
    rules.markKey = markKey;
    Form form = showLayoutForm(layout, formFrame(), drawing(shown, group));
    bool ok = co_await runForm(form, rules);
    if (!ok) co_return std::nullopt;
    co_return accepted(form, shown, group);
}
