#pragma once
/// Waits for ever, delivering key events, until the call monitor loop exists.
[[noreturn]] void runMonitorPlaceholder();
