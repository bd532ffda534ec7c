#include "screens/form_edit.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/form.h"
#include "screens/form_keys.h"

namespace {

const FormItem& focused() { return form.items[static_cast<std::size_t>(form.formFocus)]; }

int rowOf(int item) { return form.items[static_cast<std::size_t>(item)].row; }

bool isKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }

void wrapFocus(const FormRules& rules) {
    if (form.formFocus > rules.lastItem) form.formFocus = 1;
    if (form.formFocus < 1) form.formFocus = rules.lastItem;
}

bool mayLeave(const FormRules& rules) { return !rules.checkField || rules.checkField(form.formFocus); }

void step(const FormRules& rules, int by) {
    form.formFocus += by;
    wrapFocus(rules);
    if (rules.afterStep) rules.afterStep(by);
}

// The common entry editing: typing overwrites and never shifts, the cursor
// may stand one past the field, and stepping off either end moves the focus.
KeyResult editEntry(const FormRules& rules, const std::string& key) {
    const FormItem& field = focused();
    int at = screenCursorCol(), last = field.column + field.size;
    if (key == "Rt") {
        if (at >= last) return mayLeave(rules) ? (++form.formFocus, KeyResult::moved) : KeyResult::stay;
        screenMoveCursor(field.row, at + 1);
        return KeyResult::stayHere;
    }
    if (key == "Lt" || isKey(key, keys::backspace)) {
        if (at <= field.column) return mayLeave(rules) ? (--form.formFocus, KeyResult::moved) : KeyResult::stay;
        if (isKey(key, keys::backspace)) screenWriteAt(field.row, at - 1, " ");
        screenMoveCursor(field.row, at - 1);
        return KeyResult::stayHere;
    }
    if (refusedInText(key)) {
        speakerBeep();
        return KeyResult::stayHere;
    }
    if (at < last) screenWrite(key);
    return KeyResult::stayHere;
}

KeyResult keyToItem(const FormRules& rules, const std::string& key) {
    if (focused().kind == ItemKind::Entry) {
        KeyResult result = KeyResult::stayHere;
        if (rules.entryKey && rules.entryKey(key, result)) return result;
        return editEntry(rules, key);
    }
    if (rules.markKey) rules.markKey(key);
    return KeyResult::stay;
}

bool isDirection(const std::string& key) { return key == "Up" || key == "Dn" || key == "Lt" || key == "Rt"; }

}  // namespace

bool refusedInText(const std::string& key) {
    if (key.size() != 1 || isDirection(key)) return false;
    unsigned char c = static_cast<unsigned char>(key[0]);
    return c == '"' || c < 32 || c == 127;
}

bool refuseAllButDigits(const std::string& key, KeyResult& result) {
    if (key.size() != 1) return false;
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (c < 32 || c == 127 || c == ' ' || (c >= '0' && c <= '9')) return false;
    speakerBeep();
    result = KeyResult::stayHere;
    return true;
}

void moveDownRow() {
    int row = rowOf(form.formFocus);
    do {
        if (++form.formFocus > form.itemCount - 2) form.formFocus = 1;
    } while (rowOf(form.formFocus) == row);
}

void moveUpRow() {
    int row = rowOf(form.formFocus);
    do {
        if (--form.formFocus < 1) form.formFocus = form.itemCount - 2;
    } while (rowOf(form.formFocus) == row);
}

void runEditLoop(const FormRules& rules) {
    screenShowCursor(true);
    bool placeCursor = true;
    for (;;) {
        if (placeCursor) {
            wrapFocus(rules);
            screenMoveCursor(focused().row, focused().column);
        }
        placeCursor = true;
        readKey();
        const std::string key = form.keyPressed;
        bool onEntry = focused().kind == ItemKind::Entry;
        bool directed = isKey(key, keys::enter) || isKey(key, keys::tab) || key == "Up" || key == "Dn";
        if (directed && !mayLeave(rules)) continue;
        if (isKey(key, keys::enter)) {
            form.formFocus = rules.okCode;
            break;
        }
        if (isKey(key, keys::esc)) {
            form.formFocus = rules.cancelCode;
            break;
        }
        if (isKey(key, keys::tab) || (!onEntry && key == "Rt")) {
            step(rules, +1);
        } else if (!onEntry && (key == "Lt" || isKey(key, keys::backspace))) {
            step(rules, -1);
        } else if (key == "Up") {
            rules.up ? rules.up() : moveUpRow();
        } else if (key == "Dn") {
            rules.down ? rules.down() : moveDownRow();
        } else {
            placeCursor = keyToItem(rules, key) != KeyResult::stayHere;
        }
    }
    screenShowCursor(false);
}
