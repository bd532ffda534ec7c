#include "modem/ring_counting.h"

#include <utility>

#include "core/loop_state.h"
#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/modem_state.h"
#include "platform/serial_port.h"
#include "platform/wait.h"

namespace {

constexpr double ringSilence = 8;
constexpr double lineCompletionTimeout = 2;

// Each reply is read straight from the port: no pause, no filter, no trace.
std::string readRingReply() {
    Deadline deadline = deadlineAfter(lineCompletionTimeout);
    while (!serialLineWaiting() && !deadlineReached(deadline)) waitPass(deadline);
    return serialReadLine();
}

bool isLeftOverLineFeed(const std::string& reply) {
    return !reply.empty() && reply.find_first_not_of('\n') == std::string::npos;
}

}  // namespace

bool waitForRing(Deadline until) {
    while (!deadlineReached(until)) {
        if (!modemInputWaiting()) {
            waitPass(until);
            continue;
        }
        std::string reply = readRingReply();
        if (!isLeftOverLineFeed(reply) && numberValue(reply) == 2) return true;
    }
    return false;
}

void countRings() {
    loop.ringCount = std::exchange(loop.ringsHeard, 0);
    Deadline silenceEnds = deadlineAfter(ringSilence);
    while (!deadlineReached(silenceEnds)) {
        if (!modemInputWaiting()) {
            waitPass(silenceEnds);
            continue;
        }
        std::string reply = readRingReply();
        // A line feed left over from a CR LF pair is no reply.
        if (isLeftOverLineFeed(reply)) continue;
        modem.modemReply = reply;
        if (numberValue(modem.modemReply) != 2)
            throw ModemOffLine("the modem said \"" + modem.modemReply + "\" while rings were counted");
        ++loop.ringCount;
        silenceEnds = deadlineAfter(ringSilence);
    }
}
