/*
 * Defines the one scheduler state object, which starts with its defaults.
 */
#include "reminders/scheduler_state.h"

SchedulerState scheduler;
