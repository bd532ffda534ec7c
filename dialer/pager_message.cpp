#include "dialer/pager_message.h"

#include <algorithm>
#include <string>

#include "app/config.h"
#include "app/loop_state.h"
#include "app/number_text.h"
#include "dialer/dial_state.h"
#include "reminders/scheduler_state.h"

namespace {

constexpr int on = 2;
constexpr int callNumberDigital = 6, callNumberTones = 7;
constexpr int ringCountDigital = 11, ringCountTones = 12;

// The tone code and a short pause, once for each unit of the count.
std::string tones(const std::string& toneCode, const std::string& countText) {
    double value = std::min(numberValue(countText), static_cast<double>(maxToneRepeats));
    std::string result;
    for (long i = 1; i <= static_cast<long>(value); ++i) result += toneCode + "/";
    return result;
}

std::string callNumberItem() {
    if (config.callNumberFormat == callNumberDigital) return loop.callNumberText;
    if (config.callNumberFormat == callNumberTones) return "," + tones(config.callNumberToneCode, loop.callNumberText);
    return "";
}

// Hour and minute digits of HH:MM, framed with "*" where the pager shows "*" as a dash.
std::string timeItem() {
    const std::string& time = loop.callTime;
    std::string digits = time.substr(0, 2) + time.substr(time.size() - std::min<size_t>(2, time.size()));
    return config.starAsDash == on ? "*" + digits + "*" : digits;
}

std::string ringCountItem() {
    if (config.ringCountFormat == ringCountDigital) return loop.ringCountText;
    if (config.ringCountFormat == ringCountTones) return tones(config.ringCountToneCode, loop.ringCountText);
    return "";
}

}  // namespace

void composePagerMessage() {
    dial.privateCodeToSend.clear();
    // A notice's message was prepared by the scheduler, private code included.
    if (scheduler.reminderInProgress != 0) return;
    std::string& message = dial.pagerMessage;
    message.clear();
    if (config.sendPrivateCode == on) dial.privateCodeToSend = config.privateCode;
    if (config.sendCallNumber == on) message += callNumberItem();
    if (config.sendTimeOfCall == on) message += timeItem();
    if (config.sendPause == on) message += ",";
    if (config.sendRingCount == on) message += ringCountItem();
    if (config.terminateWithPound == on) message += "#";
}
