#include "modem/ring_counting.h"

#include <optional>
#include <utility>

#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/reply_line.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace {

constexpr double ringSilence = 8;

// The report stays the call's until the next call brings one, or rings without.
void beginCallerIdIfCounted(ModemState& modem) {
    if (modem.callerIdCounted) modem.callerId = {};
    modem.callerIdCounted = false;
}

// The report a caller-ID line would join: the one being read, or a new one
// once the last one's call has been counted.
CallerId reportBeingRead(const ModemState& modem) { return modem.callerIdCounted ? CallerId{} : modem.callerId; }

// The port ends a line at a comma too, but a caller-ID value may hold one
// ("NAME = DOE, JOHN"): a caller-ID line is read whole.
Task<bool> tookCallerIdText(ModemState& modem) {
    std::string head = co_await peekReplyLine();
    if (!withCallerIdLine(reportBeingRead(modem), head)) co_return false;
    std::string whole = co_await peekLineToCarriageReturn();
    if (!tookCallerIdLine(modem, whole)) co_return false;
    bool ended = static_cast<int>(whole.size()) < serialWaiting();
    serialRead(static_cast<int>(whole.size()) + (ended ? 1 : 0));
    co_return true;
}

// Rings are read straight from the port: no pause, no filter, no trace.
Task<> countUntilSilence(ModemState& modem, LoopState& loop) {
    while (!deadlineReached(loop.ringsStopAt)) {
        if (!modemInputWaiting()) {
            co_await nextPass(loop.ringsStopAt);
            continue;
        }
        // Caller-ID lines are CR LF text, blank lines between. Their last LF
        // comes on its own: waiting for it to end would hold the count past its silence.
        bool blank = co_await blankLineNext();
        if (blank || onlyLineFeedsWaiting()) {
            serialReadLine();
            continue;
        }
        // Only RINGs restart the silence that ends the call's rings.
        bool callerId = co_await tookCallerIdText(modem);
        if (callerId) continue;
        std::string reply = co_await readReplyLine();
        // A line feed left over from a CR LF pair is no reply.
        if (isLeftOverLineFeed(reply)) continue;
        if (numberValue(reply) != 2) throw ModemOffLine("the modem said \"" + reply + "\" while rings were counted");
        ++loop.ringCount;
        loop.ringsStopAt = deadlineAfter(ringSilence);
    }
}

// What came while the recovery ran is its late replies or the call's RINGs.
Task<int> pendingRings(ModemState& modem) {
    int rings = 0;
    while (modemInputWaiting()) {
        std::string reply = co_await readReplyLine();
        if (numberValue(reply) == 2)
            ++rings;
        else
            tookCallerIdLine(modem, reply);
    }
    co_return rings;
}

}  // namespace

Task<bool> waitForRing(Deadline until) {
    while (!deadlineReached(until)) {
        if (!modemInputWaiting()) {
            co_await nextPass(until);
            continue;
        }
        std::string reply = co_await readReplyLine();
        if (!isLeftOverLineFeed(reply) && numberValue(reply) == 2) co_return true;
    }
    co_return false;
}

bool tookCallerIdLine(ModemState& modem, const std::string& reply) {
    CallerId base = reportBeingRead(modem);
    std::optional<CallerId> taken = withCallerIdLine(base, reply);
    if (!taken) return false;
    // A blank line or a field named again begins no report.
    if (taken->fieldsSeen == base.fieldsSeen) return true;
    modem.callerId = std::move(*taken);
    modem.callerIdCounted = false;
    return true;
}

Task<> takeCallerIdLines(ModemState& modem) {
    while (modemInputWaiting()) {
        bool blank = co_await blankLineNext();
        if (blank || onlyLineFeedsWaiting()) {
            serialReadLine();
            continue;
        }
        bool callerId = co_await tookCallerIdText(modem);
        if (!callerId) co_return;
    }
}

Task<> countRings(ModemState& modem, LoopState& loop) {
    loop.ringCount = std::exchange(loop.ringsHeard, 0);
    loop.ringsStopAt = deadlineAfter(ringSilence);
    beginCallerIdIfCounted(modem);
    co_await countUntilSilence(modem, loop);
    modem.callerIdCounted = true;
}

Task<> countRingsOn(ModemState& modem, LoopState& loop) {
    int heard = std::exchange(loop.ringsHeard, 0);
    heard += co_await pendingRings(modem);
    loop.ringCount += heard;
    if (heard > 0) loop.ringsStopAt = deadlineAfter(ringSilence);
    co_await countUntilSilence(modem, loop);
    modem.callerIdCounted = true;
}
