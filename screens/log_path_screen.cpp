// The log path screen. Its one field is edited as plain text: typing
// overwrites, blanks are left out when the path is taken, and a directory
// that cannot be written is never accepted.
#include "screens/log_path_screen.h"

#include "core/config.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/wait.h"
#include "screens/box_frame.h"
#include "screens/colours.h"
#include "screens/form.h"
#include "screens/form_edit.h"
#include "screens/form_keys.h"
#include "screens/form_screen.h"

namespace {

constexpr int fieldRow = 8, firstColumn = 19, pastColumn = 51;  // the 32 cells 19 to 50
constexpr int frameColumn = 15;

const FormLayout layout{{
                            {ItemKind::Check, fieldRow, firstColumn, 32, ""},
                            {ItemKind::Button, 11, 40, 0, "ESC=CANCEL"},
                            {ItemKind::Button, 11, 57, 1, "ENTER=OK"},
                        },
                        {}};

void drawScreen() {
    loadLayout(layout);
    openFormScreen(5, 50);
    screenWriteAt(5, frameColumn, boxFrame.boxTop);
    for (int row = 6; row <= 11; ++row) screenWriteAt(row, frameColumn, boxFrame.boxBlank);
    screenWriteAt(10, frameColumn, boxFrame.boxRule);
    screenWriteAt(12, frameColumn, boxFrame.boxBottom);
    drawItems();
    screenSetForeground(colour::white);
    screenWriteAt(6, 18, "Enter New Path for LogFile:");
    screenShowCursor(true);
    screenWriteAt(fieldRow, firstColumn, config.logPath.substr(0, pastColumn - firstColumn));
}

bool isKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }

// Edits the field until ENTER (true) or ESC (false).
bool editField() {
    for (;;) {
        readKey();
        const std::string key = form.keyPressed;
        int at = screenCursorCol();
        if (isKey(key, keys::enter)) return true;
        if (isKey(key, keys::esc)) return false;
        if (isKey(key, keys::backspace) || key == "Lt") {
            if (at <= firstColumn) continue;
            if (isKey(key, keys::backspace)) screenWriteAt(fieldRow, at - 1, " ");
            screenMoveCursor(fieldRow, at - 1);
        } else if (key == "Rt" || isKey(key, keys::tab)) {
            if (at < pastColumn) screenMoveCursor(fieldRow, at + 1);
        } else if (key == "Up" || key == "Dn") {
            continue;
        } else if (refusedInText(key)) {
            speakerBeep();
        } else if (at < pastColumn) {
            screenWrite(key);
        }
    }
}

// The path as the field shows it, blanks left out, with its closing "/".
std::string pathShown() {
    std::string path;
    for (int col = firstColumn; col < pastColumn; ++col) {
        char c = static_cast<char>(screenCharAt(fieldRow, col));
        if (c != ' ') path += c;
    }
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

void showBadPath() {
    speakerBeep();
    screenShowCursor(false);
    screenWriteAt(fieldRow, firstColumn, "Bad Path or Write Protected Disk");
    waitSeconds(3);
}

}  // namespace

void editLogPath() {
    for (;;) {
        drawScreen();
        bool accepted = editField();
        screenShowCursor(false);
        if (!accepted) return;
        std::string path = pathShown();
        if (fileTestDirectory(path).empty()) {
            config.logPath = path;
            return;
        }
        config.logPath.clear();
        showBadPath();
    }
}
