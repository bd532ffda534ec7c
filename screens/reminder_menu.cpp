// The Reminder sub-menu: the reminder times, and the switches of the power-
// failure notice and of the timed reminders. Reminders cannot be switched on
// while the group is dialled in rotation; the sub-menu then shows them OFF.
#include "core/config.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "screens/colours.h"
#include "screens/key_wait.h"
#include "screens/menu_text.h"
#include "screens/sub_menu.h"
#include "screens/sub_menus.h"

namespace {

// Draws the state of both switches from the caller's settings and table, and turns F1, F2 and F3
// into the caller's actions. Rotation is tested both when the rows are drawn and when F3 is
// pressed, so the state shown and the key agree.
bool inRotation(const ConfigRecord& settings) { return settings.dialInRotation == GroupMode::on; }

void drawReminderRows(const ConfigRecord& settings, const ReminderTable& table) {
    const auto& text = menuText[reminderItem];
    writeMenuTexts({text[1], text[2]}, 4);
    screenWrite(text[3]);
    writeMenuState(table.reminderOn[powerFailEntry] == OnOff::on ? " ON" : "OFF");
    screenWrite("    ");
    screenWrite(text[4]);
    // Rotation only masks the switch: reminderEnabled keeps its value, and the row can show ON
    // again once rotation is off.
    writeMenuState(settings.reminderEnabled == OnOff::on && !inRotation(settings) ? " ON" : "OFF");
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
    // The key is dropped, so the one that ends the message does not also act as a menu key.
    co_await waitForKey();
}

// Gives true when the key was one of the menu's own, including an F3 that rotation refused, and
// false for the rest.
Task<bool> actOnReminderKey(const ConfigRecord& settings, const ReminderMenuActions& actions, std::string key) {
    if (key == functionKey(1)) {
        co_await actions.setTimes();
    } else if (key == functionKey(2)) {
        actions.switchPowerFail();
    } else if (key == functionKey(3)) {
        if (inRotation(settings))
            co_await showRotationGuard();
        else
            actions.switchReminders();
    } else {
        co_return false;
    }
    co_return true;
}

}  // namespace

Task<> openReminderMenu(const ConfigRecord& settings, const ReminderTable& table, ReminderMenuActions actions,
                        MenuVisit& visit) {
    SubMenu menu{[&settings, &table] { drawReminderRows(settings, table); },
                 [&settings, actions](std::string key, MenuVisit&) { return actOnReminderKey(settings, actions, key); },
                 actions.close};
    co_await runSubMenu(menu, visit);
}
