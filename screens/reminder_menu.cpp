// The Reminder sub-menu: the reminder times, and the switches of the power-
// failure notice and of the timed reminders. Reminders cannot be switched on
// while the group is dialled in rotation; the sub-menu then shows them OFF.
#include "core/config.h"
#include "core/status_text.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/colours.h"
#include "screens/key_wait.h"
#include "screens/menu_text.h"
#include "screens/reminder_setup.h"
#include "screens/sub_menu.h"
#include "screens/sub_menus.h"
#include "storage/reminder_file.h"
#include "storage/settings_file.h"

namespace {

bool inRotation() { return config.dialInRotation == GroupMode::on; }

void drawReminderRows() {
    const auto& text = menuText[reminderItem];
    writeMenuTexts({text[1], text[2]}, 4);
    screenWrite(text[3]);
    writeMenuState(powerFailOn() == OnOff::on ? " ON" : "OFF");
    screenWrite("    ");
    screenWrite(text[4]);
    writeMenuState(config.reminderEnabled == OnOff::on && !inRotation() ? " ON" : "OFF");
    screenWriteAt(2, 14, " ESC-Main Menu");
}

Task<> showRotationGuard() {
    speakerBeep();
    useColours(colours::box);
    screenWriteAt(25, 1, " This function Not Available in Group ");
    screenSetForeground(colour::lightCyan);
    screenWrite("Rotation");
    screenSetForeground(colour::yellow);
    screenWrite(" Mode....Press Any Key");
    co_await waitForKey();
}

Task<bool> actOnReminderKey(std::string key, MenuVisit&) {
    if (key == functionKey(1)) {
        co_await showReminderScreen();
    } else if (key == functionKey(2)) {
        powerFailOn() = powerFailOn() == OnOff::on ? OnOff::off : OnOff::on;
    } else if (key == functionKey(3)) {
        if (inRotation())
            co_await showRotationGuard();
        else
            config.reminderEnabled = config.reminderEnabled == OnOff::on ? OnOff::off : OnOff::on;
    } else {
        co_return false;
    }
    co_return true;
}

void saveReminderState() {
    noteProblem(saveReminders());
    noteProblem(saveSettings());
}

}  // namespace

Task<> openReminderMenu(MenuVisit& visit) {
    return runSubMenu({drawReminderRows, actOnReminderKey, saveReminderState}, visit);
}
