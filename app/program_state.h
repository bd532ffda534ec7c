#pragma once
/// Puts every shared record and table back to its value at launch.
void resetProgramState();
