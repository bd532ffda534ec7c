/*
 * Defines one global loop state, starting from its member initialisers.
 */
#include "core/loop_state.h"

LoopState loop;
