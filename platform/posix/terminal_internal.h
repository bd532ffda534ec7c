#pragma once
// What the real terminal's files share.
#include <string>

/// Reads every key the terminal has ready and hands it to the keyboard.
void terminalCollectKeys();
/// Decodes one key that ncurses returned (a character or a KEY_ code).
std::string terminalDecodeKey(int status, unsigned int value);
/// Teaches ncurses the function-key sequences that terminfo may not list.
void terminalDefineExtraKeys();
/// Handles a change of the terminal's size.
void terminalResized();
/// True while the terminal is open.
bool terminalIsOpen();

/// Installs the handlers of SIGTERM, SIGHUP and the crash signals.
void signalsInstall();
/// The descriptor that becomes readable when a signal has arrived.
int signalsPollDescriptor();
/// Passes arrived termination signals on to the keyboard's event.
void signalsCollect();
