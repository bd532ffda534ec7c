#pragma once
// One reply line from the modem, read the same way by every reader.
#include <string>

#include "platform/task.h"

/// Gives a line that has begun up to 2 seconds to end, then reads what there
/// is: the characters up to a carriage return or a comma.
Task<std::string> readReplyLine();
/// Waits as readReplyLine does and gives the line it would read, left unread.
Task<std::string> peekReplyLine();
/// The line with every code below 20 removed (line feeds, a stray NUL).
std::string withoutControlCodes(const std::string& line);
/// True for a line feed left over from a CR LF pair, which is no reply.
bool isLeftOverLineFeed(const std::string& reply);
/// The next line whole, up to its carriage return, commas and all, left
/// unread; a line that has begun gets up to 2 seconds to end.
Task<std::string> peekLineToCarriageReturn();
/// True when a blank line of CR LF text is next: a CR and its LF, which may
/// take the time a begun line gets to come. A CR alone is a line of its own.
Task<bool> blankLineNext();
/// True when all that waits is such line feeds, with no line begun: the LF
/// of a CR LF comes on its own, and nothing is to end.
bool onlyLineFeedsWaiting();
