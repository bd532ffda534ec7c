/*
 * Describes the stored settings as one table of rows, each pointing at a ConfigRecord member, with
 * small builder functions for numbers, switches and texts. Code that reads, writes, names or
 * checks settings walks these rows instead of knowing the fields. A row has either a number or a
 * text pointer set, and that choice decides which of its other members count. screensWrite applies
 * a row's range or check to a record.
 */
#include "storage/settings_items.h"

#include "core/number_text.h"

namespace {

constexpr std::size_t openWidth = 64;  // texts whose screens set no width of their own

// Without limits the range is that of int, so screensWrite accepts whatever value the field has.
constexpr SettingsItem number(int line, const char* name, int ConfigRecord::*field, int lowest = INT_MIN,
                              int highest = INT_MAX) {
    return {line, name, field, nullptr, 0, lowest, highest, nullptr};
}
constexpr SettingsItem onOff(int line, const char* name, int ConfigRecord::*field) {
    return number(line, name, field, OnOff::off, OnOff::on);
}
// A null check accepts any text. The width plays no part in that check; it only limits what is
// taken on reading.
constexpr SettingsItem text(int line, const char* name, std::string ConfigRecord::*field, std::size_t width,
                            bool (*written)(std::string_view) = nullptr) {
    return {line, name, nullptr, field, width, INT_MIN, INT_MAX, written};
}

// What a timing field of the Dial Timing screen holds: digits and blanks.
bool digitsAndBlanks(std::string_view text) { return text.find_first_not_of("0123456789 ") == std::string_view::npos; }

// A blank speed sends no S11, which some soft modems do not know.
bool dialSpeedWritten(std::string_view text) {
    double speed = numberValue(text);
    bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    // The character test is needed beside the range: "95.5" is refused for its point, whatever
    // number it gives. The limits 50 and 255 are themselves allowed, and a text that is empty or
    // all blanks passes without a number.
    return digitsAndBlanks(text) && (blank || (speed >= 50 && speed <= 255));
}

bool callProgressWritten(std::string_view text) {
    // Accepts exactly "X1", "X2", "X3" and "X4". The size is tested first, so both characters
    // exist when they are looked at; an empty text or a small x is refused.
    return text.size() == 2 && text[0] == 'X' && text[1] >= '1' && text[1] <= '4';
}

using C = ConfigRecord;

}  // namespace

// The order of the rows is the file format: moving, adding or removing one changes what older
// files are read as. Rows of one line must stand together, with line numbers rising by one,
// because both the line ends and the layout are worked out from them. settingsItemCount must match
// the rows: too many do not compile, while too few leave rows at the end with null pointers, which
// the code walking the table would follow.
const std::array<SettingsItem, settingsItemCount> settingsItems{{
    text(1, "baudRate", &C::baudRate, 5),
    text(1, "parity", &C::parity, 1),
    text(1, "dataBits", &C::dataBits, 1),
    text(1, "stopBits", &C::stopBits, 1),
    text(2, "beginDialSecs", &C::beginDialSecs, 2, digitsAndBlanks),
    text(2, "beginDialMins", &C::beginDialMins, 3, digitsAndBlanks),
    text(2, "sendCodesAfterSecs", &C::sendCodesAfterSecs, 2, digitsAndBlanks),
    text(2, "hangUpSecs", &C::hangUpSecs, 2, digitsAndBlanks),
    onOff(3, "sendPrivateCode", &C::sendPrivateCode),
    onOff(3, "sendCallNumber", &C::sendCallNumber),
    onOff(3, "sendTimeOfCall", &C::sendTimeOfCall),
    onOff(3, "sendPause", &C::sendPause),
    text(4, "callNumberToneCode", &C::callNumberToneCode, 1),
    number(4, "pauseSecs", &C::pauseSecs, 0, 9),
    text(4, "ringCountToneCode", &C::ringCountToneCode, 1),
    text(4, "privateCode", &C::privateCode, 16),
    onOff(5, "logEnabled", &C::logEnabled),
    number(5, "logReserved", &C::logReserved),
    text(5, "logPath", &C::logPath, openWidth),
    number(5, "logMode", &C::logMode, LogMode::append, LogMode::monthly),
    onOff(5, "reminderEnabled", &C::reminderEnabled),
    number(6, "dialInRotation", &C::dialInRotation, GroupMode::unavailable, GroupMode::on),
    number(6, "dialAllSelected", &C::dialAllSelected, GroupMode::unavailable, GroupMode::on),
    number(6, "pickUpsPerCall", &C::pickUpsPerCall, 0, 9),
    number(6, "pickUpMode", &C::pickUpMode, PickUpMode::dialEveryCall, PickUpMode::tollSaver),
    number(6, "normalExit", &C::normalExit),
    number(7, "comPort", &C::comPort, 1, 2),
    text(7, "comDevice", &C::comDevice, openWidth),
    text(7, "callProgress", &C::callProgress, 2, callProgressWritten),
    text(7, "dialSpeed", &C::dialSpeed, 3, dialSpeedWritten),
    text(7, "customInit", &C::customInit, 31),
    onOff(8, "markTimeTones", &C::markTimeTones),
    number(8, "dialCommandLimit", &C::dialCommandLimit),
    number(8, "pickUpWaitSecs", &C::pickUpWaitSecs),
    number(8, "speakerVolume", &C::speakerVolume, SpeakerVolume::off, SpeakerVolume::high),
    onOff(8, "starAsDash", &C::starAsDash),
    number(9, "giveUpRetries", &C::giveUpRetries, 0, 99),
    number(9, "retrySecs", &C::retrySecs, 0, 999),
    onOff(9, "sendRingCount", &C::sendRingCount),
    number(9, "ringCountFormat", &C::ringCountFormat, RingCountFormat::digital, RingCountFormat::tones),
    number(10, "callNumberFormat", &C::callNumberFormat, CallNumberFormat::digital, CallNumberFormat::tones),
    onOff(10, "terminateWithPound", &C::terminateWithPound),
    number(10, "beginDialWhen", &C::beginDialWhen, BeginDialWhen::afterEachCall, BeginDialWhen::afterFirstCall),
    number(10, "sendCodesWhen", &C::sendCodesWhen, SendCodesWhen::afterSilence, SendCodesWhen::secondsAfterDialing),
    number(10, "modemReplyWait", &C::modemReplyWait, 0, 9),
    text(11, "modemReset", &C::modemReset, openWidth),
    text(11, "comOptions", &C::comOptions, openWidth),
}};

bool screensWrite(const SettingsItem& item, const ConfigRecord& record) {
    // Both ends belong to the range: pauseSecs, with 0 to 9, passes at 9 and fails at 10.
    if (item.number) return record.*item.number >= item.lowest && record.*item.number <= item.highest;
    return !item.written || item.written(record.*item.text);
}
