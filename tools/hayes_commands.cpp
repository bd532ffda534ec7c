// The commands of one AT line, run left to right. A command the modem does
// not know, or a value out of range, ends the line with ERROR; the commands
// before it stay done, as on a real modem.
#include <cstdio>

#include "tools/hayes_internal.h"

namespace hayes::internal {

namespace {

constexpr int largestValue = 255;

struct Cursor {
    const std::string& text;
    size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[pos]; }
    char next() { return atEnd() ? '\0' : text[pos++]; }
    /// A decimal number (none: 0); a value above 255 gives -1.
    int number() {
        long value = 0;
        while (peek() >= '0' && peek() <= '9') {
            value = value * 10 + (next() - '0');
            if (value > largestValue) value = largestValue + 1;
        }
        return value > largestValue ? -1 : static_cast<int>(value);
    }
};

// A command with a one-digit choice such as E1 or X4; false when out of range.
bool choice(Cursor& c, int highest, int& value) {
    int n = c.number();
    if (n < 0 || n > highest) return false;
    value = n;
    return true;
}

bool flag(Cursor& c, bool& value) {
    int n = 0;
    if (!choice(c, 1, n)) return false;
    value = n == 1;
    return true;
}

bool registerCommand(LineRun& run, Cursor& c) {
    int reg = c.number();
    if (reg < 0) return false;
    if (c.peek() == '=') {
        c.next();
        int value = c.number();
        if (value < 0) return false;
        run.modem.settings.registers[static_cast<size_t>(reg)] = value;
    } else if (c.peek() == '?') {
        c.next();
        char text[8];
        std::snprintf(text, sizeof text, "%03d", run.modem.settings.registers[static_cast<size_t>(reg)]);
        toHost(run, run.t, infoText(run.modem.settings, text));
    }
    return true;
}

bool ampersandCommand(LineRun& run, Cursor& c) {
    char letter = c.next();
    if (letter < 'A' || letter > 'Z') return false;
    if (letter == 'F') run.modem.settings = ModemSettings{};
    return c.number() >= 0;
}

// An extended command runs to a ';' or the end of the line. Only +VCID, the
// caller-ID switch, is known: =0, =1, or ? for its value.
bool extendedCommand(LineRun& run, Cursor& c) {
    size_t end = c.text.find(';', c.pos);
    std::string command = c.text.substr(c.pos, end == std::string::npos ? std::string::npos : end - c.pos);
    c.pos = end == std::string::npos ? c.text.size() : end + 1;
    bool& callerId = run.modem.settings.callerId;
    if (command == "VCID=0" || command == "VCID=1")
        callerId = command.back() == '1';
    else if (command == "VCID?")
        toHost(run, run.t, infoText(run.modem.settings, callerId ? "1" : "0"));
    else
        return false;
    return true;
}

void reset(LineRun& run) {
    hangUp(run);
    run.modem.settings = ModemSettings{};
    run.t += scaled(run.modem, resetTime);
    run.result = ResultCode::ok;  // the rest of the line is not looked at
}

// Runs the command at the cursor; false when it is not a valid command.
bool runCommand(LineRun& run, Cursor& c) {
    ModemSettings& s = run.modem.settings;
    int ignored = 0;
    switch (c.next()) {
        case 'E': return flag(c, s.echo);
        case 'V': return flag(c, s.verbose);
        case 'Q': return flag(c, s.quiet);
        case 'X': return choice(c, 4, s.callProgress);
        case 'M': return choice(c, 3, s.speakerMode);
        case 'L': return choice(c, 3, s.speakerLevel);
        case 'S': return registerCommand(run, c);
        case '&': return ampersandCommand(run, c);
        case '+': return extendedCommand(run, c);
        case 'H':
            if (!choice(c, 1, ignored)) return false;
            if (ignored == 0) hangUp(run);
            return true;
        case 'Z':
            if (!choice(c, 1, ignored)) return false;
            reset(run);
            return true;
        case 'I':
            if (!choice(c, 9, ignored)) return false;
            toHost(run, run.t, infoText(s, "Hayes-compatible modem simulator"));
            return true;
        case 'D': c.pos += dial(run, c.text.substr(c.pos)); return true;
        default: return false;
    }
}

}  // namespace

void runCommandLine(LineRun& run, const std::string& body) {
    Cursor c{body};
    while (!c.atEnd() && !run.result)
        if (!runCommand(run, c)) run.result = ResultCode::error;
}

}  // namespace hayes::internal
