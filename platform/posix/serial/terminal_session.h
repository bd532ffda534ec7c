#pragma once
// Whose terminal a device is. A pseudo-terminal that a login, a terminal
// window or an ssh connection has made its session's controlling terminal
// is somebody's keyboard and screen, never a modem. The kernel tells a
// session's id (TIOCGSID) only to the session itself, so the other
// sessions are found by the controlling terminal each process names in
// /proc/<pid>/stat.
#include <sys/types.h>

/// The session whose controlling terminal the device (its st_rdev) is; 0
/// when no process that /proc shows has it as its controlling terminal.
pid_t terminalSession(dev_t device);
