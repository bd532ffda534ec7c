// The Modem Set Up screen, a layout form. Its fields from the parity on are
// checked before the focus may leave them; the "Custom:" field also carries
// the reset command, the port options and the reply pause in special forms.
#include "screens/modem_setup.h"

#include "core/config.h"
#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_message.h"
#include "screens/form_screen.h"
#include "screens/modem_custom_text.h"

namespace {

// The numbers carry arithmetic: speaker items 1 to 4 stand for stored volumes 5 to 8, and items 5
// and 6 for ports 1 and 2, so showValues and accepted convert by adding or taking 4. They also
// follow the order of the layout entries, so an item cannot be moved in one place alone.
enum Item {
    speakerOff = 1,
    speakerLow,
    speakerMedium,
    speakerHigh,
    com1,
    com2,
    baudField,
    parityField,
    dataBitsField,
    stopBitsField,
    protocolField,
    dialSpeedField,
    customField,
    cancelButton,
    okButton,
};

const FormLayout layout{{
                            {ItemKind::Option, 7, 25, 1, "Off"},
                            {ItemKind::Option, 7, 34, 1, "Low"},
                            {ItemKind::Option, 7, 43, 1, "Medium"},
                            {ItemKind::Option, 7, 55, 1, "High"},
                            {ItemKind::Option, 9, 25, 1, "COM 1"},
                            {ItemKind::Option, 9, 36, 1, "COM 2"},
                            {ItemKind::Entry, 11, 23, 5, ""},
                            {ItemKind::Entry, 11, 38, 1, ""},
                            {ItemKind::Entry, 11, 52, 1, ""},
                            {ItemKind::Entry, 11, 66, 1, ""},
                            {ItemKind::Entry, 15, 52, 2, ""},
                            {ItemKind::Entry, 17, 50, 3, ""},
                            {ItemKind::Entry, 19, 22, 31, ""},
                            {ItemKind::Button, 21, 40, 0, "ESC=CANCEL"},
                            {ItemKind::Button, 21, 57, 1, "ENTER=OK"},
                        },
                        {12}};

char cellOf(const Form& form, int item) {
    return static_cast<char>(screenCharAt(form.item(item).row, form.item(item).column));
}

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(5, 34, " Modem Set Up ");
    screenSetForeground(colour::yellow);
    screenWriteAt(7, 14, "Speaker:");
    screenWriteAt(9, 17, "Port:");
    screenWriteAt(11, 12, "Baud Rate:        Parity:    Data Bits:    Stop Bits:");
    screenWriteAt(13, 12, "Modem Initialization:");
    screenWriteAt(15, 14, "Call Progress Protocol (X1,X2,X3,X4):");
    screenWriteAt(17, 14, "Dialing Speed (50-255 Miliseconds):");
    screenWriteAt(19, 14, "Custom:");
}

void showValues(const Form& form, const ConfigRecord& shown) {
    screenSetForeground(colour::white);
    // Volume 7 becomes item 3, Medium. A volume outside 5 to 8, like a port other than 1 or 2
    // below, marks nothing, and accepted then keeps the stored value unless the user marks one.
    int speaker = shown.speakerVolume - 4;
    if (speaker >= speakerOff && speaker <= speakerHigh) markItem(form, speaker);
    if (shown.comPort == 1 || shown.comPort == 2) markItem(form, shown.comPort + 4);
    showField(form, baudField, shown.baudRate);
    showField(form, parityField, shown.parity);
    showField(form, dataBitsField, shown.dataBits);
    showField(form, stopBitsField, shown.stopBits);
    showField(form, protocolField, shown.callProgress);
    showField(form, dialSpeedField, shown.dialSpeed);
    showField(form, customField, customTextShown(shown.modemReset, shown.customInit));
}

void markKey(Form& form, const std::string& key) {
    if (!isOptionKey(key)) return;
    int item = form.formFocus;
    // The focus tells the two groups apart: items from com1 up are ports, those below it speaker
    // levels. The whole group is passed along with the chosen item.
    if (item >= com1)
        groupSelect(form, item, {com1, com2});
    else
        groupSelect(form, item, {speakerOff, speakerLow, speakerMedium, speakerHigh});
}

// A lower-case parity that the check takes is shown as its capital; any other
// letter stays as typed, so the message is about what the user sees.
void capitaliseParity(const Form& form) {
    char c = cellOf(form, parityField);
    if (c == 'n' || c == 'o' || c == 'e')
        showField(form, parityField, std::string(1, static_cast<char>(c - 'a' + 'A')));
}

