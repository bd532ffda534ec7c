/*
 * Defines the program-wide link state, which starts from its members' defaults.
 */
#include "modem/modem_state.h"

ModemState modem;
