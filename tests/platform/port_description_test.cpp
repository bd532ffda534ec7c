// The port description parser: what each description asks for, and the
// piece named when one is wrong.
#include "platform/port_description.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"

namespace {

// Every field in one line, so a table row shows the whole result.
std::string summary(const PortSettings& s) {
    // A dash stands for neither ASC nor BIN given.
    const char* mode = s.mode == TransferMode::ascii ? "ASC" : s.mode == TransferMode::binary ? "BIN" : "-";
    // Waits are in milliseconds and flags show only when set. COM2:1200,N,8,1,RS,DS0 becomes "COM2
    // 1200 N81 RS cs0 ds0 cd0 op-1 - rb0 tb0", where op-1 marks that no OP was given, and rb0 and
    // tb0 that no buffer size was.
    return "COM" + std::to_string(s.comPort) + " " + std::to_string(s.speed) + " " + s.parity +
           std::to_string(s.dataBits) + std::to_string(s.stopBits) + (s.holdRtsLow ? " RS" : "") + " cs" +
           std::to_string(s.ctsWaitMs) + " ds" + std::to_string(s.dsrWaitMs) + " cd" + std::to_string(s.cdWaitMs) +
           " op" + std::to_string(s.openWaitMs) + (s.lineFeedAfterReturn ? " LF" : "") + (s.checkParity ? " PE" : "") +
           " " + mode + " rb" + std::to_string(s.receiveBufferSize) + " tb" + std::to_string(s.transmitBufferSize);
}

std::string failureOf(const std::string& description) {
    try {
        // The parsed settings are dropped because only the message matters here. An exception of
        // another type is not caught and fails the test.
        parsePortDescription(description);
    } catch (const PortFailure& failure) {
        return failure.what();
    }
    // This text contains none of the expected pieces, so a bad description that is accepted fails
    // its row.
    return "(no failure)";
}

}  // namespace

// Without options the CS and DS waits are 1000 and CD is 0. An explicit CS wins on either side of
// RS, so CS200,RS gives cs200, and RS alone leaves ds at 1000. A bare OP means 10000. A repeated
// option takes its last value: DS0,DS300 gives ds300. Letter case and blanks around the pieces do
// not matter, and 01200 reads as 1200.
TEST(PortDescription, ReadsWhatEachDescriptionAsksFor) {
    struct Case {
        const char* description;
        const char* expected;
    } cases[] = {
        {"COM2:1200,N,8,1,RS,DS0", "COM2 1200 N81 RS cs0 ds0 cd0 op-1 - rb0 tb0"},
        {"COM1:1200,N,8,1,RS,DS0", "COM1 1200 N81 RS cs0 ds0 cd0 op-1 - rb0 tb0"},
        {"COM1:9600,E,7,2", "COM1 9600 E72 cs1000 ds1000 cd0 op-1 - rb0 tb0"},
        {"COM2:2400,O,8,1,CS500,DS 250,CD100,OP3000,LF,PE,BIN,RB1024,TB512",
         "COM2 2400 O81 cs500 ds250 cd100 op3000 LF PE BIN rb1024 tb512"},
        // RS leaves clear-to-send unchecked unless CS is given, bare or with a number.
        {"COM2:1200,N,8,1,RS,CS", "COM2 1200 N81 RS cs1000 ds1000 cd0 op-1 - rb0 tb0"},
        {"COM2:1200,N,8,1,CS200,RS", "COM2 1200 N81 RS cs200 ds1000 cd0 op-1 - rb0 tb0"},
        {"COM2:1200,N,8,1,OP", "COM2 1200 N81 cs1000 ds1000 cd0 op10000 - rb0 tb0"},
        {"com2:1200,n,8,1,rs,ds0,asc", "COM2 1200 N81 RS cs0 ds0 cd0 op-1 ASC rb0 tb0"},
        {" COM2: 1200 , N , 8 , 1 , RS , DS 0 ", "COM2 1200 N81 RS cs0 ds0 cd0 op-1 - rb0 tb0"},
        {"COM2:1200,N,8,1,DS0,DS300", "COM2 1200 N81 cs1000 ds300 cd0 op-1 - rb0 tb0"},
        {"COM2:115200,N,5,1,CS0,CD65535", "COM2 115200 N51 cs0 ds1000 cd65535 op-1 - rb0 tb0"},
        {"COM2:01200,N,8,1", "COM2 1200 N81 cs1000 ds1000 cd0 op-1 - rb0 tb0"},
    };
    for (const Case& c : cases) EXPECT_EQ(summary(parsePortDescription(c.description)), c.expected) << c.description;
}

