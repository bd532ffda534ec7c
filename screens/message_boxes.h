#pragma once
// The one-line boxes of start-up and shut-down.

/// "Getting Files" while the stored files are read.
void showGettingFiles();
/// The farewell box, on a cleared screen; it stays on the terminal after the end.
void showFarewell();
