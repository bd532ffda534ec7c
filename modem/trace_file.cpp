#include "modem/trace_file.h"

#include "core/version.h"
#include "modem/modem_state.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

const char* const traceFileName = "QXDEBUG.DAT";

// A trace line that cannot be written is dropped: tracing must never stop the monitoring.
void appendTraceLine(const std::string& line) {
    try {
        fileAppend(traceFileName, line + "\r\n");
    } catch (const FileFailure&) {
    }
}

}  // namespace

void startTrace() {
    if (modem.traceEnabled != 1) return;
    try {
        fileCreate(traceFileName, std::string(productName) + " v " + versionNumber + " Debug File: " + clockSystemDate() + "\r\n");
    } catch (const FileFailure&) {
    }
}

void traceSent(const std::string& command) {
    if (modem.traceEnabled == 1) appendTraceLine(clockSystemTime() + " Sending " + command + ", to modem");
}

void traceReceived(const std::string& reply) {
    if (modem.traceEnabled == 1) appendTraceLine(clockSystemTime() + " Received " + reply + ", from modem");
}
