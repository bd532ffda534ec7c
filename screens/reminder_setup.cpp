// The Reminder Set Up screen, a grid on the form engine: a mark, a time and a
// message for each of the five reminders, the power-failure line (a mark and
// a message) and the pager-mode mark. A time field is checked whenever the
// cursor leaves it; a refused move leaves the cursor where it stood.
#include "screens/reminder_setup.h"

#include "core/config.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_marks.h"
#include "screens/form_screen.h"
#include "screens/reminder_screen_store.h"
#include "screens/time_field.h"

namespace {

constexpr int timedReminders = 5;

// Reminder i (1 to 5) is items markOf(i), timeOf(i) and messageOf(i).
int markOf(int i) { return 3 * i - 2; }
int timeOf(int i) { return 3 * i - 1; }
int messageOf(int i) { return 3 * i; }

enum Item { powerFailMark = 16, powerFailField, pagerModeMark, cancelButton, okButton };

const FormLayout layout{{
                            {ItemKind::Check, 9, 20, 1, ""},
                            {ItemKind::Entry, 9, 29, 8, ""},
                            {ItemKind::Entry, 9, 46, 13, ""},
                            {ItemKind::Check, 10, 20, 1, ""},
                            {ItemKind::Entry, 10, 29, 8, ""},
                            {ItemKind::Entry, 10, 46, 13, ""},
                            {ItemKind::Check, 11, 20, 1, ""},
                            {ItemKind::Entry, 11, 29, 8, ""},
                            {ItemKind::Entry, 11, 46, 13, ""},
                            {ItemKind::Check, 12, 20, 1, ""},
                            {ItemKind::Entry, 12, 29, 8, ""},
                            {ItemKind::Entry, 12, 46, 13, ""},
                            {ItemKind::Check, 13, 20, 1, ""},
                            {ItemKind::Entry, 13, 29, 8, ""},
                            {ItemKind::Entry, 13, 46, 13, ""},
                            {ItemKind::Check, 15, 20, 1, "On Power Failure Send:"},
                            {ItemKind::Entry, 15, 46, 13, ""},
                            {ItemKind::Check, 17, 20, 1, "Digital Pager Mode - Terminate with `#'"},
                            {ItemKind::Button, 19, 36, 0, "ESC=Cancel"},
                            {ItemKind::Button, 19, 52, 1, "ENTER=OK"},
                        },
                        {}};

const FormFrame frame{5, 20, {6, 7, 18}, {14, 16}, {5, 50, 15}};

void drawTexts() {
    screenWriteAt(8, 18, "SELECT     CALL AT:         SEND MESSAGE:");
    screenSetForeground(colour::white);
    screenWriteAt(6, 33, " Reminder Set Up ");
    screenSetForeground(colour::yellow);
}

const char* mark(int onOff) { return onOff == OnOff::on ? "X" : " "; }

void showValues(const Form& form, const ReminderTable& shown) {
    screenSetForeground(colour::white);
    for (int i = 1; i <= timedReminders; ++i) {
        showField(form, markOf(i), mark(shown.reminderOn[i]));
        showField(form, timeOf(i), shown.reminderTime[i]);
        showField(form, messageOf(i), shown.reminderMessage[i]);
    }
    showField(form, powerFailMark, mark(shown.reminderOn[powerFailEntry]));
    showField(form, powerFailField, shown.reminderMessage[powerFailEntry]);
    if (shown.reminderPagerMode == OnOff::on) markItem(form, pagerModeMark);
}

bool isTimeField(int item) { return item <= messageOf(timedReminders) && item % 3 == 2; }

// Only a time the clock can show leaves its field, so that it can fire.
Task<bool> checkField(Form& form, int item) {
    if (!isTimeField(item)) co_return true;
    const FormItem& field = form.item(item);
    co_return co_await checkTimeField(field.row, field.column);
}

// Up from the top row wraps to the pager-mode mark, from whichever column.
void up(Form& form) {
    if (form.formFocus <= messageOf(1))
        form.formFocus = pagerModeMark;
    else
        moveUpColumn(form);
}

// Down from a time field goes to the next reminder's time, on its first cell;
// the power-failure line has no time, so the last one goes to its mark.
void down(Form& form) {
    if (!isTimeField(form.formFocus))
        moveDownColumn(form);
    else
        form.formFocus = form.formFocus == timeOf(timedReminders) ? powerFailMark : form.formFocus + 3;
}

}  // namespace

Task<std::optional<ReminderTable>> showReminderScreen(const ReminderTable& shown) {
    FormRules rules;
    rules.lastItem = pagerModeMark;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.up = up;
    rules.down = down;
    rules.markKey = [](Form&, const std::string& key) { markWithX(key); };
    rules.checkField = checkField;
    rules.refusalKeepsCursor = true;
    Form form = showLayoutForm(layout, frame, {drawTexts, [&shown](const Form& f) { showValues(f, shown); }});
    bool accepted = co_await runForm(form, rules);
    if (!accepted) co_return std::nullopt;
    co_return remindersShown(shown);
}
