// The log path screen, a layout form of one field edited as plain text:
// typing overwrites, blanks are left out when the path is taken, and a
// directory that cannot be written is never accepted.
#include "screens/log_path_screen.h"

#include <string>

#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_screen.h"

namespace {

enum Item { pathField = 1, cancelButton, okButton };

// The field is drawn as a box of 32 cells, as every field is.
const FormLayout layout{{
                            {ItemKind::Entry, 8, 19, 32, ""},
                            {ItemKind::Button, 11, 40, 0, "ESC=CANCEL"},
                            {ItemKind::Button, 11, 57, 1, "ENTER=OK"},
                        },
                        {}};

const FormFrame frame{5, 12, {10}, {}, {5, 50, 15}};

void drawTexts() {
    screenSetForeground(colour::white);
    screenWriteAt(6, 18, "Enter New Path for LogFile:");
    screenSetForeground(colour::yellow);
}

// The cursor stays after the path.
void showValues(Form& form, const std::string& path) {
    screenSetForeground(colour::white);
    showField(form, pathField, path);
    form.cursorColumn = screenCursorCol();
    screenShowCursor(true);
}

Form showScreen(const std::string& path) {
    return showLayoutForm(layout, frame, {drawTexts, [&path](Form& form) { showValues(form, path); }});
}

// The path as the field shows it, blanks left out, with its closing "/".
std::string pathShown(const Form& form) {
    std::string path;
    for (char c : readField(form, pathField))
        if (c != ' ') path += c;
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

Task<> showBadPath(const Form& form) {
    speakerBeep();
    screenShowCursor(false);
    showField(form, pathField, "Bad Path or Write Protected Disk");
    co_await passFor(3);
}

// A path is taken only when a file can be made there; otherwise the path is
// emptied and the screen starts again.
Task<bool> pathWritable(Form& form, std::string& path) {
    if (fileTestDirectory(pathShown(form)).empty()) co_return true;
    path.clear();
    co_await showBadPath(form);
    const int focus = form.formFocus;
    form = showScreen(path);
    form.formFocus = focus;
    co_return false;
}

}  // namespace

Task<std::string> editLogPath(std::string path) {
    FormRules rules;
    rules.lastItem = pathField;
    rules.okCode = okButton;
    rules.cancelCode = cancelButton;
    rules.acceptForm = [&path](Form& form) { return pathWritable(form, path); };
    Form form = showScreen(path);
    bool accepted = co_await runForm(form, rules);
    if (accepted) path = pathShown(form);
    co_return path;
}
