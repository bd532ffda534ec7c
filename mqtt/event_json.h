#pragma once
// An event as the JSON object published on telvora/<id>/event, one object
// a message, with the hook's facts under plain names:
//   event   call, notified, gave-up, reminder, power-fail, off-line, on-line
//   line    the line id;  seq  its number among the run's events, from 1
//   date    YYYY-MM-DD;   time HH:MM (a call's first ring, else the event's)
//   call, rings             a call, and a notification that tells of calls
//   caller {number, name}   a call, where the modem reported them
//   result, number          a notification: its result and the number dialled
// Built by a JSON library, so every text is escaped; bytes that are no
// UTF-8 are replaced, never passed on.
#include <string>

#include "events/event.h"

std::string eventJson(const Event& event, const std::string& lineId, long sequence);
