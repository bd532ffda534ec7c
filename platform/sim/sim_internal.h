#pragma once
// What the simulated platform's parts share among themselves.
#include <string>

namespace sim::internal {

/// Advances the virtual clock to the moment.
void setElapsed(double moment);
/// The earliest moment at which a scripted key or termination request is due.
double nextKeyMoment();
/// Hands due keys and termination requests to the keyboard; true if any.
bool deliverDueKeys();
/// The earliest moment at which scripted serial input arrives.
double nextSerialMoment();
/// Moves due serial input into the port's buffer; true if any.
bool deliverDueSerial();

/// The moment up to which the test lets the program run.
double allowedUntil();
/// Hands control to the test; returns when the test lets the program go on.
void yieldToTest(double wantedMoment);
/// True while a program runs on the program thread.
bool programThreadActive();

void resetTerminal();
void resetKeys();
void resetSerial();
void resetClock();
void resetProcesses();
void resetWait();

}  // namespace sim::internal
