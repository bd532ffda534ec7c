// The Caller ID Set Up screen, a layout form: the two caller-ID switches,
// then the rules by caller as a grid of ten rows, each a number and its
// pair of actions. The checks' marks stand in the numbers' first column, so
// Up and Down keep to the column the cursor is in. A number takes digits,
// blanks, dashes, brackets and "+", and needs a digit; a number needs one of
// its actions marked. A row with no number is no rule.
#include "screens/caller_id_setup.h"

#include <algorithm>

#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_message.h"
#include "screens/form_screen.h"

namespace {

constexpr int ruleCount = static_cast<int>(callerRuleCount);
constexpr int firstRuleRow = 12;
constexpr int markColumn = 14;
constexpr int numberWidth = 32;  // as the rules file keeps it
constexpr int neverPageColumn = 51, pageAtOnceColumn = 64;

enum Item { callerIdOn = 1, pageDigitsOn, cancelButton = 3 * ruleCount + 3, okButton };

// Rule k (1 to 10) is items numberOf(k), neverPageOf(k) and pageAtOnceOf(k).
int numberOf(int k) { return 3 * k; }
int neverPageOf(int k) { return 3 * k + 1; }
int pageAtOnceOf(int k) { return 3 * k + 2; }

FormLayout callerIdLayout() {
    FormLayout layout{{{ItemKind::Check, 7, markColumn, 1, "Caller ID on"},
                       {ItemKind::Check, 9, markColumn, 1, "Send the caller's digits in the page"}},
                      {10}};
    for (int k = 1; k <= ruleCount; ++k) {
        const int row = firstRuleRow + k - 1;
        layout.items.push_back({ItemKind::Entry, row, markColumn, numberWidth, ""});
        layout.items.push_back({ItemKind::Option, row, neverPageColumn, 1, ""});
        layout.items.push_back({ItemKind::Option, row, pageAtOnceColumn, 1, ""});
    }
    layout.items.push_back({ItemKind::Button, 23, 40, 0, "ESC=CANCEL"});
    layout.items.push_back({ItemKind::Button, 23, 57, 1, "ENTER=OK"});
    return layout;
}

const FormLayout layout = callerIdLayout();

bool marked(const Form& form, int item) { return itemState(form, item) == OnOff::on; }

// The rule row an item stands in; 0 for the switches and the buttons.
int ruleOf(int item) { return item >= numberOf(1) && item <= pageAtOnceOf(ruleCount) ? item / 3 : 0; }

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(5, 31, " Caller ID Set Up ");
    screenSetForeground(colour::lightCyan);
    screenWriteAt(8, 17, "Asked for with AT+VCID=1 after every initialisation");
    screenSetForeground(colour::yellow);
    screenWriteAt(11, 27, "NUMBER");
    screenWriteAt(11, 46, "NEVER PAGE");
    screenWriteAt(11, 58, "PAGE AT ONCE");
}

void showValues(const Form& form, const ConfigRecord& shown, const CallerRules& rules) {
    screenSetForeground(colour::white);
    if (shown.callerIdOn) markItem(form, callerIdOn);
    if (shown.pageCallerDigits) markItem(form, pageDigitsOn);
    for (int k = 1; k <= ruleCount; ++k) {
        const CallerRule& rule = rules.entries[static_cast<std::size_t>(k - 1)];
        showField(form, numberOf(k), rule.number);
        if (rule.action == CallerRuleAction::neverPage) markItem(form, neverPageOf(k));
        if (rule.action == CallerRuleAction::pageAtOnce) markItem(form, pageAtOnceOf(k));
    }
}

