/*
 * Prepares the screen for a form, draws it in layers and runs its edit loop. showLayoutForm must
 * come first, since runForm edits the cells it has drawn.
 */
#include "screens/form_screen.h"

#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"

void openFormScreen(int windowTop) {
    // The clear covers rows 3 to 25 only, so the rows above survive.
    screenSetWindow(3, 25);
    useColours(colours::aroundDialog);
    screenClear();
    screenSetWindow(windowTop, 25);
    useColours(colours::box);
}

void drawFormFrame(const FormFrame& frame) {
    const int c = frame.box.column;
    const BoxFrame box = buildBox(frame.box.width);
    screenWriteAt(frame.top, c, box.boxTop);
    // Blank rows go first; rules and dividers then overwrite some of them.
    for (int row = frame.top + 1; row < frame.bottom; ++row) screenWriteAt(row, c, box.boxBlank);
    for (int row : frame.rules) screenWriteAt(row, c, box.boxRule);
    for (int row : frame.dividers) screenWriteAt(row, c, box.boxDivider);
    screenWriteAt(frame.bottom, c, box.boxBottom);
}

Form showLayoutForm(const FormLayout& layout, const FormFrame& frame, const FormDrawing& drawing) {
    Form form = loadLayout(layout);
    openFormScreen(frame.box.windowTop);
    drawFormFrame(frame);
    drawing.drawTexts();
    drawItems(form);
    // Last, because drawing the items blanks their cells.
    drawing.showValues(form);
    return form;
}

Task<bool> runForm(Form& form, const FormRules& rules) {
    form.formFocus = 1;
    co_await runEditLoop(form, rules);
    // The loop leaves its outcome code in the focus.
    co_return form.formFocus == rules.okCode;
}
