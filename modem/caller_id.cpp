#include "modem/caller_id.h"

#include <array>

namespace {

struct Field {
    std::string_view label;
    std::string CallerId::*value;
};

constexpr std::array<Field, 6> fields{{
    {"DATE", &CallerId::date},
    {"TIME", &CallerId::time},
    {"NMBR", &CallerId::number},
    {"NAME", &CallerId::name},
    {"MESG", &CallerId::message},
    {"DDN_NMBR", &CallerId::dialled},
}};

bool isLabelCharacter(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }

std::string_view withoutLeading(std::string_view text, std::string_view dropped) {
    size_t start = text.find_first_not_of(dropped);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// What a later screen or log may show: control codes (an escape sequence
// among them) and bytes of no known character set are dropped.
std::string printableValue(std::string_view raw) {
    std::string kept;
    for (char c : raw)
        if (c >= 0x20 && c <= 0x7e) kept += c;
    kept.erase(0, kept.find_first_not_of(' '));
    if (kept.size() > callerIdValueLimit) kept.resize(callerIdValueLimit);
    kept.erase(kept.find_last_not_of(' ') + 1);
    return kept;
}

}  // namespace

std::optional<CallerId> withCallerIdLine(const CallerId& block, std::string_view line) {
    // The line feed of the CR LF before the line, and the blanks the modem lines it up with.
    std::string_view text = withoutLeading(line, "\n ");
    if (text.empty()) return line.empty() ? std::nullopt : std::optional<CallerId>(block);
    size_t labelEnd = 0;
    while (labelEnd < text.size() && isLabelCharacter(text[labelEnd])) ++labelEnd;
    std::string_view label = text.substr(0, labelEnd);
    std::string_view rest = withoutLeading(text.substr(labelEnd), " ");
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].label != label) continue;
        CallerId taken = block;
        unsigned bit = 1u << i;
        if ((taken.fieldsSeen & bit) != 0) return taken;
        taken.fieldsSeen |= bit;
        taken.*fields[i].value = printableValue(rest.substr(1));
        return taken;
    }
    // Soft modems add fields of their own to a report (iaxmodem: ANID, USER,
    // PASS, CDID, NDID after NMBR); once a report has begun they are its
    // lines, skipped. Alone they begin nothing.
    if (block.fieldsSeen != 0 && !label.empty()) return block;
    return std::nullopt;
}
