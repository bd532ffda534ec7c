#pragma once
// The digital message a pager hears after the connection: touch-tone digits
// built from the message settings and the facts of the call, in the fixed
// order private code, call number, time, pause, rings, the caller's digits
// (with caller ID paging on), "#". The modem makes
// a tone of every digit, "*" and "#", a pause of S8 seconds of every ",",
// and a short pause of every "/". A Tones item sends one tone per unit,
// however many: a long dial command goes out in pieces.
#include "core/loop_state.h"
#include "dialer/dial_state.h"

/// Fills dial.privateCodeToSend and dial.pagerMessage from the message
/// settings and the facts of the call; a notice's message was prepared with
/// its private code, and is left as it is.
void composePagerMessage(DialState& dial, const LoopState& loop, bool notice);
