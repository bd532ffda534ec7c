#pragma once
// One line of the log panel as fields: the call it is about, its clock, what
// stands in the ring-count column and the 25-character state field. Only the
// formatter knows the columns and pads the texts that stand in them;
// everybody else sets fields and hands over the words.
//
//     "      1       2:00 PM    Waiting"
//     "      1       2:00 PM       3        Waiting to Dial          "
//     "      1       2:00 PM    *Retry*     Waiting to Re-Dial       "
//     "      1       2:00 PM    Reminder    Dialing.................."
#include <cstddef>
#include <string>
#include <string_view>

#include "core/loop_state.h"

/// What stands after the clock.
enum class PanelMark {
    waiting,   ///< "Waiting": a new line, waiting for a call
    testing,   ///< "Testing ": a simulated call
    checking,  ///< "Checking": rings are being counted
    rings,     ///< the ring count
    retry,     ///< " *Retry*": a retry of the dial-out
    notice,    ///< a reminder's or the power-failure notice's label
};

/// The state field after the mark, while the line is current.
enum class PanelState {
    none,               ///< no state field (a notice's line shows it blank)
    checkingForPickUp,  ///< "Checking for Pick Up Call"
    waitingToDial,      ///< "Waiting to Dial          "
    waitingToRedial,    ///< "Waiting to Re-Dial       "
    dialing,            ///< "Dialing.................."
};

struct PanelLine {
    int indent = 5;       ///< blanks before the call number
    long callNumber = 0;  ///< the number shown, in print form
    std::string clock;    ///< the 8-character time of day
    PanelMark mark = PanelMark::waiting;
    long rings = 0;     ///< for the rings and retry marks
    std::string label;  ///< for the notice mark: "Reminder" or "Pwr Fail"
    PanelState state = PanelState::none;
    Caller caller;  ///< shown after the state, where it fits
};

/// The width of the state field, which the states and most final texts fill.
constexpr std::size_t stateFieldWidth = 25;

/// A final text as it fills the state field: padded with blanks to the
/// field's width, or to a wider one; a longer text is left as it is.
std::string stateField(std::string_view text, std::size_t width = stateFieldWidth);

/// Marks the line for a due notice. A second notice due in the same minute
/// writes its label over the first one's last blanks, so both show.
void markNotice(PanelLine& line, std::string_view label);

/// The line as the panel shows it.
std::string formatPanelLine(const PanelLine& line);
/// The line completed with a final state text in place of its state field.
std::string formatEndedLine(const PanelLine& line, std::string_view endText);
/// The line with a note after it, 4 blanks apart (the off-line note); nothing
/// is added for an empty note. A note that would run past the panel's last
/// column stands in the state field instead.
std::string formatLineWithNote(const PanelLine& line, std::string_view note);
/// Who called, as the panel and the About box show it: the number ("Private"
/// and "Out of area" for "P" and "O") and the name when there is one.
std::string callerText(const Caller& caller);
/// A note on a line of its own, as it would stand after an empty line.
std::string formatNote(std::string_view note);
/// The ring-count field: 4 - rings/10 blanks (none when negative), then the print form.
std::string ringCountField(long rings);
