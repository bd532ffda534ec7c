/*
 * Turns a constant layout into a numbered Form, draws its items, and moves values between the
 * program and the screen cells. Marks and field texts are written straight to the cells, and
 * itemState and readField later read them from there, so nothing else may overwrite those cells
 * while a form is open. Items must be drawn before they are marked or filled.
 */
#include "screens/form.h"

#include <algorithm>

#include "core/number_text.h"
#include "platform/screen.h"
#include "screens/colours.h"

namespace {

std::string bracketed(char open, int size, char close) {
    return std::string(1, open) + std::string(static_cast<std::size_t>(std::max(size, 0)), ' ') + close;
}

void drawItem(const FormItem& item) {
    // The stored column is the working cell, so drawing starts one to the left: an entry at column
    // 30 has its "[" at 29.
    screenMoveCursor(item.row, item.column - 1);
    switch (item.kind) {
        case ItemKind::Entry:
        case ItemKind::Check: screenWrite(bracketed('[', item.size, ']') + " " + item.text); return;
        case ItemKind::Option: screenWrite(bracketed('(', item.size, ')') + " " + item.text); return;
        case ItemKind::Button:
            screenWrite("<");
            if (item.size == 1) screenSetForeground(colour::white);
            screenWrite(item.text);
            // Back to yellow, so a default button's white does not spread to its ">" or to later
            // items.
            screenSetForeground(colour::yellow);
            screenWrite(">");
            return;
    }
}

}  // namespace

Form loadLayout(const FormLayout& layout) {
    Form form;
    // Items beyond the array's capacity are dropped.
    form.itemCount = std::min(static_cast<int>(layout.items.size()), maxFormItems);
    for (int i = 1; i <= form.itemCount; ++i)
        form.items[static_cast<std::size_t>(i)] = layout.items[static_cast<std::size_t>(i - 1)];
    return form;
}

void drawItems(const Form& form) {
    for (int i = 1; i <= form.itemCount; ++i) drawItem(form.item(i));
}

void markItem(const Form& form, int item) {
    const FormItem& it = form.item(item);
    if (it.kind == ItemKind::Check) screenWriteAt(it.row, it.column, "X");
    if (it.kind == ItemKind::Option) screenWriteAt(it.row, it.column, "*");
}

int itemState(const Form& form, int item) {
    const FormItem& it = form.item(item);
    return screenCharAt(it.row, it.column) == ' ' ? 1 : 2;
}

std::string readField(const Form& form, int item) {
    const FormItem& it = form.item(item);
    std::string text;
    // Stops at the screen's right edge, so a field running past it gives a shorter text.
    for (int col = it.column; col < it.column + it.size && col <= screenCols; ++col)
        text += static_cast<char>(screenCharAt(it.row, col));
    return text;
}

int fieldNumber(const std::string& text) {
    std::string digits;
    // Blanks inside count for nothing too: "1 2" gives 12.
    for (char c : text)
        if (c != ' ') digits += c;
    // A field of many digits can hold a number beyond an int.
    return static_cast<int>(std::clamp(wholeValue(digits), -2147483647L, 2147483647L));
}

// Text longer than the field is cut to keep the closing bracket; shorter text leaves the remaining
// cells as they were.
void showField(const Form& form, int item, const std::string& text) {
    const FormItem& it = form.item(item);
    screenWriteAt(it.row, it.column, text.substr(0, static_cast<std::size_t>(std::max(it.size, 0))));
}
