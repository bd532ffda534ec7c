#include "modem/modem_port.h"

#include <cctype>

#include "core/config.h"
#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/modem_state.h"
#include "modem/reply_line.h"
#include "modem/trace_file.h"
#include "platform/serial_port.h"
#include "platform/wait.h"

namespace {

// Seconds any command but a dial may take before its reply begins.
constexpr double commandReplyTimeout = 5;
// Beyond S7 a dial may still spend time on the digits and pauses after the answer.
constexpr double dialReplyMargin = 30;

// The reply to the current command must begin before this moment.
Deadline replyDeadline{0};

bool isDialCommand(const std::string& command) {
    std::string head;
    for (char c : command.substr(0, 3)) head += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return head == "ATD";
}

void waitForInput(Deadline deadline) {
    while (!modemInputWaiting()) {
        if (deadlineReached(deadline)) throw ModemTimeout("the modem did not answer " + modem.modemCommand);
        waitPass(deadline);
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

void sendModemCommand(const std::string& command) {
    modem.modemCommand = command;
    sendModemCommand();
}

void writeModemCommand(const std::string& command) {
    modem.modemCommand = command;
    traceSent(command);
    serialWrite(command + "\r\n");
}

void sendModemCommand() {
    writeModemCommand(modem.modemCommand);
    replyDeadline = modem.checkTimeoutInForce ? noDeadline() : deadlineAfter(replyTimeoutFor(modem.modemCommand));
    readModemReply();
}

void readModemReply() {
    for (;;) {
        modem.modemReply.clear();
        waitForInput(replyDeadline);
        waitSeconds(config.modemReplyWait);
        modem.replyLine = readReplyLine();
        modem.modemReply = withoutControlCodes(modem.replyLine);
        traceReceived(modem.modemReply);
        if (modem.modemReply == "2") ++modem.ringsAmongReplies;
        int waiting = serialWaiting();
        if (waiting == 1) serialRead(1);  // the line feed after a carriage return
        if (waiting > 1) continue;
        if (!isEchoOrBlank(modem.modemReply) || deadlineReached(replyDeadline)) return;
    }
}

void drainModemReplies() {
    while (modemInputWaiting()) readModemReply();
}

void readModemRepliesUntil(const std::string& code) {
    while (modem.modemReply != code) {
        if (deadlineReached(replyDeadline))
            throw ModemTimeout("the modem did not answer " + modem.modemCommand + " with " + code);
        readModemReply();
    }
}
