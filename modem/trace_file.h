#pragma once
// The trace file QXDEBUG.DAT: with DEBUG on the command line, every command
// sent and every reply read, with the time of day. Each line opens and
// closes the file, so the file is complete after every line.
#include <string>

#include "modem/modem_state.h"

// A line that cannot be written is dropped; the first of a run of failures
// waits in trace.untold for the loop to put on the panel.

/// When tracing is on, creates the file anew with its header line.
void startTrace(ModemTrace& trace);
/// The "Sending" line of a command.
void traceSent(ModemTrace& trace, const std::string& command);
/// The "Received" line of a reply.
void traceReceived(ModemTrace& trace, const std::string& reply);
