#pragma once
/// The off-line recovery: notes the failure once on the panel and in the
/// log, then waits 2 seconds. The loop then starts monitoring afresh.
void offLineRecovery();
