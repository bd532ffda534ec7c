/*
 * Passes notes to the status text; the two draw functions do nothing.
 */
#include "calllog/log_panel.h"

#include "app/status_text.h"

void drawLogPanel() {}
void redrawLogPanel() {}
void noteOnPanel(const std::string& text) { statusInsertLine(text); }
