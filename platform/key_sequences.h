#pragma once
// The escape sequences a terminal sends for its keys, as bytes: ESC [ with
// parameters and a final character (CSI), ESC O and a character (SS3), and
// the Linux console's ESC [ [ and a letter. The terminal description says
// which of them are keys; one it does not know would otherwise reach the
// program as ESC and then plain typing.
#include <string>
#include <string_view>

/// True when the bytes end part of the way into a key's sequence: ESC alone,
/// ESC [ or ESC O, a CSI still in its parameters, or ESC [ [.
bool endsInsideKeySequence(std::string_view bytes);
/// The bytes without the whole sequences that known() does not take; a
/// lone ESC, ESC before any other character and a cut sequence stay.
std::string withoutUnknownKeySequences(std::string_view bytes, bool (*known)(const std::string& sequence));
