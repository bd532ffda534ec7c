#pragma once
// Root reads and writes whatever a file's mode says, so a refused permission
// cannot be shown to it. A test or a case of a table that needs one is left
// out under root and says so; scripts/test.sh runs the unit tests again as
// an ordinary user, where they run.
#include <unistd.h>

#include <string>

inline bool runningAsRoot() { return geteuid() == 0; }

/// The skip message of a test that needs an ordinary user, with the reason.
inline std::string needsAnOrdinaryUser(const std::string& why) {
    return "needs an ordinary user: " + why + " (scripts/test.sh runs it as one)";
}

/// The cases of a table that cannot run as root, noted for the test's end.
struct CasesLeftToAnOrdinaryUser {
    std::string names;
    int count = 0;
    /// True when the case is to be left out here; it is then noted.
    bool leaveOut(bool needsAnOrdinaryUser, const std::string& what) {
        if (!needsAnOrdinaryUser || !runningAsRoot()) return false;
        names += (names.empty() ? "\"" : ", \"") + what + "\"";
        ++count;
        return true;
    }
    /// The skip message for the end of the test; empty when every case ran.
    std::string message(const std::string& why) const {
        if (names.empty()) return "";
        return (count == 1 ? "the case " + names + " needs" : "the cases " + names + " need") +
               " an ordinary user: " + why + "; the others passed (scripts/test.sh runs them all as one)";
    }
};
