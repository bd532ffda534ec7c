#pragma once
// What every setup form stands on. A form is a constant layout table (the
// items with their kind, place, size and text, and the rows of its dividers)
// loaded into the item array of the Form its screen edits, which the form
// engine is handed. The screen cells are the form's only edit buffer: values
// are read back from them on OK.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

/// The kinds of form item; the numbers are those of the layout tables.
enum class ItemKind {
    Entry = 0,   ///< "[" size blanks "]" and its text: a field typed into
    Check = 1,   ///< "[ ]" and its text: marked with "X"
    Option = 2,  ///< "( )" and its text: marked with "*"
    Button = 3,  ///< "<text>"; size 1 is the default button, drawn in white
};

/// One item of a layout table. The column is the working cell: the mark cell,
/// a field's first cell, a button's first letter; its bracket stands left of it.
struct FormItem {
    ItemKind kind = ItemKind::Entry;
    int row = 0;
    int column = 0;
    int size = 0;
    std::string text;
};

/// A screen's constant layout: its items, numbered from 1 in this order (the
/// last two are its CANCEL and OK buttons), and the rows of its dividers.
struct FormLayout {
    std::vector<FormItem> items;
    std::vector<int> dividerRows;
};

/// The most items a table holds.
constexpr int maxFormItems = 40;

/// A form being edited: the item array (entry 0 unused) and the focus.
struct Form {
    std::array<FormItem, maxFormItems + 1> items{};
    int itemCount = 0;
    int formFocus = 0;     ///< the focused item; the OK or CANCEL code once the edit loop ends
    int cursorColumn = 0;  ///< where the cursor goes in the field focused next; 0: its first cell

    const FormItem& item(int number) const { return items[static_cast<std::size_t>(number)]; }
};

/// A form of a layout's items (at most maxFormItems are taken); the cursor
/// goes to the first cell of the field focused first.
Form loadLayout(const FormLayout& layout);
/// Draws items 1 to n: brackets, blanks and texts, the default button's text in white.
void drawItems(const Form& form);
/// Writes the mark of a check ("X") or an option ("*") at its cell; nothing for other kinds.
void markItem(const Form& form, int item);
/// 1 when the item's cell shows a blank, otherwise 2: the codes of an on/off setting.
int itemState(const Form& form, int item);
/// The characters shown in the item's cells, blanks included.
std::string readField(const Form& form, int item);
/// A field's text as a whole number: blanks anywhere are ignored, a sign and
/// one decimal point are taken, reading stops at any other character, no
/// digits give 0; halves round to the even number.
int fieldNumber(const std::string& text);
/// Writes a field's value at its first cell (in the current colours).
void showField(const Form& form, int item, const std::string& text);
