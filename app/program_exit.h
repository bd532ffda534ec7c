#pragma once
// The end of the program. The shut-down throws ProgramExit once the
// farewell box is on the screen; only main catches it. It is not a
// std::exception, so no recovery routine can mistake it for a failure.
#include <string>

struct ProgramExit {
    int status = 0;
};
