// The wait primitive on the virtual clock. A pass jumps the clock to the
// next moment at which anything can happen: the caller's deadline, a
// scripted key or serial input, the timer event, a started program's end or
// time limit. A program that passes again and again without the clock moving
// and without new input would spin on a real machine; the simulation stops
// it with an error instead.
#include <algorithm>

#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/sim/sim_control.h"
#include "platform/sim/sim_internal.h"
#include "platform/wait.h"

namespace {

constexpr int spinLimit = 100000;
// A fresh machine starts its clock at 0 again: passes of an earlier one that
// ended at the same moment are no spin of this one.
int passesWithoutProgress = 0;
double lastMoment = -1;

double nextWakeMoment(Deadline deadline) {
    double wake = std::min({deadline.at, sim::internal::nextKeyMoment(), sim::internal::nextSerialMoment()});
    double timer = timerEventDueIn();
    if (timer >= 0) wake = std::min(wake, sim::elapsed() + timer);
    return std::min(wake, processNextDeadline().at);
}

}  // namespace

void waitPass(Deadline deadline) {
    for (;;) {
        double wake = nextWakeMoment(deadline);
        if (wake <= sim::elapsed()) break;
        bool never = wake >= 1e299;
        if (never || wake > sim::internal::allowedUntil()) {
            if (!sim::internal::programThreadActive())
                throw sim::SimError{"the program waits for ever: nothing scripted can end this wait"};
            sim::internal::yieldToTest(wake);
            continue;
        }
        sim::internal::setElapsed(wake);
        break;
    }
    processCollect();
    bool delivered = sim::internal::deliverDueKeys();
    delivered = sim::internal::deliverDueSerial() || delivered;
    if (delivered || sim::elapsed() != lastMoment)
        passesWithoutProgress = 0;
    else if (++passesWithoutProgress > spinLimit)
        throw sim::SimError{"the program spins: it waits again and again without the clock moving"};
    lastMoment = sim::elapsed();
    checkEvents();
}

// No simulated test talks to a broker: a watched descriptor is left alone.
void waitWatchAttach(std::function<WatchedDescriptor()>, std::function<void(bool, bool)>) {}

void sim::internal::resetWait() {
    passesWithoutProgress = 0;
    lastMoment = -1;
}

void waitUntil(Deadline deadline) {
    while (!deadlineReached(deadline)) waitPass(deadline);
}

void waitSeconds(double seconds) { waitUntil(deadlineAfter(seconds)); }
