#include "modem/modem_setup_hook.h"

// The Modem Set Up screen is not built yet: choosing it behaves as "try again".
void openModemSetupScreen() {}
