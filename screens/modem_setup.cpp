#include "screens/modem_setup.h"

// The Modem Set Up screen is not built yet: choosing it behaves as "try again".
void openModemSetupScreen() {}