// The wording depends on how far a piece can be read. DSR is an unknown name, while DS5x is the
// known DS with a bad number. 12O0 holds a letter O and is no number, whereas 1234 is a number but
// no port speed. Option numbers end at 65535, so CS70000 is refused, and a trailing comma counts
// as an empty option.
TEST(PortDescription, NamesTheBadPiece) {
    struct Case {
        const char* description;
        const char* named;
    } cases[] = {
        {"", "does not begin with COM1: or COM2:"},
        {"COM3:1200,N,8,1", "does not begin with COM1: or COM2:"},
        {"1200,N,8,1", "does not begin with COM1: or COM2:"},
        {"COM2:", "the speed is missing"},
        {"COM2:12O0,N,8,1", "the speed 12O0 is not a number"},
        {"COM2:-300,N,8,1", "the speed -300 is not a number"},
        {"COM2:1234,N,8,1", "the speed 1234 is not one a serial port can be set to"},
        {"COM2:0,N,8,1", "the speed 0 is not one"},
        {"COM2:1200", "the parity is missing"},
        {"COM2:1200,X,8,1", "the parity X is not N, E or O"},
        {"COM2:1200,M,8,1", "the parity M is not N, E or O"},
        {"COM2:1200,N", "the data bits are missing"},
        {"COM2:1200,N,9,1", "the data bits 9 are not 5, 6, 7 or 8"},
        {"COM2:1200,N,8", "the stop bits are missing"},
        {"COM2:1200,N,8,3", "the stop bits 3 are not 1 or 2"},
        {"COM2:1200,N,8,1.5", "the stop bits 1.5 are not 1 or 2"},
        {"COM2:1200,N,8,1,XX", "unknown option XX"},
        {"COM2:1200,N,8,1,RS,DSR", "unknown option DSR"},
        {"COM2:1200,N,8,1,5CS", "unknown option 5CS"},
        {"COM2:1200,N,8,1,DS5x", "the number of option DS5x is not one from 0 to 65535"},
        {"COM2:1200,N,8,1,CS-5", "the number of option CS-5 is not one from 0 to 65535"},
        {"COM2:1200,N,8,1,CS70000", "the number of option CS70000 is not one from 0 to 65535"},
        {"COM2:1200,N,8,1,RS1", "option RS takes no number (RS1)"},
        {"COM2:1200,N,8,1,ASC,BIN", "ASC and BIN cannot both be given"},
        {"COM2:1200,N,8,1,,RS", "an option is empty"},
        {"COM2:1200,N,8,1,", "an option is empty"},
    };
    // Each row holds just a part of the message, so a substring search is enough, and a mismatch
    // prints the full text.
    for (const Case& c : cases)
        EXPECT_NE(failureOf(c.description).find(c.named), std::string::npos)
            << c.description << " gave: " << failureOf(c.description);
}

TEST(PortDescription, TheMessageQuotesTheWholeDescription) {
    // Comparing the full text fixes the wording around the named piece, which the substring search
    // does not check.
    EXPECT_EQ(failureOf("COM2:1200,N,8,1,RS,XY9"),
              "bad port description \"COM2:1200,N,8,1,RS,XY9\": unknown option XY9");
}
