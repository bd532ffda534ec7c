// The modem's reply lines, from any bytes it may send: the dialogue's reader
// on the simulated port, and the real port's receive buffer given the same
// bytes. Both take one line a read, up to a carriage return or a comma, and
// must split the bytes alike; a look at the next line sees what the read
// takes, and takes nothing; every read takes something, so a reader that
// reads until nothing waits always ends. What a caller-ID report keeps of
// them is plain text of bounded size.
#include "fuzz/fuzz_checks.h"
#include "modem/caller_id.h"
#include "modem/reply_line.h"
#include "platform/event_loop.h"
#include "platform/posix/serial/serial_link.h"
#include "platform/serial_port.h"
#include "platform/sim/sim_control.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes = inputText(data, size);
    sim::reset();
    serialOpen("COM2:1200,N,8,1,RS,DS0");
    sim::modemSends(bytes);
    serialCollectInput();
    SerialLink realPort;
    realPort.received = bytes;

    CallerId callerId;
    while (serialWaiting() > 0) {
        int waiting = serialWaiting();
        std::string peeked = serialPeekLine();
        require(peeked == serialLinkPeekLine(realPort), "the simulated and the real port see the same line");
        require(serialPeek(waiting) == realPort.received, "the simulated and the real port hold the same characters");
        require(serialWaiting() == waiting, "a look at the line takes nothing");
        std::string line = runToEnd(readReplyLine());
        require(line == peeked, "the line read is the line seen");
        require(line == serialLinkReadLine(realPort), "the simulated and the real port read the same line");
        require(serialWaiting() < waiting, "every read takes something");
        require(line.find_first_of("\r,") == std::string::npos, "a line holds no line end");
        require(line.empty() || line.front() != ' ', "a line's leading blanks are skipped");
        for (unsigned char c : withoutControlCodes(line)) require(c >= 20, "no code below 20 is left");
        if (std::optional<CallerId> taken = withCallerIdLine(callerId, line)) callerId = *taken;
        for (const std::string* value :
             {&callerId.date, &callerId.time, &callerId.number, &callerId.name, &callerId.message, &callerId.dialled}) {
            require(value->size() <= callerIdValueLimit, "a caller-ID value is cut");
            for (char c : *value) require(c >= 0x20 && c <= 0x7e, "a caller-ID value holds printable ASCII only");
        }
    }
    require(realPort.received.empty(), "the real port has read everything too");
    return 0;
}