void markKey(Form& form, const std::string& key) {
    const int item = form.formFocus, k = ruleOf(item);
    if (k == 0) {
        if (key == " " || key == "x" || key == "X") toggleCheck(key == " " ? key : "X");
        return;
    }
    if (isOptionKey(key)) pairFlip(form, item, item == neverPageOf(k) ? pageAtOnceOf(k) : neverPageOf(k));
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

bool takenInNumber(char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '(' || c == ')' || c == '+';
}

// Empty when the number may stand in a rule, otherwise the message that says why not.
std::string numberProblem(const std::string& number) {
    if (!std::all_of(number.begin(), number.end(), takenInNumber))
        return "Invalid Number - Use Digits, Blanks, - ( ) or +....Press Any Key";
    if (!trimmed(number).empty() && numberDigits(number).empty())
        return "Invalid Number - It Has No Digit....Press Any Key";
    return {};
}

Task<bool> refusedWith(std::string message) {
    co_await showFieldMessage(message);
    co_return false;
}

Task<bool> checkField(Form& form, int item) {
    const int k = ruleOf(item);
    if (k == 0 || item != numberOf(k)) co_return true;
    std::string problem = numberProblem(readField(form, item));
    if (problem.empty()) co_return true;
    co_return co_await refusedWith(problem);
}

// What keeps a rule row from being stored, and the item to put right; item 0 when nothing does.
struct RuleProblem {
    int item = 0;
    std::string message;
};

RuleProblem problemOf(const Form& form, int k) {
    const std::string number = readField(form, numberOf(k));
    std::string why = numberProblem(number);
    if (!why.empty()) return {numberOf(k), why};
    if (trimmed(number).empty() || marked(form, neverPageOf(k)) || marked(form, pageAtOnceOf(k))) return {};
    return {neverPageOf(k), "Mark NEVER PAGE or PAGE AT ONCE for the Number....Press Any Key"};
}

// Every row, those never focused too: a number from a hand-edited file is checked as a typed one.
Task<bool> acceptRules(Form& form) {
    for (int k = 1; k <= ruleCount; ++k) {
        RuleProblem problem = problemOf(form, k);
        if (problem.item == 0) continue;
        form.formFocus = problem.item;
        co_return co_await refusedWith(problem.message);
    }
    co_return true;
}

CallerRuleAction actionShown(const Form& form, int k) {
    if (marked(form, neverPageOf(k))) return CallerRuleAction::neverPage;
    if (marked(form, pageAtOnceOf(k))) return CallerRuleAction::pageAtOnce;
    return CallerRuleAction::none;
}

CallerIdChoices accepted(const Form& form, const ConfigRecord& shown, const CallerRules& rules) {
    CallerIdChoices choices{shown, rules};
    choices.settings.callerIdOn = marked(form, callerIdOn);
    choices.settings.pageCallerDigits = marked(form, pageDigitsOn);
    for (int k = 1; k <= ruleCount; ++k) {
        CallerRule& rule = choices.rules.entries[static_cast<std::size_t>(k - 1)];
        rule.number = trimmed(readField(form, numberOf(k)));
        rule.action = rule.number.empty() ? CallerRuleAction::none : actionShown(form, k);
    }
    return choices;
}

FormRules callerIdRules() {
    FormRules rules;
    rules.lastItem = pageAtOnceOf(ruleCount);
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.up = moveUpColumn;
    rules.down = moveDownColumn;
    rules.markKey = markKey;
    rules.checkField = checkField;
    rules.acceptForm = acceptRules;
    return rules;
}

// Built outside the coroutine that shows it: gcc 12 cannot keep a braced
// list alive across an await.
FormFrame formFrame() { return {4, 24, {5, 6, 22}, layout.dividerRows}; }

FormDrawing drawing(const ConfigRecord& shown, const CallerRules& rules) {
    return {drawTexts, [&shown, &rules](const Form& form) { showValues(form, shown, rules); }};
}

}  // namespace

Task<std::optional<CallerIdChoices>> openCallerIdSetupScreen(const ConfigRecord& shown, const CallerRules& rules) {
    const FormRules editRules = callerIdRules();
    Form form = showLayoutForm(layout, formFrame(), drawing(shown, rules));
    bool ok = co_await runForm(form, editRules);
    if (!ok) co_return std::nullopt;
    co_return accepted(form, shown, rules);
}
