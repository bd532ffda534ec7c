/*
 * All three searches share one test of an entry, so they skip the same ones.
 */
#include "dialer/number_selection.h"

#include <string>

#include "core/config.h"

namespace {

constexpr int lastEntry = 5;

bool isSelected(int entry) { return entry >= 1 && entry <= lastEntry && phones.numberSelected[entry] == OnOff::on; }

}  // namespace

int firstSelected() {
    int entry = 1;
    while (entry <= lastEntry && !isSelected(entry)) ++entry;
    return entry;
}

int nextInRotation(int entry) {
    if (firstSelected() > lastEntry) return 0;
    // The check above found a selected entry, so the loop ends within one round. With 2 and 4
    // selected, 4 steps to 5, wraps to 1 and stops at 2.
    do {
        ++entry;
        if (entry < 1 || entry > lastEntry) entry = 1;
    } while (!isSelected(entry));
    return entry;
}

int nextForDialAll(int entry) {
    // A negative entry starts at 1, just as 0 does.
    for (int next = entry < 0 ? 1 : entry + 1; next <= lastEntry; ++next)
        if (isSelected(next)) return next;
    return 0;
}

// A number of blanks only dials nothing, so it counts as empty.
bool numberUsable(int entry) {
    return isSelected(entry) && phones.phoneNumber[entry].find_first_not_of(' ') != std::string::npos;
}
