#include "modem/alive_check.h"

#include "core/number_text.h"
#include "modem/modem_failure.h"
#include "modem/modem_port.h"
#include "modem/reply_line.h"
#include "modem/result_code.h"
#include "modem/ring_counting.h"
#include "modem/trace_file.h"
#include "platform/event_loop.h"

namespace {

constexpr const char* checkCommand = "AT";
constexpr int askings = 2;

bool isNoReply(const std::string& line) { return line.empty() || isLeftOverLineFeed(line) || line == checkCommand; }

// Reads until "0" or the deadline. RINGs on the way are counted; once one
// has come, the modem has shown that it is there.
Task<bool> answersCheck(ModemState& modem, Deadline until, std::string& said, int& rings) {
    while (!deadlineReached(until)) {
        if (!modemInputWaiting()) {
            co_await nextPass(until);
            continue;
        }
        std::string line = withoutControlCodes(co_await readReplyLine());
        if (isNoReply(line)) continue;
        traceReceived(modem.trace, line);
        // The report of a call about to ring is no answer to the check, good or bad.
        if (tookCallerIdLine(modem, line)) continue;
        if (resultCodeOf(line) == ResultCode::ok) co_return true;
        if (numberValue(line) == 2)
            ++rings;
        else
            said = line;
    }
    co_return rings > 0;
}

}  // namespace

Task<int> checkModemAlive(ModemState& modem) {
    std::string said;
    int rings = 0;
    for (int asking = 0; asking < askings; ++asking) {
        writeModemCommand(modem, checkCommand);
        bool answered = co_await answersCheck(modem, deadlineAfter(replyTimeoutFor(checkCommand)), said, rings);
        if (answered) co_return rings;
    }
    if (said.empty()) throw ModemTimeout(std::string("the modem did not answer ") + checkCommand);
    throw ModemTimeout(std::string("the modem answered ") + checkCommand + " with \"" + said + "\"");
}
