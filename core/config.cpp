/*
 * Holds the shared settings and tables, and derives the port string, the dial delay and the group
 * modes from them.
 */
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

std::string comOpenString(const ConfigRecord& settings) {
    return settings.comDevice + settings.baudRate + "," + settings.parity + "," + settings.dataBits + "," +
           settings.stopBits + settings.comOptions;
}

// Makes a single character, so comPort must be 0 to 9.
void rebuildComDevice() { config.comDevice = "COM" + std::string(1, static_cast<char>('0' + config.comPort)) + ":"; }

int beginDialDelay(const ConfigRecord& settings) {
    // The defaults "1" and "45" give 105.
    double seconds = numberValue(settings.beginDialMins) * 60 + numberValue(settings.beginDialSecs);
    return static_cast<int>(std::nearbyint(seconds));
}

void normaliseGroupDialing() {
    if (phones.selectedCount < 2) {
        config.dialInRotation = GroupMode::unavailable;
        config.dialAllSelected = GroupMode::unavailable;
        return;
    }
    // Only 0 is replaced, so a mode already chosen survives when the selection grows from 2 to 3.
    if (config.dialInRotation == GroupMode::unavailable) config.dialInRotation = GroupMode::off;
    if (config.dialAllSelected == GroupMode::unavailable) config.dialAllSelected = GroupMode::on;
}
