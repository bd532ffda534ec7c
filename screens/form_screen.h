#pragma once
// Opening a setup screen: the screen below the menu rows is cleared, the text
// window begins at windowTop and the box colours are set, ready for the
// screen to draw its frame. The layout forms share the rest: a frame of rules
// and dividers between a top and a bottom row, their items and values, and
// the edit loop from item 1.
#include <functional>
#include <vector>

#include "platform/task.h"
#include "screens/form.h"
#include "screens/form_edit.h"

/// The frame column of the 60-wide layout forms.
constexpr int formFrameColumn = 10;

/// Where a form's box stands: the first row of its text window, its width and its frame column.
struct FormBox {
    int windowTop = 4;
    int width = 60;
    int column = formFrameColumn;
};

/// A layout form's frame: blank rows between top and bottom, with rules and dividers over them.
struct FormFrame {
    int top;
    int bottom;
    std::vector<int> rules;
    std::vector<int> dividers;
    FormBox box{};
};

/// What a layout form draws of its own: its texts over the frame (leaving the
/// colours the brackets are drawn in), then its values in the items.
struct FormDrawing {
    std::function<void()> drawTexts;
    std::function<void(Form&)> showValues;
};

void openFormScreen(int windowTop);
/// Draws the frame at its box's column, its strings built for the box's width.
void drawFormFrame(const FormFrame& frame);
/// Draws a layout form: opens the screen for the frame's box, draws the
/// frame, the screen's texts, the items and the screen's values. Returns the
/// form of the layout, ready to edit.
Form showLayoutForm(const FormLayout& layout, const FormFrame& frame, const FormDrawing& drawing);
/// Runs the edit loop of the form shown from item 1. True when it ended with the OK code.
Task<bool> runForm(Form& form, const FormRules& rules);
