#include "modem/modem_port.h"

#include <cctype>

#include "core/config.h"
#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/modem_state.h"
#include "modem/reply_line.h"
#include "modem/trace_file.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

// Seconds any command but a dial may take before its reply begins.
constexpr double commandReplyTimeout = 5;
// Beyond S7 a dial may still spend time on the digits and pauses after the answer.
constexpr double dialReplyMargin = 30;

// The command last sent, whose echo is no reply; the moment its reply must
// begin by, and what its absence is called.
std::string commandSent;
Deadline replyDeadline{0};
std::string replyMissed;

std::string noAnswerText() { return replyMissed; }

bool isDialCommand(const std::string& command) {
    std::string head;
    for (char c : command.substr(0, 3)) head += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return head == "ATD";
}

Task<> waitForInput(Deadline deadline) {
    while (!modemInputWaiting()) {
        if (deadlineReached(deadline)) throw ModemTimeout(noAnswerText());
        co_await nextPass(deadline);
    }
}

// A modem with echo on (as after ATZ) sends the command back first, and a
// verbose reply begins with an empty line; with a short reply pause either may
// be all that has come. Neither is the reply: the reply follows.
bool isEchoOrBlank(const std::string& reply) {
    if (reply.empty()) return true;
    std::string command = commandSent;
    while (!command.empty() && command.back() == ' ') command.pop_back();
    return reply == command;
}

}  // namespace

double replyTimeoutFor(const std::string& command) {
    if (isDialCommand(command)) return numberValue(config.hangUpSecs) + dialReplyMargin;
    return commandReplyTimeout;
}

void openModemPort() {
    rebuildComOpenString();
    serialOpen(derived.comOpenString);
}

void closeModemPort() { serialClose(); }

bool modemInputWaiting() { return serialWaiting() > 0; }

Task<std::string> sendModemCommand(std::string command) {
    co_return co_await sendModemCommandBy(command, deadlineAfter(replyTimeoutFor(command)),
                                          "the modem did not answer " + command);
}

void writeModemCommand(const std::string& command) {
    commandSent = command;
    traceSent(command);
    serialWrite(command + "\r\n");
}

Task<std::string> sendModemCommandBy(std::string command, Deadline replyBy, std::string missed) {
    writeModemCommand(command);
    replyDeadline = replyBy;
    replyMissed = missed;
    co_return co_await readModemReply();
}

Task<std::string> readModemReply() {
    for (;;) {
        co_await waitForInput(replyDeadline);
        co_await passFor(config.modemReplyWait);
        std::string line = co_await readReplyLine();
        std::string reply = withoutControlCodes(line);
        traceReceived(reply);
        if (resultCodeOf(reply) == ResultCode::ring) ++modem.ringsAmongReplies;
        int waiting = serialWaiting();
        if (waiting == 1) serialRead(1);  // the line feed after a carriage return
        if (waiting > 1) continue;
        if (!isEchoOrBlank(reply) || deadlineReached(replyDeadline)) co_return reply;
    }
}

Task<std::string> drainModemReplies(std::string last) {
    while (modemInputWaiting()) last = co_await readModemReply();
    co_return last;
}

Task<> readModemRepliesUntil(ResultCode code, std::string last) {
    while (resultCodeOf(last) != code) {
        if (deadlineReached(replyDeadline)) throw ModemTimeout(noAnswerText() + " with " + std::string(numberOf(code)));
        last = co_await readModemReply();
    }
}
