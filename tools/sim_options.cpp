/*
 * Reads the command line in one left-to-right pass over a SimOptions that starts out with its
 * defaults. An option that takes a value consumes the argument after it, and the first argument
 * that is not an option ends the pass and begins the client command. Conditions that depend on
 * several arguments or on a converted value are checked after the loop. An argument that is
 * refused leaves as an OptionError whose text names it, so the caller gets either a complete
 * result or none.
 */
#include "tools/sim_options.h"

#include <charconv>
#include <optional>

namespace {

// Numbers above 1e7 are refused too, which is well inside the range of an int and so matters to
// the cast made for --rings.
double positiveNumber(const std::string& option, const std::string& text, bool zeroAllowed) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "5s" parses as 5 but leaves ptr on the s, and an empty
    // text sets ec.
    if (ec != std::errc() || ptr != end || value < 0 || (value == 0 && !zeroAllowed) || value > 1e7)
        throw OptionError(option + " needs " + (zeroAllowed ? "a number of 0 or more" : "a number above 0") +
                          ", not \"" + text + "\"");
    return value;
}

// The caller has already looked the word up, so an empty choice means it was not recognised; words
// serves only the message. Being a template, it serves both the layout and the place.
template <typename Choice>
Choice chosen(const std::string& option, const std::string& text, std::optional<Choice> choice, const char* words) {
    if (!choice) throw OptionError(option + " needs " + words + ", not \"" + text + "\"");
    return *choice;
}

}  // namespace

SimOptions parseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Must come before the test for "--", which would take -h for the start of a command.
        // Reading goes on after it, so a bad argument further along still throws.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (arg.rfind("--", 0) != 0) {
            // All that follows belongs to the command, even words that look like options:
            // "--control P ring 3 --speed 2" gives the command four words and leaves speed at 1.
            // Options therefore have to stand before the command.
            options.clientCommand.assign(args.begin() + static_cast<long>(i), args.end());
            break;
        }
        // An option without a value is handled before the next argument is fetched, or it would
        // swallow that argument.
        if (arg == "--caller-id-always") {
            options.callerIdAlways = true;
            continue;
        }
        if (i + 1 >= args.size()) throw OptionError(arg + " needs a value");
        // Moving i here makes the loop continue after the value. When an option is repeated, the
        // last value wins.
        const std::string& value = args[++i];
        if (arg == "--rings")
            options.rings = static_cast<int>(positiveNumber(arg, value, false));
        else if (arg == "--ring-interval")
            options.ringInterval = positiveNumber(arg, value, false);
        else if (arg == "--first-call")
            options.firstCall = positiveNumber(arg, value, true);
        else if (arg == "--call-every")
            options.callEvery = positiveNumber(arg, value, true);
        else if (arg == "--speed")
            options.speed = positiveNumber(arg, value, false);
        else if (arg == "--link")
            options.linkPath = value;
        else if (arg == "--log")
            options.logPath = value;
        else if (arg == "--control")
            options.controlPath = value;
        else if (arg == "--caller-id-layout")
            options.callerIdLayout = chosen(arg, value, hayes::layoutNamed(value), "spaced or compact");
        else if (arg == "--caller-id-place")
            options.callerIdPlace = chosen(arg, value, hayes::placeNamed(value), "after or before");
        else
            throw OptionError("unknown option " + arg);
    }
    if (!options.clientCommand.empty() && options.controlPath.empty())
        throw OptionError("a command (" + options.clientCommand[0] + ") needs --control PATH");
    // The cast to int drops the fraction, so --rings 0.5 passes as a number above 0 but arrives
    // here as 0, while 2.9 becomes 2.
    if (options.rings < 1) throw OptionError("--rings needs at least 1");
    return options;
}

// The defaults in parentheses are typed by hand and repeat the initialisers of SimOptions, so the
// two have to be changed together.
std::string simUsage() {
    return "usage: telvora-modem-sim [OPTIONS]                 serve a modem on a pseudo-terminal\n"
           "       telvora-modem-sim --control PATH COMMAND    tell a running simulator\n"
           "\n"
           "options:\n"
           "  --rings N            rings of each incoming call (3)\n"
           "  --ring-interval S    seconds between rings (5)\n"
           "  --first-call S       seconds after start of the first call, 0 = none (20)\n"
           "  --call-every S       seconds between calls, 0 = only on request (180)\n"
           "  --speed F            run F times faster than real time (1)\n"
           "  --link PATH          make PATH a symlink to the modem's device\n"
           "  --log FILE           write events to FILE instead of standard output\n"
           "  --control PATH       accept commands on a socket at PATH\n"
           "  --caller-id-layout spaced|compact\n"
           "                       caller ID as \"NMBR = 5551234\" or as \"NMBR=5551234\" (spaced)\n"
           "  --caller-id-place after|before\n"
           "                       caller ID after the first RING or before it (after)\n"
           "  --caller-id-always   report caller ID without AT+VCID=1, as soft modems do\n"
           "\n"
           "commands:\n"
           "  ring [N [NUMBER [\"NAME\"]]] [after|before] [spaced|compact]\n"
           "                       an incoming call of N rings now; with NUMBER (digits, O or P)\n"
           "                       its caller ID, sent while AT+VCID=1 is in force\n"
           "  busy [NUMBER]        the next dial (or every dial to NUMBER) is BUSY\n"
           "  noanswer [NUMBER]    ... gets NO ANSWER\n"
           "  nodialtone [NUMBER]  ... gets NO DIALTONE\n"
           "  error [NUMBER]       ... gets ERROR\n"
           "  answer [NUMBER]      the next dial (or every dial to NUMBER) is answered\n"
           "  say TEXT             the modem sends TEXT as a result line, unasked\n"
           "  off                  the modem is switched off: it hears and says nothing\n"
           "  on                   ... and on again\n"
           "  status               the modem's state and the last calls\n";
}
