#pragma once
/// Opens the Modem Set Up screen (from the not-responding screen or the
/// Settings sub-menu).
void openModemSetupScreen();
