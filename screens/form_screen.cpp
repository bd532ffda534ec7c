#include "screens/form_screen.h"

#include "platform/screen.h"
#include "screens/box_frame.h"
#include "screens/colours.h"

void openFormScreen(int windowTop) {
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
    for (int row = frame.top + 1; row < frame.bottom; ++row) screenWriteAt(row, c, box.boxBlank);
    for (int row : frame.rules) screenWriteAt(row, c, box.boxRule);
    for (int row : frame.dividers) screenWriteAt(row, c, box.boxDivider);
    screenWriteAt(frame.bottom, c, box.boxBottom);
}

void showLayoutForm(const FormLayout& layout, const FormFrame& frame, void (*drawTexts)(), void (*showValues)()) {
    loadLayout(layout);
    openFormScreen(frame.box.windowTop);
    drawFormFrame(frame);
    drawTexts();
    drawItems();
    showValues();
}

Task<bool> runForm(const FormRules& rules) {
    form.formFocus = 1;
    co_await runEditLoop(rules);
    co_return form.formFocus == rules.okCode;
}

Task<bool> runLayoutForm(const FormLayout& layout, FormFrame frame, void (*drawTexts)(), void (*showValues)(),
                         const FormRules& rules) {
    showLayoutForm(layout, frame, drawTexts, showValues);
    co_return co_await runForm(rules);
}