// Gives false once the message has been shown, so a failing case can report and refuse the field
// in one statement.
Task<bool> fails(const char* message) {
    co_await showFieldMessage(message);
    co_return false;
}

// True accepts the field and false refuses it. The baud rate and the custom text fall to the
// default case and are taken as typed.
Task<bool> checkField(Form& form, int item) {
    switch (item) {
        case parityField:
            capitaliseParity(form);
            // A blank is not among the three letters, so an empty cell is refused too.
            if (std::string("NOE").find(cellOf(form, parityField)) != std::string::npos) co_return true;
            co_return co_await fails("Invalid Parity - Must be E,O or N....Press Any Key");
        case dataBitsField:
            if (cellOf(form, dataBitsField) == '7' || cellOf(form, dataBitsField) == '8') co_return true;
            co_return co_await fails("Invalid Number of Data Bits - Must be 7 or 8....Press Any Key");
        case stopBitsField:
            if (cellOf(form, stopBitsField) == '1' || cellOf(form, stopBitsField) == '2') co_return true;
            co_return co_await fails("Invalid Number of Stop Bits - Must be 1 or 2....Press Any Key");
        case protocolField: {
            if (cellOf(form, protocolField) == 'x') showField(form, protocolField, "X");
            // Read only after a small x has been made a capital, so the test below sees X. What
            // follows the letter is the level: X3 passes, X5 is refused.
            std::string shown = readField(form, protocolField);
            int level = fieldNumber(shown.substr(1));
            if (shown[0] == 'X' && level > 0 && level < 5) co_return true;
            co_return co_await fails("Invalid Protocol - Must be X1,X2,X3 or X4....Press Any Key");
        }
        case dialSpeedField: {
            int speed = fieldNumber(readField(form, dialSpeedField));
            // Both bounds are exclusive: 50 and 255 pass, 49 and 256 do not.
            if (speed > 49 && speed < 256) co_return true;
            co_return co_await fails("Invalid Dialing Speed - Must be 50 - 255....Press Any Key");
        }
        default: co_return true;
    }
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    // For blanks alone the line above leaves an empty text; the search then finds nothing, and min
    // turns npos into the length, 0.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

ConfigRecord accepted(const Form& form, ConfigRecord record) {
    // The reverse of showValues: Low, item 2, is stored as volume 6. With no mark in a group the
    // copied value stays.
    for (int item = speakerOff; item <= speakerHigh; ++item)
        if (itemState(form, item) == OnOff::on) record.speakerVolume = item + 4;
    for (int item = com1; item <= com2; ++item)
        if (itemState(form, item) == OnOff::on) record.comPort = item - 4;
    std::string custom = readField(form, customField);
    record.baudRate = trimmed(readField(form, baudField));
    record.dialSpeed = readField(form, dialSpeedField);
    record.callProgress = readField(form, protocolField);
    // Besides customInit this may set the reset command, the port options or the reply pause.
    // customInit is written in each case, so entering MOD: options or a single digit empties it.
    applyCustomText(custom, record);
    record.parity = std::string(1, cellOf(form, parityField));
    record.dataBits = std::string(1, cellOf(form, dataBitsField));
    record.stopBits = std::string(1, cellOf(form, stopBitsField));
    return record;
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 22, {5, 6, 20}, layout.dividerRows}; }

// Refers to the record without copying it, so the drawing must not outlive the record.
FormDrawing drawing(const ConfigRecord& shown) {
    return {drawTexts, [&shown](const Form& form) { showValues(form, shown); }};
}

}  // namespace

Task<std::optional<ConfigRecord>> openModemSetupScreen(const ConfigRecord& shown) {
    FormRules rules;
    rules.lastItem = customField;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.markKey = markKey;
    rules.checkField = checkField;
    Form form = showLayoutForm(layout, formFrame(), drawing(shown));
    bool ok = co_await runForm(form, rules);
    std::optional<ConfigRecord> record;
    // The record has to be built before the rows are cleared: accepted reads the parity, data bits
    // and stop bits off the screen. On ESC the optional stays empty, and the rows are cleared all
    // the same.
    if (ok) record = accepted(form, shown);
    useColours(colours::aroundDialog);
    screenClearRows(4, 25);
    co_return record;
}
