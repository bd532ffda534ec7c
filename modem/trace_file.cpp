#include "modem/trace_file.h"

#include "core/status_text.h"
#include "core/version.h"
#include "modem/modem_state.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

const char* const traceFileName = "QXDEBUG.DAT";

// True after a failure was told; cleared when a line is written again.
bool failureNoticed = false;

// Tracing must never stop the monitoring: a line that cannot be written is
// dropped, and the first of a run of failures is told on the panel (a link
// or a FIFO planted at the name is refused, never written through).
void noteFailure(const FileFailure& failure) {
    if (failureNoticed) return;
    failureNoticed = true;
    noteOnPanel(std::string("Cannot write the trace file ") + traceFileName + ": " + failureReason(failure));
}

void appendTraceLine(const std::string& line) {
    try {
        fileAppend(traceFileName, line + "\r\n");
        failureNoticed = false;
    } catch (const FileFailure& failure) {
        noteFailure(failure);
    }
}

}  // namespace

void startTrace() {
    if (modem.traceEnabled != 1) return;
    failureNoticed = false;
    try {
        fileCreate(traceFileName,
                   std::string(productName) + " v " + versionNumber + " Debug File: " + clockSystemDate() + "\r\n");
    } catch (const FileFailure& failure) {
        noteFailure(failure);
    }
}

void traceSent(const std::string& command) {
    if (modem.traceEnabled == 1) appendTraceLine(clockSystemTime() + " Sending " + command + ", to modem");
}

void traceReceived(const std::string& reply) {
    if (modem.traceEnabled == 1) appendTraceLine(clockSystemTime() + " Received " + reply + ", from modem");
}
