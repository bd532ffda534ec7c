#pragma once
// Run-time failures. A port, file or modem failure is raised where it happens
// and caught by the one recovery in force (the start-up modem check, the
// off-line recovery, a loader's repair); no error codes travel up the calls.
#include <stdexcept>
#include <string>

/// Any failure that a recovery routine may handle.
struct RunFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The serial port could not be opened, or failed or vanished while in use.
struct PortFailure : RunFailure {
    using RunFailure::RunFailure;
};

/// A file could not be created, written, appended to or deleted.
struct FileFailure : RunFailure {
    using RunFailure::RunFailure;
};

/// The part of a failure's text after its last ": ", the system's reason
/// ("Permission denied", "is a symbolic link").
inline std::string failureReason(const RunFailure& failure) {
    std::string text = failure.what();
    auto colon = text.rfind(": ");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}
