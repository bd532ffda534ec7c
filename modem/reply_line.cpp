#include "modem/reply_line.h"

#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

// How long the rest of a reply line may take once it has begun.
constexpr double lineCompletionTimeout = 2;

}  // namespace

Task<std::string> readReplyLine() {
    Deadline deadline = deadlineAfter(lineCompletionTimeout);
    while (!serialLineWaiting() && !deadlineReached(deadline)) co_await nextPass(deadline);
    co_return serialReadLine();
}

std::string withoutControlCodes(const std::string& line) {
    std::string kept;
    for (char c : line)
        if (static_cast<unsigned char>(c) >= 20) kept += c;
    return kept;
}

bool isLeftOverLineFeed(const std::string& reply) {
    return !reply.empty() && reply.find_first_not_of('\n') == std::string::npos;
}
