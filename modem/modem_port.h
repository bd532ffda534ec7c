#pragma once
#include <string>

#include "modem/modem_state.h"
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
/// Traces the command and writes it, leaving the reply unread.
void writeModemCommand(ModemState& modem, const std::string& command);
/// Sends the command and returns its reply.
Task<std::string> sendModemCommand(ModemState& modem, std::string command);
/// Sends the command with a reply time of its own: its reply, and those
/// read after it, must begin by the deadline, or the ModemTimeout says missed.
Task<std::string> sendModemCommandBy(ModemState& modem, std::string command, Deadline replyBy, std::string missed);
/// Waits for and reads reply lines; returns the last one (a line that more
/// lines follow at once is left for them).
Task<std::string> readModemReply(ModemState& modem);
/// Reads replies for as long as characters are waiting; returns the last of
/// them, or last when none was waiting.
Task<std::string> drainModemReplies(ModemState& modem, std::string last = "");
/// Reads replies, from last on, until one is the code; a modem that does not
/// say it in the command's reply time is a ModemTimeout, however much else it says.
Task<> readModemRepliesUntil(ModemState& modem, ResultCode code, std::string last);
/// True when at least one received character is waiting.
bool modemInputWaiting();

/// Seconds a reply to the command may take to begin.
double replyTimeoutFor(const std::string& command);
