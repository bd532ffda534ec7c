#include "screens/form_edit.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/form_keys.h"

namespace {

const FormItem& focused(const Form& form) { return form.item(form.formFocus); }

int rowOf(const Form& form, int item) { return form.item(item).row; }

bool isKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }

// The row and column moves reach every item but the two buttons.
int wrapOverButtons(const Form& form, int item) {
    int last = form.itemCount - 2;
    return item > last ? 1 : item < 1 ? last : item;
}

void wrapFocus(Form& form, const FormRules& rules) {
    if (form.formFocus > rules.lastItem) form.formFocus = 1;
    if (form.formFocus < 1) form.formFocus = rules.lastItem;
}

// The column a move or the screen asked for, when it lies in the focused
// field (one past its end included); otherwise the item's cell.
void placeCursor(Form& form) {
    const FormItem& it = focused(form);
    int col = form.cursorColumn;
    bool inField = it.kind == ItemKind::Entry && col >= it.column && col <= it.column + it.size;
    screenMoveCursor(it.row, inField ? col : it.column);
    form.cursorColumn = 0;
}

// A check that passes leaves the cursor where it found it: a move that keeps
// the cursor's column must not take the column the check wrote up to.
Task<bool> mayLeave(Form& form, const FormRules& rules) {
    if (!rules.checkField) co_return true;
    int row = screenCursorRow(), col = screenCursorCol();
    bool passed = co_await rules.checkField(form, form.formFocus);
    if (!passed) co_return false;
    screenMoveCursor(row, col);
    co_return true;
}

// A refused key leaves the focus; the cursor goes where the screen wants it.
KeyResult refused(Form& form, const FormRules& rules, int at) {
    if (rules.refusalKeepsCursor) form.cursorColumn = at;
    return KeyResult::stay;
}

KeyResult step(Form& form, const FormRules& rules, int by) {
    form.formFocus += by;
    wrapFocus(form, rules);
    if (rules.afterStep) rules.afterStep(form, by);
    return KeyResult::moved;
}

// Off either end of an entry field the focus moves on, once the field's check passed.
Task<KeyResult> stepOffEntry(Form& form, const FormRules& rules, int by, int at) {
    bool leaves = co_await mayLeave(form, rules);
    if (!leaves) co_return refused(form, rules, at);
    form.formFocus += by;
    co_return KeyResult::moved;
}

// The common entry editing: typing overwrites and never shifts, the cursor
// may stand one past the field, and stepping off either end moves the focus.
Task<KeyResult> editEntry(Form& form, const FormRules& rules, std::string key) {
    const FormItem& field = focused(form);
    int at = screenCursorCol(), last = field.column + field.size;
    if (key == "Rt") {
        if (at >= last) co_return co_await stepOffEntry(form, rules, +1, at);
        screenMoveCursor(field.row, at + 1);
        co_return KeyResult::stayHere;
    }
    if (key == "Lt" || isKey(key, keys::backspace)) {
        if (at <= field.column) co_return co_await stepOffEntry(form, rules, -1, at);
        if (isKey(key, keys::backspace)) screenWriteAt(field.row, at - 1, " ");
        screenMoveCursor(field.row, at - 1);
        co_return KeyResult::stayHere;
    }
    if (refusedInText(key)) {
        speakerBeep();
        co_return KeyResult::stayHere;
    }
    if (at < last) screenWrite(key);
    co_return KeyResult::stayHere;
}

Task<KeyResult> keyToItem(Form& form, const FormRules& rules, std::string key) {
    if (focused(form).kind == ItemKind::Entry) {
        KeyResult result = KeyResult::stayHere;
        if (rules.entryKey && rules.entryKey(form, key, result)) co_return result;
        co_return co_await editEntry(form, rules, key);
    }
    if (rules.markKey) rules.markKey(form, key);
    co_return KeyResult::stay;
}

bool isDirection(const std::string& key) { return key == "Up" || key == "Dn" || key == "Lt" || key == "Rt"; }

