// Every shared record and table of the program, back to its launch value.
// The program starts once, but tests start it many times in one process.
#include "app/program_state.h"

#include "core/config.h"
#include "core/status_text.h"

void resetProgramState() {
    initialiseDefaults();
    statusClear();
}
