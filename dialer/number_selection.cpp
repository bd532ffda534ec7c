#include "dialer/number_selection.h"

#include <string>

#include "core/config.h"
#include "dialer/dial_state.h"

namespace {

constexpr int lastEntry = 5;

bool isSelected(int entry) { return entry >= 1 && entry <= lastEntry && phones.numberSelected[entry] == OnOff::on; }

}  // namespace

int firstSelected() {
    int entry = 1;
    while (entry <= lastEntry && !isSelected(entry)) ++entry;
    return entry;
}

void nextInRotation() {
    if (firstSelected() > lastEntry) {
        dial.numberIndex = 0;
        return;
    }
    int entry = dial.numberIndex;
    do {
        ++entry;
        if (entry < 1 || entry > lastEntry) entry = 1;
    } while (!isSelected(entry));
    dial.numberIndex = entry;
}

int nextForDialAll() {
    for (int entry = dial.numberIndex < 0 ? 1 : dial.numberIndex + 1; entry <= lastEntry; ++entry)
        if (isSelected(entry)) return entry;
    return 0;
}

// A number of blanks only dials nothing, so it counts as empty.
bool numberUsable(int entry) {
    return isSelected(entry) && phones.phoneNumber[entry].find_first_not_of(' ') != std::string::npos;
}
