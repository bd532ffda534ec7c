#pragma once
// The 8-character time of day: " 2:00 PM", "12:30 AM". Typed times and the
// system clock are both brought into this form and compared as texts.
// Normalising works on any text and never fails; a text far from the two
// accepted shapes (12-hour with a marker, 24-hour without) comes out in some
// other form, which then never equals a normalised clock time.
#include <string>

/// Rewrites the text in place into the 8-character form.
void normalizeTime(std::string& text);
/// Brings a typed time into the 8-character form: a 12-hour time with a
/// marker as normalizeTime spells it, or a 24-hour time (0 to 23) without.
/// False when the text cannot be a time of day; it is then left as typed.
bool normalizeTypedTime(std::string& text);
/// The clock text: the first five characters of the system time, normalised.
std::string currentClockText();
