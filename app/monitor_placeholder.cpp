/*
 * Repeats waitPass without a deadline, so control never leaves this function.
 */
#include "app/monitor_placeholder.h"

#include "platform/wait.h"

void runMonitorPlaceholder() {
    for (;;) waitPass(noDeadline());
}
