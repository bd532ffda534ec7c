#include "app/main_screen.h"

void drawMainScreen() {}
void fillMenuText() {}
