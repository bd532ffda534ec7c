// Reading the caller-ID report line by line, as the ring count meets it.
#include "modem/caller_id.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The lines as the port reads them: each after the first begins with the
// line feed of the CR LF before it.
std::optional<CallerId> blockOf(const std::vector<std::string>& lines) {
    CallerId block;
    for (const std::string& line : lines) {
        std::optional<CallerId> taken = withCallerIdLine(block, line);
        if (!taken) return std::nullopt;
        block = *taken;
    }
    return block;
}

}  // namespace

TEST(CallerId, ReportsAreReadInEitherLayout) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        CallerId kept;
    };
    const std::string longName(300, 'X');
    const Case cases[] = {
        {"blanks round =",
         {"\nDATE = 1222", "\nTIME = 0900", "\nNMBR = 5551234", "\nNAME = JOHN DOE", "\n", "\n"},
         {.date = "1222", .time = "0900", .number = "5551234", .name = "JOHN DOE"}},
        {"no blanks round =",
         {"\nDATE=1222", "\nTIME=0900", "\nNMBR=5551234", "\nNAME=JOHN DOE"},
         {.date = "1222", .time = "0900", .number = "5551234", .name = "JOHN DOE"}},
        {"out of area", {"\nNMBR = O", "\nNAME = O"}, {.number = "O", .name = "O"}},
        {"private", {"\nNMBR=P", "\nNAME=P"}, {.number = "P", .name = "P"}},
        {"no number",
         {"\nDATE = 0101", "\nTIME = 2359", "\nNAME = ACME"},
         {.date = "0101", .time = "2359", .name = "ACME"}},
        {"message and dialled number",
         {"\nMESG = 030101", "\nDDN_NMBR = 5559876", "\nNMBR = 5551234"},
         {.number = "5551234", .message = "030101", .dialled = "5559876"}},
        {"a comma in the name, the line read whole", {"\nNAME = DOE, JOHN"}, {.name = "DOE, JOHN"}},
        {"blanks lining the line up and ending it", {"\n  NMBR =   5551234  "}, {.number = "5551234"}},
        {"a name with control codes and bytes above 127: they go, the rest is plain text",
         {"\nNAME = \x1b[7mJOHN\r DOE\x07\xc3\x89\xff\x7f"},
         {.name = "[7mJOHN DOE"}},
        {"a name of 300 characters", {"\nNAME = " + longName}, {.name = longName.substr(0, callerIdValueLimit)}},
        {"a field named twice keeps the first",
         {"\nNMBR = 5551234", "\nNMBR = 5559999\x1b", "\nNAME = A", "\nNAME=B"},
         {.number = "5551234", .name = "A"}},
        {"an empty value is a value", {"\nNAME =", "\nNAME = LATE"}, {}},
        {"a soft modem's fields of its own, after the ones we keep",
         {"\nDATE=1225", "\nTIME=0731", "\nNAME=Modem B", "\nNMBR=1002", "\nANID=<NONE>", "\nUSER=modemB",
          "\nPASS=<NONE>", "\nCDID=<NONE>", "\nNDID=1001"},
         {.date = "1225", .time = "0731", .number = "1002", .name = "Modem B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CallerId> block = blockOf(c.lines);
        ASSERT_TRUE(block.has_value()) << "every line is caller ID";
        EXPECT_EQ(block->date, c.kept.date);
        EXPECT_EQ(block->time, c.kept.time);
        EXPECT_EQ(block->number, c.kept.number);
        EXPECT_EQ(block->name, c.kept.name);
        EXPECT_EQ(block->message, c.kept.message);
        EXPECT_EQ(block->dialled, c.kept.dialled);
    }
}

// What is not caller ID stays an odd reply for the ring count to judge; a
// field we do not keep begins no report.
TEST(CallerId, OtherLinesAreNoPartOfIt) {
    CallerId block;
    block.number = "5551234";
    block.fieldsSeen = 1u << 2;
    for (const char* line : {"\nCLID = 5551234", "\nXNMBR = 5551234", "\nDDN = 5551234", "\nANID=<NONE>"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(withCallerIdLine(CallerId{}, line).has_value()) << "alone";
        EXPECT_EQ(withCallerIdLine(block, line), block) << "within a report, skipped";
    }
    const char* const lines[] = {
        "",     // a CR on its own: the ring count judges it
        "2",    // a RING
        "\n2",  // a RING after a caller-ID line's CR LF
        "RING",
        "0",
        "NO CARRIER",
        "\nnmbr = 5551234",  // modems write the labels in capitals
        "\nNMBR 5551234",    // no "="
        "\nNMBR",
        "\n= 5551234",
        "\n\x1bNMBR = 5551234",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(withCallerIdLine(block, line).has_value());
    }
}
