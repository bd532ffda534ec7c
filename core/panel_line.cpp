#include "core/panel_line.h"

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

std::string stateText(PanelState state) {
    switch (state) {
        case PanelState::none: return "";
        case PanelState::checkingForPickUp: return "Checking for Pick Up Call";
        case PanelState::waitingToDial: return stateField("Waiting to Dial");
        case PanelState::waitingToRedial: return stateField("Waiting to Re-Dial");
        case PanelState::dialing: return "Dialing..................";
    }
    return "";
}

// A note stands this far after the line it is about.
constexpr long noteGap = 4;
// The second of two labels begins 7 columns before the first one's blanks end.
constexpr long secondLabelGap = 22;

}  // namespace

std::string stateField(std::string_view text, std::size_t width) {
    return std::string(text) + blanks(static_cast<long>(width) - static_cast<long>(text.size()));
}

void markNotice(PanelLine& line, std::string_view label) {
    if (line.mark == PanelMark::notice)
        line.label += blanks(secondLabelGap) + std::string(label);
    else
        line.label = label;
    line.mark = PanelMark::notice;
}

std::string ringCountField(long rings) { return blanks(4 - rings / 10) + printForm(rings); }

namespace {

std::string withoutCaller(const PanelLine& line) {
    std::string text = head(line) + markColumn(line);
    if (line.state != PanelState::none) return text + stateGap(line.mark) + stateText(line.state);
    if (line.mark == PanelMark::notice) return text + stateGap(line.mark) + blanks(stateFieldWidth);
    return text;
}

// A caller stands two blanks after the state; a long name gives way to the
// panel's edge, then the number does, so the state always shows whole.
std::string withCaller(std::string text, const Caller& caller) {
    if (!caller.known()) return text;
    std::size_t room = static_cast<std::size_t>(screenCols);
    std::string full = text + blanks(2) + callerText(caller);
    if (full.size() <= room) return full;
    std::string number = text + blanks(2) + callerText({caller.number, ""});
    return !caller.number.empty() && number.size() <= room ? number : text;
}

}  // namespace

std::string callerText(const Caller& caller) {
    auto shown = [](const std::string& value) {
        if (value == "P") return std::string("Private");
        if (value == "O") return std::string("Out of area");
        return value;
    };
    std::string number = shown(caller.number), name = shown(caller.name);
    if (name.empty() || name == number) return number;
    return number.empty() ? name : number + " " + name;
}

// The caller follows a state or an end text: not the marks alone.
std::string formatPanelLine(const PanelLine& line) {
    std::string text = withoutCaller(line);
    return line.state == PanelState::none ? text : withCaller(text, line.caller);
}

std::string formatEndedLine(const PanelLine& line, std::string_view endText) {
    return withCaller(head(line) + markColumn(line) + stateGap(line.mark) + std::string(endText), line.caller);
}

// The note is what the line is for now: the caller gives way to it.
std::string formatLineWithNote(const PanelLine& line, std::string_view note) {
    if (note.empty()) return formatPanelLine(line);
    std::string text = withoutCaller(line) + formatNote(note);
    if (text.size() <= static_cast<std::size_t>(screenCols)) return text;
    return head(line) + markColumn(line) + stateGap(line.mark) + std::string(note);
}

std::string formatNote(std::string_view note) {
    return note.empty() ? std::string() : blanks(noteGap) + std::string(note);
}
