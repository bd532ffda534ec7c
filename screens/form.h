#pragma once
// What every setup form stands on. A form is a constant layout table (the
// items with their kind, place, size and text, and the rows of its dividers)
// loaded into the one item array the form engine works on. The screen cells
// are the form's only edit buffer: values are read back from them on OK.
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
constexpr int maxFormItems = 32;

/// The form being edited: the item array (entry 0 unused), the focus and the key just read.
struct Form {
    std::array<FormItem, maxFormItems + 1> items{};
    int itemCount = 0;
    int formFocus = 0;       ///< the focused item; the OK or CANCEL code once the edit loop ends
    std::string keyPressed;  ///< the key just read by readKey
};

extern Form form;

/// Reads a layout's items into the item array (at most maxFormItems are taken).
void loadLayout(const FormLayout& layout);
