#pragma once
// The caller-ID report a modem may send around the RINGs of an incoming
// call, a field a line: "NMBR = 5551234" (Conexant, US Robotics) or
// "NMBR=5551234" (soft modems), with blank lines between. A modem may send
// it whatever it was told, so it is read with no setting.
#include <optional>
#include <string>
#include <string_view>

struct CallerId {
    std::string date{};       ///< DATE, MMDD
    std::string time{};       ///< TIME, HHMM
    std::string number{};     ///< NMBR; "O" out of area, "P" private
    std::string name{};       ///< NAME; "O" or "P" as for the number
    std::string message{};    ///< MESG, as the modem wrote it
    std::string dialled{};    ///< DDN_NMBR, the number the caller dialled
    unsigned fieldsSeen = 0;  ///< a bit a field: a field named again is ignored

    bool operator==(const CallerId&) const = default;
};

/// Longest value kept; a longer one is cut.
constexpr size_t callerIdValueLimit = 40;

/// The block with the reply line taken in, or nullopt when the line is no
/// part of a caller-ID report. A line of line feeds and blanks is (the lines
/// are spaced by them), and leaves the block as it was; an empty line, a CR
/// on its own, is not. A value keeps only printable ASCII, without leading
/// and trailing blanks; a field the block has already is ignored. Once the
/// block has a field, a line of another capital label and "=" is part of it,
/// and skipped.
std::optional<CallerId> withCallerIdLine(const CallerId& block, std::string_view line);
