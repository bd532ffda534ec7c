/*
 * Defines the one scheduler state, starting with no notice in progress.
 */
#include "core/scheduler_state.h"

SchedulerState scheduler;
