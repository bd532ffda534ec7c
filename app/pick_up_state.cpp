/*
 * Defines the single pick-up record shared across the program.
 */
#include "app/pick_up_state.h"

PickUpState pickUp;
