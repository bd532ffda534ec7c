#pragma once
/// The Message Set Up screen: what the digital message holds and in which
/// form. Stores and saves the settings on ENTER; ESC changes nothing.
void openMessageSetupScreen();
