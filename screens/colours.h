#pragma once
// The sixteen text colours by name, and the pairs the screens are drawn in.
#include "platform/screen.h"

namespace colour {
constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGrey = 7;
constexpr int darkGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12, lightMagenta = 13;
constexpr int yellow = 14, white = 15;
}  // namespace colour

/// A foreground and a background colour.
struct Colours {
    int fg;
    int bg;
};

namespace colours {
constexpr Colours menuBar{colour::yellow, colour::magenta};  ///< row 1 and the sub-menu rows
constexpr Colours panel{colour::yellow, colour::blue};       ///< the log panel, boxes and forms
constexpr Colours box{colour::yellow, colour::blue};
constexpr Colours aroundDialog{colour::yellow, colour::black};  ///< the screen around a box
constexpr Colours hint{colour::lightCyan, colour::black};       ///< an instruction or a question below a box
constexpr Colours reason{colour::lightGrey, colour::black};     ///< why the modem check failed
constexpr Colours blank{colour::black, colour::black};          ///< an empty black screen
}  // namespace colours

/// Sets both colours for what is written or cleared next.
inline void useColours(Colours colours) { screenSetColor(colours.fg, colours.bg); }
