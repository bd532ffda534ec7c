#include "dialer/number_selection.h"

int firstSelected() { return 6; }
void nextInRotation() {}
int nextForDialAll() { return 0; }
