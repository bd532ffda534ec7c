#include "core/config.h"

#include <cmath>

#include "core/number_text.h"

ConfigRecord config;
PhoneTable phones;
ReminderTable reminders;

void initialiseDefaults() {
    config = ConfigRecord{};
    phones = PhoneTable{};
    reminders = ReminderTable{};
}

std::string comOpenString(const ConfigRecord& config) {
    return config.comDevice + config.baudRate + "," + config.parity + "," + config.dataBits + "," + config.stopBits +
           config.comOptions;
}

void rebuildComDevice() { config.comDevice = "COM" + std::string(1, static_cast<char>('0' + config.comPort)) + ":"; }

int beginDialDelay(const ConfigRecord& config) {
    double seconds = numberValue(config.beginDialMins) * 60 + numberValue(config.beginDialSecs);
    return static_cast<int>(std::nearbyint(seconds));
}

void normaliseGroupDialing() {
    if (phones.selectedCount < 2) {
        config.dialInRotation = GroupMode::unavailable;
        config.dialAllSelected = GroupMode::unavailable;
        return;
    }
    if (config.dialInRotation == GroupMode::unavailable) config.dialInRotation = GroupMode::off;
    if (config.dialAllSelected == GroupMode::unavailable) config.dialAllSelected = GroupMode::on;
}
