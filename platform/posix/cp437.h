#pragma once
// Code page 437, the PC's character set, and its Unicode equivalents.

/// The Unicode character that code page 437 code shows.
char32_t cp437ToUnicode(unsigned char code);
/// The code page 437 code of a Unicode character, or 0 when it has none.
unsigned char unicodeToCp437(char32_t ch);
