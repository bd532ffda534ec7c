#include "calllog/log_file.h"

#include <array>

#include "core/config.h"
#include "core/loop_state.h"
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

// True after a failed write was reported; cleared by the next write that succeeds.
bool failureNoticed = false;

std::string baseName(const std::string& date) {
    long month = wholeValue(date.substr(0, 2));
    bool dated = (config.logMode == LogMode::daily || config.logMode == LogMode::monthly) && date.size() >= 5 &&
                 month >= 1 && month <= 12;
    if (!dated) return "QX_LOG.DAT";
    std::string abbreviation = monthNames[static_cast<size_t>(month - 1)];
    if (config.logMode == LogMode::daily) return "QXLOG" + date.substr(2, 3) + "." + abbreviation;
    return "QXLOG." + abbreviation;
}

// A number field: the print form and a trailing blank, " 12 ".
std::string numberField(long number) { return printForm(number) + " "; }

std::string currentTime() { return clockSystemTime().substr(0, 5); }

// The date, call number, time of call and ring count that begin a call line.
std::string callFields() {
    return clockSystemDate() + tab + numberField(loop.callNumber) + tab + loop.callTime + tab +
           numberField(loop.ringCount) + tab;
}

// One open-append-close of whole lines. A failure skips them: the log must
// never stop the monitoring, and one notice is enough until writing works again.
void append(const std::string& lines) {
    if (config.logEnabled != OnOff::on) return;
    try {
        fileAppend(derived.logFileName, lines);
        failureNoticed = false;
    } catch (const FileFailure& failure) {
        if (failureNoticed) return;
        failureNoticed = true;
        noteOnPanel("Cannot write the log file " + derived.logFileName + ": " + failureReason(failure));
    }
}

}  // namespace

void computeLogFileName() {
    derived.logFileBase = baseName(clockSystemDate());
    std::string path = config.logPath;
    if (!path.empty() && path.back() != '/') path += '/';
    derived.logFileName = path + derived.logFileBase;
    failureNoticed = false;
}

void writeCallLine(const std::string& followText) {
    std::string lines = callFields() + lineEnd;
    if (!followText.empty()) lines += followText + lineEnd;
    append(lines);
}

void writeRetryLine(const std::string& dialResult) {
    append(dialResult + lineEnd + clockSystemDate() + tab + numberField(loop.callNumber) + tab + currentTime() + tab +
           " *Retry*" + tab + lineEnd);
}

void writeReminderLine(const std::string& kind, const std::string& minute) {
    append(clockSystemDate() + tab + "N/A" + tab + (minute.empty() ? currentTime() : minute) + tab + kind + tab +
           lineEnd);
}

namespace {
constexpr const char* modemRecoveryText = "Modem off Line ??? - Reinitializing";
}

void writeModemRecoveryLine() { append(callFields() + modemRecoveryText + lineEnd); }

// The last call's number and rings would blame the failure on that call.
void writeWaitingModemRecoveryLine() {
    append(clockSystemDate() + tab + "N/A" + tab + currentTime() + tab + tab + modemRecoveryText + lineEnd);
}

void writeTextLine(const std::string& text) { append(text + lineEnd); }
