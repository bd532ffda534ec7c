#pragma once
// The status text a test looks at: the running program's when a test runs
// one, otherwise the test's own, emptied at each reset of the simulated machine.
#include "core/status_text.h"

/// The status text the test looks at now.
StatusText& shownStatus();
/// Makes the text the one tests look at; nullptr: the test's own again.
void showStatusOf(StatusText* status);
