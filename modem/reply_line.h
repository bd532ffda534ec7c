#pragma once
// One reply line from the modem, read the same way by every reader.
#include <string>

#include "platform/task.h"

/// Gives a line that has begun up to 2 seconds to end, then reads what there
/// is: the characters up to a carriage return or a comma.
Task<std::string> readReplyLine();
/// The line with every code below 20 removed (line feeds, a stray NUL).
std::string withoutControlCodes(const std::string& line);
/// True for a line feed left over from a CR LF pair, which is no reply.
bool isLeftOverLineFeed(const std::string& reply);
