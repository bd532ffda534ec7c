#include "modem/ring_counting.h"

#include <utility>

#include "core/loop_state.h"
#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "modem/reply_line.h"
#include "platform/wait.h"

namespace {

constexpr double ringSilence = 8;

// Rings are read straight from the port: no pause, no filter, no trace.
void countUntilSilence() {
    while (!deadlineReached(loop.ringsStopAt)) {
        if (!modemInputWaiting()) {
            waitPass(loop.ringsStopAt);
            continue;
        }
        std::string reply = readReplyLine();
        // A line feed left over from a CR LF pair is no reply.
        if (isLeftOverLineFeed(reply)) continue;
        modem.modemReply = reply;
        if (numberValue(modem.modemReply) != 2)
            throw ModemOffLine("the modem said \"" + modem.modemReply + "\" while rings were counted");
        ++loop.ringCount;
        loop.ringsStopAt = deadlineAfter(ringSilence);
    }
}

// What came while the recovery ran is its late replies or the call's RINGs.
int pendingRings() {
    int rings = 0;
    while (modemInputWaiting())
        if (numberValue(readReplyLine()) == 2) ++rings;
    return rings;
}

}  // namespace

bool waitForRing(Deadline until) {
    while (!deadlineReached(until)) {
        if (!modemInputWaiting()) {
            waitPass(until);
            continue;
        }
        std::string reply = readReplyLine();
        if (!isLeftOverLineFeed(reply) && numberValue(reply) == 2) return true;
    }
    return false;
}

void countRings() {
    loop.ringCount = std::exchange(loop.ringsHeard, 0);
    loop.ringsStopAt = deadlineAfter(ringSilence);
    countUntilSilence();
}

void countRingsOn() {
    int heard = std::exchange(loop.ringsHeard, 0) + pendingRings();
    loop.ringCount += heard;
    if (heard > 0) loop.ringsStopAt = deadlineAfter(ringSilence);
    countUntilSilence();
}
