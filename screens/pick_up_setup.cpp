// The Pick Up and Group Dialing Modes screen, a layout form. The group
// dialing items take part only while two or more numbers are selected; each
// group has exactly one mark, which a key can move but never remove.
#include "screens/pick_up_setup.h"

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

bool groupDialing() { return phones.selectedCount >= 2; }

bool marked(const Form& form, int item) { return itemState(form, item) == OnOff::on; }

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(5, 21, " Message Pick Up and Group Dialing Modes ");
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 12, "Message Pick Up Modes:");
    screenWriteAt(11, 31, config.pickUpsPerCall > 1 ? "Pick Ups per Call" : "Pick Up per Call");
    screenWriteAt(17, 12, "Group Dialing Modes:");
    if (groupDialing()) return;
    screenSetForeground(colour::lightCyan);
    screenWrite(" OFF");
    screenSetForeground(colour::yellow);
    screenWrite(" (Less than 2 Numbers in Group)");
}

void showValues(const Form& form) {
    screenSetForeground(colour::white);
    int mode = config.pickUpMode;
    if (mode == PickUpMode::dialEveryCall || mode == PickUpMode::assumePickUps) markItem(form, mode + 1);
    if (mode == PickUpMode::pickUpCode || mode == PickUpMode::tollSaver) markItem(form, mode + 2);
    std::string count = std::to_string(config.pickUpsPerCall);
    showField(form, pickUpsField, count.substr(count.size() - 1));
    if (config.dialInRotation == GroupMode::on) markItem(form, inRotation);
    if (config.dialAllSelected == GroupMode::on) markItem(form, dialAll);
}

// One item back, but the count field and the item after it step over the
// rest of their row.
void upOverTheCountRow(Form& form) {
    form.formFocus -= form.formFocus == pickUpsField || form.formFocus == pickUpCode ? 2 : 1;
}

void markKey(Form& form, const std::string& key) {
    if (!isOptionKey(key)) return;
    int item = form.formFocus;
    if (item == inRotation || item == dialAll)
        groupSelect(form, item, {inRotation, dialAll});
    else
        groupSelect(form, item, {dialEveryCall, assumePickUps, pickUpCode, tollSaver});
}

void store(const Form& form) {
    if (marked(form, dialEveryCall)) config.pickUpMode = PickUpMode::dialEveryCall;
    if (marked(form, assumePickUps)) config.pickUpMode = PickUpMode::assumePickUps;
    if (marked(form, pickUpCode)) config.pickUpMode = PickUpMode::pickUpCode;
    if (marked(form, tollSaver)) config.pickUpMode = PickUpMode::tollSaver;
    if (groupDialing()) {
        config.dialInRotation = itemState(form, inRotation);
        config.dialAllSelected = itemState(form, dialAll);
    } else {
        config.dialInRotation = GroupMode::unavailable;
        config.dialAllSelected = GroupMode::unavailable;
    }
    int count = fieldNumber(readField(form, pickUpsField));
    config.pickUpsPerCall = count < 1 ? 1 : count;
    noteProblem(saveSettings());
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 24, {5, 6, 22}, layout.dividerRows}; }

}  // namespace

Task<SetupChange> openPickUpSetupScreen() {
    FormRules rules;
    // With fewer than two numbers the focus cycles over the pick-up modes only.
    rules.lastItem = groupDialing() ? dialAll : tollSaver;
    rules.okCode = okCode;
    rules.cancelCode = cancelCode;
    rules.up = upOverTheCountRow;
    rules.markKey = markKey;
    Form form = showLayoutForm(layout, formFrame(), {drawTexts, showValues});
    bool accepted = co_await runForm(form, rules);
    if (accepted) store(form);
    co_return SetupChange::none;
}
