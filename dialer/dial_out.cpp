// An ERROR ("4") answer to a dial command placed no call; it is treated as a
// failed attempt like BUSY, so the owner is not left unpaged while the panel
// says the call was sent.
#include "dialer/dial_out.h"

#include "app/config.h"
#include "app/loop_state.h"
#include "app/number_text.h"
#include "app/pick_up_rules.h"
#include "app/status_text.h"
#include "calllog/log_file.h"
#include "calllog/log_panel.h"
#include "dialer/dial_command.h"
#include "dialer/dial_state.h"
#include "dialer/number_selection.h"
#include "dialer/pager_message.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "platform/serial_port.h"
#include "platform/wait.h"
#include "reminders/time_of_day.h"

namespace {

enum class AfterAttempt { hangUp, retryWait };

const std::string& numberBeingDialled() { return phones.phoneNumber[dial.numberIndex]; }

bool replyIs(const char* code) { return modem.modemReply == code; }

bool attemptFailed() { return replyIs("6") || replyIs("7") || replyIs("8") || replyIs("4"); }

// Sends one dial command, in pieces when it is too long; piecing stops at BUSY or NO ANSWER.
void sendDialCommand(const std::string& command) {
    if (static_cast<int>(command.size()) <= config.dialCommandLimit) {
        sendModemCommand(command);
        return;
    }
    dial.fullDialCommand = command;
    modem.modemReply.clear();
    std::vector<std::string> pieces = splitDialCommand(command, config.dialCommandLimit);
    for (size_t i = 0; i < pieces.size(); ++i) {
        sendModemCommand(pieces[i]);
        if (i + 1 < pieces.size()) drainModemReplies();
        if (replyIs("7") || replyIs("8") || replyIs("4")) return;
    }
}

// The codes go out after the far end has been quiet for five seconds.
void attemptAfterSilence() {
    sendDialCommand("ATDT" + numberBeingDialled() + "@" + dial.privateCodeToSend + dial.pagerMessage + ";H0");
}

// The number is dialled, then the codes follow a number of seconds later,
// with mark-time tones meanwhile if asked for.
void attemptSecondsAfterDialing() {
    sendModemCommand("ATDT" + numberBeingDialled() + ";");
    drainModemReplies();
    if (!replyIs("0")) return;
    dial.sendCodesAt = deadlineAfter(numberValue(config.sendCodesAfterSecs));
    std::string markTime = config.sendPrivateCode == 2 ? "ATDT" + dial.privateCodeToSend + ";" : "ATDT1;";
    while (!deadlineReached(dial.sendCodesAt)) {
        if (config.markTimeTones != 2) {
            waitPass(dial.sendCodesAt);
            continue;
        }
        sendModemCommand(markTime);
        readModemRepliesUntil("0");
    }
    sendDialCommand("ATDT" + dial.privateCodeToSend + dial.pagerMessage + ";H0");
}

// Whatever the modem said before the dial (a RING during the pause between
// numbers) must not be taken for the dial's reply.
void dropStaleInput() {
    while (modemInputWaiting()) serialReadLine();
}

void attempt() {
    composePagerMessage();
    dropStaleInput();
    if (config.sendCodesWhen == 3)
        attemptAfterSilence();
    else if (config.sendCodesWhen == 4)
        attemptSecondsAfterDialing();
}

std::string noAnswerText() {
    std::string text = "No Answer@:" + numberBeingDialled();
    if (config.dialAllSelected == 0) text += " Will Retry";
    if (config.dialAllSelected == 2) text += ", Skiping";
    if (config.dialInRotation == 2) text += ", Rotating";
    return text;
}

std::string retryStatusLine() {
    int blanks = 3 - loop.ringCount / 10;
    return std::string(static_cast<size_t>(loop.callNumberIndent), ' ') + printForm(loop.callNumber) +
           std::string(6, ' ') + loop.clockText + std::string(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ') +
           " *Retry*" + std::string(5, ' ') + "Waiting to Re-Dial       ";
}

// Shows and logs a failed attempt that will be retried and opens the retry line.
void reportRetry() {
    statusReplaceEnd(25, dial.dialResult + lineBreak);
    redrawLogPanel();
    loop.waitUntil = deadlineAfter(config.retrySecs);
    loop.clockText = currentClockText();
    statusAppend(retryStatusLine());
    redrawLogPanel();
    writeRetryLine();
}

AfterAttempt judgeAttempt() {
    drainModemReplies();
    dial.dialResult.clear();
    if (!attemptFailed()) return AfterAttempt::hangUp;
    if (dial.retriesLeft <= 0) {
        dial.dialResult = "Giving Up after" + printForm(config.giveUpRetries) + " retries";
        return AfterAttempt::hangUp;
    }
    --dial.retriesLeft;
    dial.dialResult = replyIs("7") ? "Phone is Busy: Will Retry"
                      : replyIs("4") ? "Modem Error: Will Retry  "
                                     : "Phone in use - Will Retry";
    bool noAnswer = replyIs("8");
    if (noAnswer) {
        dial.dialResult = noAnswerText();
        if (config.dialInRotation == 2) nextInRotation();
    }
    reportRetry();
    if (noAnswer && config.dialAllSelected == 2) return AfterAttempt::hangUp;
    return AfterAttempt::retryWait;
}

// Hangs up; true when a further number of a dial-all group is to be dialled.
bool hangUpAndMoveOn() {
    sendModemCommand("ATH0");
    drainModemReplies();
    if (config.dialInRotation == 2) {
        nextInRotation();
        return false;
    }
    int next = nextForDialAll();
    if (next == 0) {
        dial.numberIndex = 0;
        return false;
    }
    dial.numberIndex = next;
    dial.sendCodesAt = deadlineAfter(3);
    waitUntil(dial.sendCodesAt);
    return true;
}

void endDialOut() {
    if (dial.dialResult.find("Giving Up") == std::string::npos) {
        if (dial.makeUpCallsPending < 1) {
            dial.dialResult = loop.simulating > 0 ? "Simulation Completed         " : "Call Sent Successfully   ";
        } else {
            dial.dialResult = "Make Up Call Sent";
            --dial.makeUpCallsPending;
        }
    }
    statusReplaceEnd(25, dial.dialResult + lineBreak);
    writeTextLine(dial.dialResult);
    armAssumedPickUps();
}

}  // namespace

LoopEntry dialOut() {
    for (;;) {
        attempt();
        if (judgeAttempt() == AfterAttempt::retryWait) return LoopEntry::retryWait;
        if (!hangUpAndMoveOn()) break;
    }
    endDialOut();
    return LoopEntry::returnToWaiting;
}
