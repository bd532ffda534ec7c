// The Phone Number Set Up screen, a grid on the form engine: a select mark,
// a number and the assigned-to name on each of five rows. Up and Down keep
// the cursor's column; typing overwrites and never shifts.
#include "screens/phone_number_setup.h"

#include "core/config.h"
#include "core/loop_state.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_screen.h"
#include "screens/key_wait.h"
#include "screens/wrapped_text.h"

namespace {

constexpr int entries = 5;
// Below the box: what a new user needs to know, and the question on ENTER.
constexpr int hintRow = 18, questionRow = 24;

// Entry k (1 to 5) is items markOf(k), numberOf(k) and nameOf(k).
int markOf(int k) { return 3 * k - 2; }
int numberOf(int k) { return 3 * k - 1; }
int nameOf(int k) { return 3 * k; }

enum Item { lastName = 15, cancelButton, okButton };

const FormLayout layout{{
                            {ItemKind::Check, 9, 15, 1, ""},
                            {ItemKind::Entry, 9, 21, 32, ""},
                            {ItemKind::Entry, 9, 56, 14, ""},
                            {ItemKind::Check, 10, 15, 1, ""},
                            {ItemKind::Entry, 10, 21, 32, ""},
                            {ItemKind::Entry, 10, 56, 14, ""},
                            {ItemKind::Check, 11, 15, 1, ""},
                            {ItemKind::Entry, 11, 21, 32, ""},
                            {ItemKind::Entry, 11, 56, 14, ""},
                            {ItemKind::Check, 12, 15, 1, ""},
                            {ItemKind::Entry, 12, 21, 32, ""},
                            {ItemKind::Entry, 12, 56, 14, ""},
                            {ItemKind::Check, 13, 15, 1, ""},
                            {ItemKind::Entry, 13, 21, 32, ""},
                            {ItemKind::Entry, 13, 56, 14, ""},
                            {ItemKind::Button, 15, 42, 0, "ESC=Cancel"},
                            {ItemKind::Button, 15, 58, 1, "ENTER=OK"},
                        },
                        {}};

const FormFrame frame{5, 16, {6, 7, 14}, {}, {5, 60, 11}};

void drawHint() {
    const std::string hint = "Mark a line with X, Tab to its number, type it and press ENTER";
    useColours(colours::hint);
    screenWriteAt(hintRow, (screenCols - static_cast<int>(hint.size())) / 2 + 1, hint);
    useColours(colours::box);
}

void drawTexts() {
    drawHint();
    screenWriteAt(8, 13, "SELECT               NUMBER                 ASSIGNED TO");
    screenSetForeground(colour::white);
    screenWriteAt(6, 31, " Phone Number Set Up ");
    screenSetForeground(colour::yellow);
}

void showValues(const Form& form, const PhoneTable& shown) {
    screenSetForeground(colour::white);
    for (int k = 1; k <= entries; ++k) {
        showField(form, markOf(k), shown.numberSelected[k] == OnOff::on ? "X" : " ");
        showField(form, numberOf(k), shown.phoneNumber[k]);
        showField(form, nameOf(k), shown.assignedTo[k]);
    }
}

bool isKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }

// Only an upper-case "X" selects a number.
bool selected(const Form& form, int k) { return readField(form, markOf(k)) == "X"; }

bool anyMarked(const Form& form) {
    for (int k = 1; k <= entries; ++k)
        if (selected(form, k)) return true;
    return false;
}

// With no number marked, no call would ever be paged: ENTER must be meant.
Task<bool> noneMarkedIsMeant() {
    speakerBeep();
    useColours(colours::hint);
    screenWriteAt(questionRow, 1, "No number is marked with X, so no call will be paged.  ENTER=Save   ESC=Go Back");
    // Keys typed before the question are no answer to it.
    std::string key = co_await waitForFreshKey();
    while (!isKey(key, keys::enter) && !isKey(key, keys::esc)) key = co_await waitForKey();
    screenClearRows(questionRow, questionRow);
    useColours(colours::box);
    screenSetForeground(colour::white);
    co_return isKey(key, keys::enter);
}

Task<bool> acceptNumbers(Form& form) {
    if (anyMarked(form)) co_return true;
    co_return co_await noneMarkedIsMeant();
}

std::string withoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept += c;
    return kept;
}

// The table as the screen shows it.
PhoneTable tableShown(const Form& form, PhoneTable table) {
    table.selectedCount = 0;
    for (int k = 1; k <= entries; ++k) {
        table.numberSelected[k] = selected(form, k) ? OnOff::on : OnOff::off;
        if (selected(form, k)) ++table.selectedCount;
        table.phoneNumber[k] = withoutBlanks(readField(form, numberOf(k)));
        table.assignedTo[k] = readField(form, nameOf(k));
    }
    return table;
}

// Between the hint and the rows kept for a failed save, broken at blanks.
void drawWhyOpened(std::string_view why) {
    useColours(colours::aroundDialog);
    int row = hintRow + 1;
    while (row < questionRow) {
        std::size_t end = why.find(lineBreak);
        row += writeWrapped(row, 1, std::string(why.substr(0, end)), questionRow - row);
        if (end == std::string_view::npos) break;
        why.remove_prefix(end + 1);
    }
    // What the user types next is a value, in the values' colour.
    useColours(colours::box);
    screenSetForeground(colour::white);
}

FormRules phoneRules() {
    FormRules rules;
    rules.lastItem = lastName;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.up = moveUpColumn;
    rules.down = moveDownColumn;
    rules.markKey = [](Form&, const std::string& key) { markWithX(key); };
    rules.acceptForm = acceptNumbers;
    rules.refusalKeepsCursor = true;
    return rules;
}

}  // namespace

Task<std::optional<PhoneTable>> runPhoneNumberSetupScreen(const PhoneTable& shown, std::string why) {
    Form form = showLayoutForm(layout, frame, {drawTexts, [&shown](const Form& f) { showValues(f, shown); }});
    if (!why.empty()) drawWhyOpened(why);
    const FormRules rules = phoneRules();
    bool accepted = co_await runForm(form, rules);
    if (!accepted) co_return std::nullopt;
    co_return tableShown(form, shown);
}

Task<bool> askToQuitAfterFailedSave(std::string problem) {
    speakerBeep();
    useColours(colours::aroundDialog);
    screenClearRows(24, 25);
    screenSetForeground(colour::lightCyan);
    screenWriteAt(24, 1, "The numbers could not be saved.  ESC=Quit Telvora   ENTER=Try Again");
    screenSetForeground(colour::yellow);
    screenWriteAt(25, 1, problem.substr(0, screenCols));
    for (;;) {
        std::string key = co_await waitForKey();
        if (isKey(key, keys::esc) || isKey(key, keys::enter)) co_return isKey(key, keys::esc);
    }
}
