#include "dialer/pager_message.h"

#include <algorithm>
#include <string>

#include "core/config.h"
#include "core/number_text.h"

namespace {

// The tone code and a short pause, once for each unit of the count.
std::string tones(const std::string& toneCode, const std::string& countText) {
    double value = numberValue(countText);
    std::string result;
    for (long i = 1; i <= static_cast<long>(value); ++i) result += toneCode + "/";
    return result;
}

std::string callNumberItem(const LoopState& loop) {
    if (config.callNumberFormat == CallNumberFormat::digital) return loop.callNumberText;
    if (config.callNumberFormat == CallNumberFormat::tones)
        return "," + tones(config.callNumberToneCode, loop.callNumberText);
    return "";
}

// Hour and minute digits of HH:MM, framed with "*" where the pager shows "*" as a dash.
std::string timeItem(const LoopState& loop) {
    const std::string& time = loop.callTime;
    std::string digits = time.substr(0, 2) + time.substr(time.size() - std::min<size_t>(2, time.size()));
    return config.starAsDash == OnOff::on ? "*" + digits + "*" : digits;
}

std::string ringCountItem(const LoopState& loop) {
    if (config.ringCountFormat == RingCountFormat::digital) return loop.ringCountText;
    if (config.ringCountFormat == RingCountFormat::tones) return tones(config.ringCountToneCode, loop.ringCountText);
    return "";
}

// The caller's digits after the rings, set apart as the time is; a private,
// out-of-area or unknown caller sends nothing.
std::string callerItem(const LoopState& loop) {
    std::string digits;
    for (char c : loop.caller.number)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return "";
    return config.starAsDash == OnOff::on ? "*" + digits : digits;
}

}  // namespace

void composePagerMessage(DialState& dial, const LoopState& loop, bool notice) {
    dial.privateCodeToSend.clear();
    if (notice) return;
    std::string& message = dial.pagerMessage;
    message.clear();
    if (config.sendPrivateCode == OnOff::on) dial.privateCodeToSend = config.privateCode;
    if (config.sendCallNumber == OnOff::on) message += callNumberItem(loop);
    if (config.sendTimeOfCall == OnOff::on) message += timeItem(loop);
    if (config.sendPause == OnOff::on) message += ",";
    if (config.sendRingCount == OnOff::on) message += ringCountItem(loop);
    if (config.pageCallerDigits) message += callerItem(loop);
    if (config.terminateWithPound == OnOff::on) message += "#";
}
