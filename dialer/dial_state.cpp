/*
 * Defines the one dial-out state, starting in the usual dial form.
 */
#include "dialer/dial_state.h"

DialState dial;
