#include "storage/settings_items.h"

namespace {

constexpr std::size_t openWidth = 64;  // texts whose screens set no width of their own

constexpr SettingsItem number(int line, const char* name, int ConfigRecord::*field) {
    return {line, name, field, nullptr, 0};
}
constexpr SettingsItem text(int line, const char* name, std::string ConfigRecord::*field, std::size_t width) {
    return {line, name, nullptr, field, width};
}

using C = ConfigRecord;

}  // namespace

const std::array<SettingsItem, settingsItemCount> settingsItems{{
    text(1, "baudRate", &C::baudRate, 5),
    text(1, "parity", &C::parity, 1),
    text(1, "dataBits", &C::dataBits, 1),
    text(1, "stopBits", &C::stopBits, 1),
    text(2, "beginDialSecs", &C::beginDialSecs, 2),
    text(2, "beginDialMins", &C::beginDialMins, 3),
    text(2, "sendCodesAfterSecs", &C::sendCodesAfterSecs, 2),
    text(2, "hangUpSecs", &C::hangUpSecs, 2),
    number(3, "sendPrivateCode", &C::sendPrivateCode),
    number(3, "sendCallNumber", &C::sendCallNumber),
    number(3, "sendTimeOfCall", &C::sendTimeOfCall),
    number(3, "sendPause", &C::sendPause),
    text(4, "callNumberToneCode", &C::callNumberToneCode, 1),
    number(4, "pauseSecs", &C::pauseSecs),
    text(4, "ringCountToneCode", &C::ringCountToneCode, 1),
    text(4, "privateCode", &C::privateCode, 16),
    number(5, "logEnabled", &C::logEnabled),
    number(5, "logReserved", &C::logReserved),
    text(5, "logPath", &C::logPath, openWidth),
    number(5, "logMode", &C::logMode),
    number(5, "reminderEnabled", &C::reminderEnabled),
    number(6, "dialInRotation", &C::dialInRotation),
    number(6, "dialAllSelected", &C::dialAllSelected),
    number(6, "pickUpsPerCall", &C::pickUpsPerCall),
    number(6, "pickUpMode", &C::pickUpMode),
    number(6, "normalExit", &C::normalExit),
    number(7, "comPort", &C::comPort),
    text(7, "comDevice", &C::comDevice, openWidth),
    text(7, "callProgress", &C::callProgress, 2),
    text(7, "dialSpeed", &C::dialSpeed, 3),
    text(7, "customInit", &C::customInit, 31),
    number(8, "markTimeTones", &C::markTimeTones),
    number(8, "dialCommandLimit", &C::dialCommandLimit),
    number(8, "pickUpWaitSecs", &C::pickUpWaitSecs),
    number(8, "speakerVolume", &C::speakerVolume),
    number(8, "starAsDash", &C::starAsDash),
    number(9, "giveUpRetries", &C::giveUpRetries),
    number(9, "retrySecs", &C::retrySecs),
    number(9, "sendRingCount", &C::sendRingCount),
    number(9, "ringCountFormat", &C::ringCountFormat),
    number(10, "callNumberFormat", &C::callNumberFormat),
    number(10, "terminateWithPound", &C::terminateWithPound),
    number(10, "beginDialWhen", &C::beginDialWhen),
    number(10, "sendCodesWhen", &C::sendCodesWhen),
    number(10, "modemReplyWait", &C::modemReplyWait),
    text(11, "modemReset", &C::modemReset, openWidth),
    text(11, "comOptions", &C::comOptions, openWidth),
}};
