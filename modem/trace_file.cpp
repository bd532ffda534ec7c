#include "modem/trace_file.h"

#include "core/version.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

const char* const traceFileName = "QXDEBUG.DAT";

// Tracing must never stop the monitoring: a line that cannot be written is
// dropped, and the first of a run of failures is told on the panel (a link
// or a FIFO planted at the name is refused, never written through).
void noteFailure(ModemTrace& trace, const FileFailure& failure) {
    if (trace.failureNoticed) return;
    trace.failureNoticed = true;
    trace.untold = std::string("Cannot write the trace file ") + traceFileName + ": " + failureReason(failure);
}

void appendTraceLine(ModemTrace& trace, const std::string& line) {
    try {
        fileAppend(traceFileName, line + "\r\n");
        trace.failureNoticed = false;
    } catch (const FileFailure& failure) {
        noteFailure(trace, failure);
    }
}

}  // namespace

void startTrace(ModemTrace& trace) {
    if (!trace.enabled) return;
    trace.failureNoticed = false;
    try {
        fileCreate(traceFileName,
                   std::string(productName) + " v " + versionNumber + " Debug File: " + clockSystemDate() + "\r\n");
    } catch (const FileFailure& failure) {
        noteFailure(trace, failure);
    }
}

void traceSent(ModemTrace& trace, const std::string& command) {
    if (trace.enabled) appendTraceLine(trace, clockSystemTime() + " Sending " + command + ", to modem");
}

void traceReceived(ModemTrace& trace, const std::string& reply) {
    if (trace.enabled) appendTraceLine(trace, clockSystemTime() + " Received " + reply + ", from modem");
}
