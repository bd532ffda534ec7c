#pragma once
/// Fills dial.privateCodeToSend and dial.pagerMessage from the message
/// settings and the facts of the call (or leaves a reminder's message as it is).
void composePagerMessage();
