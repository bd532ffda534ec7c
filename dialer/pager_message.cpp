#include "dialer/pager_message.h"

void composePagerMessage() {}
