#include "storage/reminder_file.h"

void saveReminders() {}
void saveReminderScreen() {}
void loadReminders() {}
