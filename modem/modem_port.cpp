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

// The reply to the current command must begin before this moment; what
// its absence is called.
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
    std::string command = modem.modemCommand;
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

Task<> sendModemCommand(std::string command) {
    modem.modemCommand = command;
    co_await sendModemCommand();
}

void writeModemCommand(const std::string& command) {
    modem.modemCommand = command;
    traceSent(command);
    serialWrite(command + "\r\n");
}

Task<> sendModemCommand() {
    co_await sendModemCommandBy(modem.modemCommand, deadlineAfter(replyTimeoutFor(modem.modemCommand)),
                                "the modem did not answer " + modem.modemCommand);
}

Task<> sendModemCommandBy(std::string command, Deadline replyBy, std::string missed) {
    writeModemCommand(command);
    replyDeadline = replyBy;
    replyMissed = missed;
    co_await readModemReply();
}

Task<> readModemReply() {
    for (;;) {
        modem.modemReply.clear();
        co_await waitForInput(replyDeadline);
        co_await passFor(config.modemReplyWait);
        modem.replyLine = co_await readReplyLine();
        modem.modemReply = withoutControlCodes(modem.replyLine);
        traceReceived(modem.modemReply);
        if (replyCode() == ResultCode::ring) ++modem.ringsAmongReplies;
        int waiting = serialWaiting();
        if (waiting == 1) serialRead(1);  // the line feed after a carriage return
        if (waiting > 1) continue;
        if (!isEchoOrBlank(modem.modemReply) || deadlineReached(replyDeadline)) co_return;
    }
}

Task<> drainModemReplies() {
    while (modemInputWaiting()) co_await readModemReply();
}

ResultCode replyCode() { return resultCodeOf(modem.modemReply); }

Task<> readModemRepliesUntil(ResultCode code) {
    while (replyCode() != code) {
        if (deadlineReached(replyDeadline)) throw ModemTimeout(noAnswerText() + " with " + std::string(numberOf(code)));
        co_await readModemReply();
    }
}
