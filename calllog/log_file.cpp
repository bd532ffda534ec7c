#include "calllog/log_file.h"

#include <array>

#include "core/config.h"
#include "core/number_text.h"
#include "core/status_text.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

constexpr const char* tab = "\t";
constexpr const char* lineEnd = "\r\n";

const std::array<const char*, 12> monthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string baseName(const ConfigRecord& settings, const std::string& date) {
    long month = wholeValue(date.substr(0, 2));
    bool dated = (settings.logMode == LogMode::daily || settings.logMode == LogMode::monthly) && date.size() >= 5 &&
                 month >= 1 && month <= 12;
    if (!dated) return "QX_LOG.DAT";
    std::string abbreviation = monthNames[static_cast<size_t>(month - 1)];
    if (settings.logMode == LogMode::daily) return "QXLOG" + date.substr(2, 3) + "." + abbreviation;
    return "QXLOG." + abbreviation;
}

// A number field: the print form and a trailing blank, " 12 ".
std::string numberField(long number) { return printForm(number) + " "; }

std::string currentTime() { return clockSystemTime().substr(0, 5); }

// The date, call number, time of call and ring count that begin a call line.
std::string callFields(const LoopState& loop) {
    return clockSystemDate() + tab + numberField(loop.callNumber) + tab + loop.callTime + tab +
           numberField(loop.ringCount) + tab;
}

// One open-append-close of whole lines. A failure skips them: the log must
// never stop the monitoring, and one notice is enough until writing works again.
void append(CallLog& log, StatusText& status, const std::string& lines) {
    if (config.logEnabled != OnOff::on) return;
    try {
        fileAppend(log.logFileName, lines);
        log.failureNoticedFor.clear();
    } catch (const FileFailure& failure) {
        if (log.failureNoticedFor == log.logFileName) return;
        log.failureNoticedFor = log.logFileName;
        noteOnPanel(status, "Cannot write the log file " + log.logFileName + ": " + failureReason(failure));
    }
}

}  // namespace

void computeLogFileName(CallLog& log, const ConfigRecord& settings) {
    log.logFileBase = baseName(settings, clockSystemDate());
    std::string path = settings.logPath;
    if (!path.empty() && path.back() != '/') path += '/';
    log.logFileName = path + log.logFileBase;
}

// Who called, after the fields every call line has: a call without a
// report has the line it always had.
std::string callerFields(const Caller& caller) {
    if (!caller.known()) return "";
    return caller.number + tab + caller.name + tab;
}

void writeCallLine(CallLog& log, StatusText& status, const LoopState& loop, const std::string& followText) {
    std::string lines = callFields(loop) + callerFields(loop.caller) + lineEnd;
    if (!followText.empty()) lines += followText + lineEnd;
    append(log, status, lines);
}

void writeRetryLine(CallLog& log, StatusText& status, const LoopState& loop, const std::string& dialResult) {
    append(log, status,
           dialResult + lineEnd + clockSystemDate() + tab + numberField(loop.callNumber) + tab + currentTime() + tab +
               " *Retry*" + tab + lineEnd);
}

void writeReminderLine(CallLog& log, StatusText& status, const std::string& kind, const std::string& minute) {
    append(
        log, status,
        clockSystemDate() + tab + "N/A" + tab + (minute.empty() ? currentTime() : minute) + tab + kind + tab + lineEnd);
}

namespace {
constexpr const char* modemRecoveryText = "Modem off Line ??? - Reinitializing";
}

void writeModemRecoveryLine(CallLog& log, StatusText& status, const LoopState& loop) {
    append(log, status, callFields(loop) + modemRecoveryText + lineEnd);
}

// The last call's number and rings would blame the failure on that call.
void writeWaitingModemRecoveryLine(CallLog& log, StatusText& status) {
    append(log, status,
           clockSystemDate() + tab + "N/A" + tab + currentTime() + tab + tab + modemRecoveryText + lineEnd);
}

void writeTextLine(CallLog& log, StatusText& status, const std::string& text) { append(log, status, text + lineEnd); }
