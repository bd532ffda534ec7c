#pragma once
// What the real terminal's files share.
#include <cstdio>
#include <string>

/// The stream ncurses reads the terminal's input from: a pipe that
/// terminalTakeInput fills. Null when no pipe could be made.
FILE* terminalKeySource();
/// Moves what the terminal has sent on to the key source, once poll found it
/// readable. False when the terminal has gone: a read of 0 bytes or an error.
bool terminalTakeInput();
/// Reads every key the key source has ready and hands it to the keyboard.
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
