/*
 * Defines the program-wide loop object, in which simulateCall sets simulating.
 */
#include "app/loop_state.h"

LoopState loop;
