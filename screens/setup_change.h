#pragma once
// What a setup screen's accepted settings ask of the line. The screens only
// store the settings; the loop applies the change when no dial attempt is
// under way, so nothing is sent into a call being dialled.
#include "screens/log_panel.h"

enum class SetupChange {
    none,
    initString,  ///< the modem is to be sent the initialisation string again
    portReopen,  ///< the port is to be opened again with its new settings, then the modem set up
};

/// The change that covers both: reopening the port sends the string too.
inline SetupChange combined(SetupChange a, SetupChange b) { return a > b ? a : b; }

/// A menu's visit: the panel it covers, and what its screens leave for the
/// line, which is the line's own, so the monitor sees a change at once.
struct MenuVisit {
    LogPanelView& panel;       ///< the main screen's panel, which the menu covers and brings back
    const StatusText& status;  ///< what the panel shows when it comes back
    SetupChange& asked;        ///< joined as each screen closes; applied once the line is idle
};
