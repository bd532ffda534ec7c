#include "modem/modem_port.h"

#include <cctype>

#include "core/config.h"
#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/reply_line.h"
#include "modem/trace_file.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

// Seconds any command but a dial may take before its reply begins.
constexpr double commandReplyTimeout = 5;
// Beyond S7 a dial may still spend time on the digits and pauses after the answer.
constexpr double dialReplyMargin = 30;

bool isDialCommand(const std::string& command) {
    std::string head;
    for (char c : command.substr(0, 3)) head += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return head == "ATD";
}

Task<> waitForInput(const ModemDialogue& dialogue) {
    while (!modemInputWaiting()) {
        if (deadlineReached(dialogue.replyDeadline)) throw ModemTimeout(dialogue.replyMissed);
        co_await nextPass(dialogue.replyDeadline);
    }
}

// A modem with echo on (as after ATZ) sends the command back first, and a
// verbose reply begins with an empty line; with a short reply pause either may
// be all that has come. Neither is the reply: the reply follows.
bool isEchoOrBlank(const ModemDialogue& dialogue, const std::string& reply) {
    if (reply.empty()) return true;
    std::string command = dialogue.commandSent;
    while (!command.empty() && command.back() == ' ') command.pop_back();
    return reply == command;
}

}  // namespace

double replyTimeoutFor(const std::string& command) {
    if (isDialCommand(command)) return numberValue(config.hangUpSecs) + dialReplyMargin;
    return commandReplyTimeout;
}

void openModemPort() { serialOpen(comOpenString(config)); }

void closeModemPort() { serialClose(); }

bool modemInputWaiting() { return serialWaiting() > 0; }

Task<std::string> sendModemCommand(ModemState& modem, std::string command) {
    co_return co_await sendModemCommandBy(modem, command, deadlineAfter(replyTimeoutFor(command)),
                                          "the modem did not answer " + command);
}

void writeModemCommand(ModemState& modem, const std::string& command) {
    modem.dialogue.commandSent = command;
    traceSent(modem.trace, command);
    serialWrite(command + "\r\n");
}

Task<std::string> sendModemCommandBy(ModemState& modem, std::string command, Deadline replyBy, std::string missed) {
    writeModemCommand(modem, command);
    modem.dialogue.replyDeadline = replyBy;
    modem.dialogue.replyMissed = missed;
    co_return co_await readModemReply(modem);
}

Task<std::string> readModemReply(ModemState& modem) {
    for (;;) {
        co_await waitForInput(modem.dialogue);
        co_await passFor(config.modemReplyWait);
        std::string line = co_await readReplyLine();
        std::string reply = withoutControlCodes(line);
        traceReceived(modem.trace, reply);
        if (resultCodeOf(reply) == ResultCode::ring) ++modem.ringsAmongReplies;
        int waiting = serialWaiting();
        if (waiting == 1) serialRead(1);  // the line feed after a carriage return
        if (waiting > 1) continue;
        if (!isEchoOrBlank(modem.dialogue, reply) || deadlineReached(modem.dialogue.replyDeadline)) co_return reply;
    }
}

Task<std::string> drainModemReplies(ModemState& modem, std::string last) {
    while (modemInputWaiting()) last = co_await readModemReply(modem);
    co_return last;
}

Task<> readModemRepliesUntil(ModemState& modem, ResultCode code, std::string last) {
    while (resultCodeOf(last) != code) {
        if (deadlineReached(modem.dialogue.replyDeadline))
            throw ModemTimeout(modem.dialogue.replyMissed + " with " + std::string(numberOf(code)));
        last = co_await readModemReply(modem);
    }
}
