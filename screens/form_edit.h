#pragma once
// The edit loop every form runs, the grids too. The common rules (ENTER,
// ESC, Tab, the arrows, entry editing) are here; a screen gives its last
// navigable item, its two outcome codes and its exceptions, and the form
// it edits. The loop ends with the form's focus holding the OK or the
// CANCEL code; nothing is stored here. A move that comes back to the item it left keeps the cursor in its
// cell, and in a form of one field Tab moves through it as Right does: the
// focus has nowhere else to go.
#include <functional>
#include <string>

#include "platform/task.h"
#include "screens/form.h"

/// What a key that reached an item did to the focus.
enum class KeyResult {
    stay,      ///< the focus stays; the cursor goes back to the item's cell
    stayHere,  ///< the focus stays and the cursor where it is (inside an entry field)
    moved,     ///< the key moved the focus itself
};

/// How one screen's edit loop differs from the common one. Each rule is
/// handed the form being edited.
struct FormRules {
    int lastItem = 0;    ///< the last navigable item; the two buttons follow it
    int okCode = 0;      ///< formFocus when ENTER ends the loop
    int cancelCode = 0;  ///< formFocus when ESC ends it
    /// After Tab or a sideways step off a non-entry item moved the focus by step
    /// (+1 or -1): the screen may move it further (a field it skips).
    std::function<void(Form&, int step)> afterStep;
    /// Up and Down; the row moves of every form unless a screen says otherwise.
    /// A move may set the form's cursorColumn to land inside the field it focuses.
    std::function<void(Form&)> up;
    std::function<void(Form&)> down;
    /// A key that reached a check or an option.
    std::function<void(Form&, const std::string& key)> markKey;
    /// A key that reached an entry field; common entry editing unless this
    /// returns true after handling it (and setting result).
    std::function<bool(Form&, const std::string& key, KeyResult& result)> entryKey;
    /// The check a field must pass before the focus leaves it (ENTER, Tab, Up,
    /// Down, or stepping off either end); false keeps the focus, and the
    /// check has told the user why. Every item passes without one.
    std::function<Task<bool>(Form&, int item)> checkField;
    /// ENTER ends with OK only when this agrees, after the field's check; it
    /// may ask the user, or redraw the form to start it again. Every form is
    /// accepted without one.
    std::function<Task<bool>(Form&)> acceptForm;
    /// Where the cursor goes when a check or acceptForm refused a key: true,
    /// back to the cell it stood in; false, to the field's first cell.
    bool refusalKeepsCursor = false;
};

/// Runs the loop on the form from the focus set, until ENTER or ESC.
Task<> runEditLoop(Form& form, const FormRules& rules);
/// Down: the first item of the next row that has items, wrapping over the buttons.
void moveDownRow(Form& form);
/// Up: the last item of the previous such row, wrapping over the buttons.
/// On a form of one row both leave the focus where it is.
void moveUpRow(Form& form);
/// The grids' Down: the nearest item below in the focused item's column,
/// wrapping over the buttons, the cursor's column kept.
void moveDownColumn(Form& form);
/// The grids' Up: the same upwards.
void moveUpColumn(Form& form);
/// True for a key the stored files cannot carry in a text: a double quote or
/// a control code. A field refuses it with a beep.
bool refusedInText(const std::string& key);
/// An entryKey rule for fields that hold numbers: a printable key that is
/// neither a digit nor a blank is refused with a beep.
bool refuseAllButDigits(Form& form, const std::string& key, KeyResult& result);
