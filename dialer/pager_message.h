#pragma once
// The digital message a pager hears after the connection: touch-tone digits
// built from the message settings and the facts of the call, in the fixed
// order private code, call number, time, pause, rings, "#". The modem makes
// a tone of every digit, "*" and "#", a pause of S8 seconds of every ",",
// and a short pause of every "/".

/// The most times a Tones item repeats its tone code. A call number or ring
/// count in the hundreds would give a dial string no modem takes, and no one
/// counts that many beeps; beyond this the item sends this many.
constexpr long maxToneRepeats = 99;

/// Fills dial.privateCodeToSend and dial.pagerMessage from the message
/// settings and the facts of the call (or leaves a reminder's message as it is).
void composePagerMessage();
