/*
 * Both screen functions have empty bodies, so calling them draws nothing.
 */
#include "app/title_screen.h"

void showTitleScreen() {}
void showAboutScreen() {}
