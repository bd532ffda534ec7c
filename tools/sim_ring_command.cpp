/*
 * Carries out one ring command in two stages: its words are first sorted into positional values
 * and keywords, then the values are checked and combined with the server's options. Errors travel
 * as text in the returned answer instead of as exceptions. The call is started only after the last
 * check, so a refused command leaves the server as it was.
 */
#include "tools/sim_ring_command.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// Bounds an N written in the command; the default taken from the options is not compared with it.
constexpr int mostRings = 100;

struct RingRequest {
    std::vector<std::string> values;  ///< N, NUMBER, NAME as far as given
    std::optional<hayes::CallerIdLayout> layout;
    std::optional<hayes::CallerIdPlace> place;
    // Empty while the words make sense; once set, it stops the reading and becomes the answer.
    std::string problem;
};

// True means the word was a keyword and must not be kept as a value, even when it is one too many.
// "after before" fills the slot twice and so sets problem, as does "after after".
template <typename Choice>
bool tookKeyword(std::optional<Choice>& slot, std::optional<Choice> named, const char* words, std::string& problem) {
    if (!named) return false;
    if (slot) problem = std::string("one of ") + words + " at most";
    slot = named;
    return true;
}

RingRequest readRingWords(const std::vector<CommandWord>& args) {
    RingRequest request;
    // Starts at 1 because args[0] is the command word itself.
    for (size_t i = 1; i < args.size() && request.problem.empty(); ++i) {
        const CommandWord& word = args[i];
        if (!word.quoted &&
            (tookKeyword(request.layout, hayes::layoutNamed(word.text), "spaced and compact", request.problem) ||
             tookKeyword(request.place, hayes::placeNamed(word.text), "after and before", request.problem)))
            continue;
        request.values.push_back(word.text);
    }
    bool keywords = request.layout || request.place;
    // An unquoted name with a blank ends up here: ring 2 5551234 JOHN DOE has four values. A lone
    // "ring 3 spaced" has one value and falls to the next test, since without a number there is no
    // caller ID to lay out.
    if (request.values.size() > 3)
        request.problem = "ring takes N, a number and a name at most (a name with blanks in quotes)";
    else if (request.problem.empty() && request.values.size() < 2 && keywords)
        request.problem = "after, before, spaced and compact go with a caller's number (ring N NUMBER)";
    return request;
}

// stoi throws when there is no number or it does not fit, and stops quietly at a foreign
// character: "3x" gives 3 with used at 1 of 2, so the length is compared as well.
std::optional<int> ringsNamed(const std::string& text) {
    try {
        size_t used = 0;
        int rings = std::stoi(text, &used);
        if (used == text.size() && rings >= 1 && rings <= mostRings) return rings;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::string seconds(double value) {
    char text[32];
    // %g drops needless zeros: 5 gives "5 s" and 2.5 gives "2.5 s".
    std::snprintf(text, sizeof text, "%g s", value);
    return text;
}

std::string callerIdAnswer(const SimServer& server, const hayes::CallerIdReport& report) {
    std::string answer = ", caller ID " + printable(callerText(report)) + " " + hayes::layoutWord(report.layout) +
                         ", " + hayes::placeWord(report.place) + " the first RING";
    if (!hayes::reportsCallerId(server.modem)) answer += " (not reported until the host sends AT+VCID=1)";
    return answer;
}

}  // namespace

std::string ringCommand(SimServer& server, const std::vector<CommandWord>& args) {
    RingRequest request = readRingWords(args);
    if (!request.problem.empty()) return "error: " + request.problem + "\n";
    int rings = server.options.rings;
    if (!request.values.empty()) {
        std::optional<int> named = ringsNamed(request.values[0]);
        if (!named)
            return "error: ring needs a number of rings from 1 to " + std::to_string(mostRings) + ", not " +
                   printable(request.values[0]) + "\n";
        rings = *named;
    }
    std::optional<hayes::CallerIdReport> report;
    // report stays empty without a number, which is how both the call and the answer know there is
    // no caller ID.
    if (request.values.size() >= 2) {
        // Keywords from the command win over the options for this call only; the options
        // themselves are not changed. A missing name is passed on as empty text.
        report = hayes::CallerIdReport{request.values[1],
                                       request.values.size() == 3 ? request.values[2] : "",
                                       "",
                                       "",
                                       request.layout.value_or(server.options.callerIdLayout),
                                       request.place.value_or(server.options.callerIdPlace)};
        if (std::optional<std::string> problem = hayes::callerNumberProblem(report->number))
            return "error: " + *problem + ", not " + printable(report->number) + "\n";
        if (std::optional<std::string> problem = hayes::callerNameProblem(report->name))
            return "error: " + *problem + "\n";
    }
    startIncomingCall(server, rings, report);
    // The interval is quoted as set in the options, not divided by the speed.
    return "an incoming call of " + ringsText(rings) + ", " + seconds(server.options.ringInterval) + " apart" +
           (report ? callerIdAnswer(server, *report) : "") + "\n";
}
