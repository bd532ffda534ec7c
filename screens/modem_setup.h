#pragma once
#include "platform/task.h"
#include "screens/setup_change.h"
/// The Modem Set Up screen (from the Settings sub-menu, or from F1 on the
/// not-responding screen after a failed check). On ENTER it stores and
/// saves; from the sub-menu it then asks for the port to be reopened with
/// the new description (SetupChange::portReopen).
Task<SetupChange> openModemSetupScreen(bool afterFailedCheck);
