/*
 * Defines the one pick-up state, starting with no calls to ignore.
 */
#include "core/pick_up_state.h"

PickUpState pickUp;
