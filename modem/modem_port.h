#pragma once
#include <string>

#include "platform/task.h"

// The modem dialogue: one command line is sent, then reply lines are read
// while characters are waiting, each after a pause of modemReplyWait
// seconds. Replies are numeric result codes ("0" OK, "2" RING, "6" NO
// DIALTONE, "7" BUSY, "8" NO ANSWER). Every reply has a time-out: a modem
// that says nothing is a ModemTimeout for the recovery in force.

/// Builds comOpenString from the settings and opens the port. Throws PortFailure.
void openModemPort();
/// Closes the port; closing a closed port does nothing.
void closeModemPort();
/// Sets modem.modemCommand, traces it and writes it, leaving the reply unread.
void writeModemCommand(const std::string& command);
/// Traces and sends modem.modemCommand, then reads the reply.
Task<> sendModemCommand();
/// Sets modem.modemCommand and sends it.
Task<> sendModemCommand(std::string command);
/// Waits for and reads reply lines; modem.modemReply holds the last one.
Task<> readModemReply();
/// Reads replies for as long as characters are waiting.
Task<> drainModemReplies();
/// Reads replies until one is the code; a modem that does not say it in
/// the command's reply time is a ModemTimeout, however much else it says.
Task<> readModemRepliesUntil(std::string code);
/// True when at least one received character is waiting.
bool modemInputWaiting();

/// Seconds a reply to the command may take to begin.
double replyTimeoutFor(const std::string& command);
