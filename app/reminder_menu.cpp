// The Reminder sub-menu: the reminder times, and the switches of the power-
// failure notice and of the timed reminders. Reminders cannot be switched on
// while the group is dialled in rotation; the sub-menu then shows them OFF.
#include "app/config.h"
#include "app/menu_text.h"
#include "app/sub_menu.h"
#include "app/sub_menus.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/key_wait.h"
#include "storage/reminder_file.h"
#include "storage/settings_file.h"

namespace {

bool inRotation() { return config.dialInRotation == 2; }

void drawReminderRows() {
    const auto& text = menuText[reminderItem];
    writeMenuTexts({text[1], text[2]}, 4);
    screenWrite(text[3]);
    writeMenuState(powerFailOn() == 2 ? " ON" : "OFF");
    screenWrite("    ");
    screenWrite(text[4]);
    writeMenuState(config.reminderEnabled == 2 && !inRotation() ? " ON" : "OFF");
    screenWriteAt(2, 14, " ESC-Main Menu");
}

void showRotationGuard() {
    speakerBeep();
    screenSetColor(14, 1);
    screenWriteAt(25, 1, " This function Not Available in Group ");
    screenSetForeground(11);
    screenWrite("Rotation");
    screenSetForeground(14);
    screenWrite(" Mode....Press Any Key");
    waitForKey();
}

bool actOnReminderKey(const std::string& key) {
    if (key == functionKey(1)) {
        // The Reminder Set Up screen comes here.
    } else if (key == functionKey(2)) {
        powerFailOn() = powerFailOn() == 2 ? 1 : 2;
    } else if (key == functionKey(3)) {
        if (inRotation())
            showRotationGuard();
        else
            config.reminderEnabled = config.reminderEnabled == 2 ? 1 : 2;
    } else {
        return false;
    }
    return true;
}

void saveReminderState() {
    saveReminders();
    saveSettings();
}

}  // namespace

void openReminderMenu() { runSubMenu({drawReminderRows, actOnReminderKey, saveReminderState}); }
