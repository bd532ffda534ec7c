#include "storage/settings_items.h"

namespace {

constexpr std::size_t openWidth = 64;  // texts whose screens set no width of their own

constexpr SettingsItem number(int line, int ConfigRecord::*field) { return {line, field, nullptr, 0}; }
constexpr SettingsItem text(int line, std::string ConfigRecord::*field, std::size_t width) {
    return {line, nullptr, field, width};
}

using C = ConfigRecord;

}  // namespace

const std::array<SettingsItem, settingsItemCount> settingsItems{{
    text(1, &C::baudRate, 5),
    text(1, &C::parity, 1),
    text(1, &C::dataBits, 1),
    text(1, &C::stopBits, 1),
    text(2, &C::beginDialSecs, 2),
    text(2, &C::beginDialMins, 3),
    text(2, &C::sendCodesAfterSecs, 2),
    text(2, &C::hangUpSecs, 2),
    number(3, &C::sendPrivateCode),
    number(3, &C::sendCallNumber),
    number(3, &C::sendTimeOfCall),
    number(3, &C::sendPause),
    text(4, &C::callNumberToneCode, 1),
    number(4, &C::pauseSecs),
    text(4, &C::ringCountToneCode, 1),
    text(4, &C::privateCode, 16),
    number(5, &C::logEnabled),
    number(5, &C::logReserved),
    text(5, &C::logPath, openWidth),
    number(5, &C::logMode),
    number(5, &C::reminderEnabled),
    number(6, &C::dialInRotation),
    number(6, &C::dialAllSelected),
    number(6, &C::pickUpsPerCall),
    number(6, &C::pickUpMode),
    number(6, &C::normalExit),
    number(7, &C::comPort),
    text(7, &C::comDevice, openWidth),
    text(7, &C::callProgress, 2),
    text(7, &C::dialSpeed, 3),
    text(7, &C::customInit, 31),
    number(8, &C::markTimeTones),
    number(8, &C::dialCommandLimit),
    number(8, &C::pickUpWaitSecs),
    number(8, &C::speakerVolume),
    number(8, &C::starAsDash),
    number(9, &C::giveUpRetries),
    number(9, &C::retrySecs),
    number(9, &C::sendRingCount),
    number(9, &C::ringCountFormat),
    number(10, &C::callNumberFormat),
    number(10, &C::terminateWithPound),
    number(10, &C::beginDialWhen),
    number(10, &C::sendCodesWhen),
    number(10, &C::modemReplyWait),
    text(11, &C::modemReset, openWidth),
    text(11, &C::comOptions, openWidth),
}};
