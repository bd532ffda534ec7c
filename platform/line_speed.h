#pragma once
// The speeds a serial line can be set to, with their termios codes. Shared by
// the port description, which refuses any other speed on either platform,
// and the real port, which sets the line to it.
#include <termios.h>

#include <optional>

/// The termios code of a speed in bits per second; nothing for a speed the
/// line cannot be set to.
std::optional<speed_t> lineSpeedCode(long bitsPerSecond);
