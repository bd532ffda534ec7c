#include "core/config.h"

#include <cmath>

#include "core/number_text.h"

ConfigRecord config;
PhoneTable phones;
ReminderTable reminders;
DerivedValues derived;

void initialiseDefaults() {
    config = ConfigRecord{};
    phones = PhoneTable{};
    reminders = ReminderTable{};
    derived = DerivedValues{};
}

void rebuildComOpenString() {
    derived.comOpenString = config.comDevice + config.baudRate + "," + config.parity + "," + config.dataBits + "," +
                            config.stopBits + config.comOptions;
}

void rebuildComDevice() { config.comDevice = "COM" + std::string(1, static_cast<char>('0' + config.comPort)) + ":"; }

void computeBeginDialDelay() {
    double seconds = numberValue(config.beginDialMins) * 60 + numberValue(config.beginDialSecs);
    derived.beginDialDelay = static_cast<int>(std::nearbyint(seconds));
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
