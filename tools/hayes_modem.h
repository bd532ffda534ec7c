#pragma once
// A Hayes-compatible modem as far as Telvora uses one, without I/O and
// without a clock of its own. The host's characters go in at given moments;
// out come timed events: text the modem sends back at a later moment, and
// notes for a log. The modem commits to its answers when it receives the
// characters (a dial's outcome is settled at once and its result is due
// seconds later), so a driver can hand everything to a scheduler at once.
//
// Characters that arrive while the modem is still busy with an earlier line
// (a dial in progress) wait until it is done, as if typed ahead.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/caller_id_report.h"

namespace hayes {

/// Numeric result codes.
enum class ResultCode {
    ok = 0,
    connect = 1,
    ring = 2,
    noCarrier = 3,
    error = 4,
    noDialtone = 6,
    busy = 7,
    noAnswer = 8
};

/// How the far end of a dial behaves.
enum class DialOutcome { answered, busy, noAnswer, noDialtone, error };

/// Something the modem does at a moment: text for the host, or a note for a log.
struct ModemEvent {
    enum class Kind { toHost, note };
    double at;
    Kind kind;
    std::string text;
};
using ModemEvents = std::vector<ModemEvent>;

/// One dial from going off hook to hanging up.
struct CallRecord {
    std::string number;  ///< what was dialled before the far end answered
    std::string codes;   ///< digits and pauses sent after the answer
    std::string pager;   ///< what a numeric pager shows of the codes
    /// answered: the far end was to answer (pager stays empty when the modem hung up first)
    DialOutcome outcome = DialOutcome::answered;
    double startedAt = 0;
    double endedAt = 0;
};

/// What ATZ restores.
struct ModemSettings {
    bool echo = true;
    bool verbose = true;
    bool quiet = false;
    int callProgress = 4;   ///< X level
    int speakerMode = 1;    ///< M
    int speakerLevel = 1;   ///< L
    bool callerId = false;  ///< +VCID=1: caller ID is reported (many cheap modems forget it at ATZ)
    std::array<int, 256> registers = defaultRegisters();

    static std::array<int, 256> defaultRegisters();
};

/// A dial that has gone off hook and not yet hung up.
struct ActiveCall {
    struct Sent {
        char ch;
        double at;
        int command;  ///< which dial command of the call sent it
    };
    std::vector<Sent> sent;  ///< dial characters in order; '@' marks the quiet answer
    std::string number;      ///< the number the first dial command names
    DialOutcome outcome = DialOutcome::answered;
    double startedAt = 0;
    double answerAt = -1;   ///< when the far end picks up, once known
    int commands = 0;       ///< dial commands so far
    double ringsFrom = -1;  ///< when the whole number was out and the far end began to ring
};

struct HayesModem {
    ModemSettings settings;
    double delayScale = 1.0;      ///< every delay of the modem is multiplied by this
    bool starAsDash = true;       ///< the pager shows '*' as '-'
    int lineLimit = 40;           ///< characters after "AT" (blanks not counted) a command line may hold
    bool callerIdAlways = false;  ///< caller ID is reported without +VCID=1, as soft modems do

    std::optional<DialOutcome> nextDial;                ///< outcome of the next dial only
    std::map<std::string, DialOutcome> numberOutcomes;  ///< outcome of every dial to a number
    std::vector<CallRecord> calls;                      ///< completed dials, oldest first
    std::vector<std::string> commands;                  ///< command lines received, as typed

    // Working state.
    enum class LineState { idle, sawA, inLine } lineState = LineState::idle;
    std::string line;  ///< the command line being typed, from "AT"
    double readyAt = 0;
    std::optional<ActiveCall> call;
    double lineBusyFrom = 0, lineBusyUntil = 0;  ///< the last stretch off hook
};

/// The host writes chars at the moment now.
ModemEvents receive(HayesModem& modem, double now, std::string_view chars);
/// An incoming call: count RING results, interval seconds (scaled) apart from now,
/// and with a report its caller-ID block where callerIdMoments puts it.
/// Rings that fall while the line is in use are not heard.
ModemEvents ring(HayesModem& modem, double now, int count, double interval,
                 const std::optional<CallerIdReport>& report = std::nullopt);
/// The caller-ID block at the moment, if the modem reports it then (+VCID=1 or
/// callerIdAlways, the line not in use); a note either way.
ModemEvents reportCallerId(HayesModem& modem, double at, const CallerIdReport& report);
/// True when the modem reports caller ID: +VCID=1 is in force, or it always does.
bool reportsCallerId(const HayesModem& modem);
/// Why a caller-ID block at the moment would not be sent, or nothing when it would.
std::optional<std::string> callerIdWithheld(const HayesModem& modem, double at);
/// The next dial ends this way.
void nextDialEnds(HayesModem& modem, DialOutcome outcome);
/// Every dial to the number ends this way (answered: back to normal).
void dialsToNumberEnd(HayesModem& modem, const std::string& number, DialOutcome outcome);
/// True while a dial keeps the line off hook after the host's latest command.
bool offHook(const HayesModem& modem);

/// What a numeric pager shows for the codes: digits as they are, '*' as '-'
/// when starAsDash, nothing after '#', pauses not shown.
std::string pagerDisplay(std::string_view codes, bool starAsDash);
/// The verbose word of a result code.
std::string resultWord(ResultCode code);
/// "answered", "BUSY", "NO ANSWER", "NO DIALTONE", "ERROR".
std::string outcomeName(DialOutcome outcome);

}  // namespace hayes