// What a key other than ENTER and ESC does.
Task<KeyResult> moveOrEdit(Form& form, const FormRules& rules, std::string key) {
    bool onEntry = focused(form).kind == ItemKind::Entry;
    if (isKey(key, keys::tab) || (!onEntry && key == "Rt")) co_return step(form, rules, +1);
    if (!onEntry && (key == "Lt" || isKey(key, keys::backspace))) co_return step(form, rules, -1);
    if (key == "Up") {
        rules.up ? rules.up(form) : moveUpRow(form);
        co_return KeyResult::moved;
    }
    if (key == "Dn") {
        rules.down ? rules.down(form) : moveDownRow(form);
        co_return KeyResult::moved;
    }
    co_return co_await keyToItem(form, rules, key);
}

// The key as the form takes it: with one field only, Tab is Right.
std::string formKey(const Form& form, const FormRules& rules, const std::string& key) {
    bool oneField = rules.lastItem == 1 && focused(form).kind == ItemKind::Entry;
    return oneField && isKey(key, keys::tab) ? "Rt" : key;
}

Task<bool> accepted(Form& form, const FormRules& rules) {
    bool leaves = co_await mayLeave(form, rules);
    if (!leaves || !rules.acceptForm) co_return leaves;
    co_return co_await rules.acceptForm(form);
}

void moveAlongColumn(Form& form, int by) {
    const int start = form.formFocus, row = rowOf(form, start), column = focused(form).column;
    int item = start;
    do {
        item = wrapOverButtons(form, item + by);
    } while (item != start && (rowOf(form, item) == row || form.item(item).column != column));
    form.formFocus = item;
    form.cursorColumn = screenCursorCol();
}

void moveAlongRows(Form& form, int by) {
    const int start = form.formFocus, row = rowOf(form, start);
    do {
        form.formFocus = wrapOverButtons(form, form.formFocus + by);
    } while (rowOf(form, form.formFocus) == row && form.formFocus != start);
}

}  // namespace

bool refusedInText(const std::string& key) {
    if (key.size() != 1 || isDirection(key)) return false;
    unsigned char c = static_cast<unsigned char>(key[0]);
    return c == '"' || c < 32 || c == 127;
}

bool refuseAllButDigits(Form&, const std::string& key, KeyResult& result) {
    if (key.size() != 1) return false;
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (c < 32 || c == 127 || c == ' ' || (c >= '0' && c <= '9')) return false;
    speakerBeep();
    result = KeyResult::stayHere;
    return true;
}

void moveDownRow(Form& form) { moveAlongRows(form, +1); }

void moveUpRow(Form& form) { moveAlongRows(form, -1); }

void moveDownColumn(Form& form) { moveAlongColumn(form, +1); }

void moveUpColumn(Form& form) { moveAlongColumn(form, -1); }

Task<> runEditLoop(Form& form, const FormRules& rules) {
    screenShowCursor(true);
    KeyResult result = KeyResult::stay;
    for (;;) {
        if (result != KeyResult::stayHere) {
            wrapFocus(form, rules);
            placeCursor(form);
        }
        std::string typed = co_await readKey();
        const std::string key = formKey(form, rules, typed);
        const int from = form.formFocus, at = screenCursorCol();
        if (isKey(key, keys::esc)) {
            form.formFocus = rules.cancelCode;
            break;
        }
        if (isKey(key, keys::enter)) {
            bool ok = co_await accepted(form, rules);
            if (ok) {
                form.formFocus = rules.okCode;
                break;
            }
            result = refused(form, rules, at);
            continue;
        }
        bool directed = isKey(key, keys::tab) || key == "Up" || key == "Dn";
        bool leaves = true;
        if (directed) leaves = co_await mayLeave(form, rules);
        if (!leaves) {
            result = refused(form, rules, at);
            continue;
        }
        result = co_await moveOrEdit(form, rules, key);
        if (result != KeyResult::moved) continue;
        wrapFocus(form, rules);
        if (form.formFocus == from && form.cursorColumn == 0) form.cursorColumn = at;
    }
    screenShowCursor(false);
}
