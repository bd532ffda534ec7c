#pragma once
#include <string>

#include "modem/result_code.h"
#include "platform/clock.h"
#include "platform/task.h"

// The modem dialogue: one command line is sent, then reply lines are read
// while characters are waiting, each after a pause of modemReplyWait
// seconds. Replies are result codes (modem/result_code.h). Every reply has
// a time-out: a modem that says nothing is a ModemTimeout for the recovery
// in force.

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
/// Sends the command with a reply time of its own: its reply, and those
/// read after it, must begin by the deadline, or the ModemTimeout says missed.
Task<> sendModemCommandBy(std::string command, Deadline replyBy, std::string missed);
/// Waits for and reads reply lines; modem.modemReply holds the last one.
Task<> readModemReply();
/// Reads replies for as long as characters are waiting.
Task<> drainModemReplies();
/// What modem.modemReply means.
ResultCode replyCode();
/// Reads replies until one is the code; a modem that does not say it in
/// the command's reply time is a ModemTimeout, however much else it says.
Task<> readModemRepliesUntil(ResultCode code);
/// True when at least one received character is waiting.
bool modemInputWaiting();

/// Seconds a reply to the command may take to begin.
double replyTimeoutFor(const std::string& command);
