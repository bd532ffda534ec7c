#include "storage/settings_file.h"

void saveSettings() {}
void loadSettings() {}
