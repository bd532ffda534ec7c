#pragma once
// The state of the pick-up rules.
#include "platform/clock.h"

struct PickUpState {
    int pickUpsToIgnore = 0;      ///< coming calls still to be taken for assumed pick-ups
    Deadline pickUpWaitUntil{0};  ///< end of the pick-up window
};
