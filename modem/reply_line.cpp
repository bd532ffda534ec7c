/*
 * Takes lines from the serial input, read or merely peeked at, once they have ended or two seconds
 * have passed. A time-out is no failure here: callers get whatever part has come.
 */
#include "modem/reply_line.h"

#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

// How long the rest of a reply line may take once it has begun.
constexpr double lineCompletionTimeout = 2;

Task<> awaitLineEnd() {
    Deadline deadline = deadlineAfter(lineCompletionTimeout);
    while (!serialLineWaiting() && !deadlineReached(deadline)) co_await nextPass(deadline);
}

}  // namespace

Task<std::string> readReplyLine() {
    co_await awaitLineEnd();
    co_return serialReadLine();
}

Task<std::string> peekReplyLine() {
    co_await awaitLineEnd();
    co_return serialPeekLine();
}

// Without the cast, a byte such as 0xE9 would be negative where char is signed, and be dropped.
std::string withoutControlCodes(const std::string& line) {
    std::string kept;
    for (char c : line)
        if (static_cast<unsigned char>(c) >= 20) kept += c;
    return kept;
}

bool isLeftOverLineFeed(const std::string& reply) {
    return !reply.empty() && reply.find_first_not_of('\n') == std::string::npos;
}

Task<std::string> peekLineToCarriageReturn() {
    Deadline deadline = deadlineAfter(lineCompletionTimeout);
    std::string waiting = serialPeek(serialWaiting());
    while (waiting.find('\r') == std::string::npos && !deadlineReached(deadline)) {
        co_await nextPass(deadline);
        waiting = serialPeek(serialWaiting());
    }
    // With no carriage return, find gives npos and substr keeps the whole unfinished text.
    co_return waiting.substr(0, waiting.find('\r'));
}

// Only a lone CR is waited on: "\r\n" gives true and "\rA" false at once.
Task<bool> blankLineNext() {
    Deadline deadline = deadlineAfter(lineCompletionTimeout);
    while (serialPeek(2) == "\r" && !deadlineReached(deadline)) co_await nextPass(deadline);
    co_return serialPeek(2) == "\r\n";
}

bool onlyLineFeedsWaiting() { return !serialLineWaiting() && isLeftOverLineFeed(serialPeekLine()); }
