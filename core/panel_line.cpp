#include "core/panel_line.h"

#include <algorithm>

#include "core/number_text.h"
#include "platform/screen.h"

namespace {

std::string blanks(long count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

std::string head(const PanelLine& line) {
    return blanks(line.indent) + printForm(line.callNumber) + blanks(6) + line.clock;
}

// The mark with the blanks that separate it from the state field.
std::string markColumn(const PanelLine& line) {
    switch (line.mark) {
        case PanelMark::waiting: return "    Waiting";
        case PanelMark::testing: return "    Testing ";
        case PanelMark::checking: return "    Checking";
        case PanelMark::rings: return "  " + ringCountField(line.rings);
        case PanelMark::retry: return blanks(3 - line.rings / 10) + " *Retry*";
        case PanelMark::notice: return "    " + line.label;
    }
    return {};
}

// The calls' marks stand 8 blanks before the state field, the retry mark 5,
// a notice's label 4: so every state stands in the same columns.
std::string stateGap(PanelMark mark) {
    if (mark == PanelMark::retry) return blanks(5);
    if (mark == PanelMark::notice) return blanks(4);
    return blanks(8);
}

const char* stateText(PanelState state) {
    switch (state) {
        case PanelState::none: return "";
        case PanelState::checkingForPickUp: return "Checking for Pick Up Call";
        case PanelState::waitingToDial: return "Waiting to Dial          ";
        case PanelState::waitingToRedial: return "Waiting to Re-Dial       ";
        case PanelState::dialing: return "Dialing..................";
    }
    return "";
}

}  // namespace

std::string ringCountField(long rings) { return blanks(4 - rings / 10) + printForm(rings); }

std::string formatPanelLine(const PanelLine& line) {
    std::string text = head(line) + markColumn(line);
    if (line.state != PanelState::none) return text + stateGap(line.mark) + stateText(line.state);
    if (line.mark == PanelMark::notice) return text + stateGap(line.mark) + blanks(25);
    return text;
}

std::string formatEndedLine(const PanelLine& line, std::string_view endText) {
    return head(line) + markColumn(line) + stateGap(line.mark) + std::string(endText);
}

std::string formatLineWithTail(const PanelLine& line, std::string_view tail) {
    std::string text = formatPanelLine(line) + std::string(tail);
    if (text.size() <= static_cast<std::size_t>(screenCols)) return text;
    tail.remove_prefix(std::min(tail.find_first_not_of(' '), tail.size()));
    return formatEndedLine(line, tail);
}
