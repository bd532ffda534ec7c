// The item syntax shared by the stored files, read and written directly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "storage/item_reader.h"
#include "storage/item_writer.h"

namespace {

// Turns an unreadable item into an empty optional, so good and bad inputs fit in one table. Any
// other exception still fails the test.
std::optional<int> numberFrom(const std::string& content) {
    ItemReader reader{content};
    try {
        return readNumberItem(reader);
    } catch (const ItemUnreadable&) {
        return std::nullopt;
    }
}

std::optional<std::string> textFrom(const std::string& content, std::size_t width = 64) {
    ItemReader reader{content};
    try {
        return readTextItem(reader, width);
    } catch (const ItemUnreadable&) {
        return std::nullopt;
    }
}

}  // namespace

TEST(ItemSyntax, NumbersAreSignedDecimalsEndedByACommaBlankOrLineEnd) {
    // The largest int is accepted and one more is refused instead of wrapping. Digits must be
    // followed by a separator or the end of the content, so "1X," and "5.0" give nothing rather
    // than 1 and 5. The content with a NUL needs its explicit length, since a plain literal would
    // stop before it.
    struct Case {
        std::string content;
        std::optional<int> value;
    } cases[] = {
        {"12,", 12},
        {"  -5\r\n", -5},
        {"+7 ,", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"\r\n\r\n 3", 3},  // blank lines before an item
        {"2147483648", std::nullopt},
        {"X", std::nullopt},
        {"1X,", std::nullopt},
        {"5.0", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"\"5\"", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
        {"\xE9", std::nullopt},
        {"1 2", 1},  // a blank ends a number
    };
    for (const auto& c : cases) EXPECT_EQ(numberFrom(c.content), c.value) << '[' << c.content << ']';
}

TEST(ItemSyntax, ABlankSeparatesTwoNumbers) {
    // The blank ends the 1 without costing the item after it.
    ItemReader reader{"1 2,3\r\n"};
    EXPECT_EQ(readNumberItem(reader), 1);
    EXPECT_EQ(readNumberItem(reader), 2);
    EXPECT_EQ(readNumberItem(reader), 3);
}

TEST(ItemSyntax, TextsAreQuotedAndEndAtTheirClosingQuoteOnTheirOwnLine) {
    // After the closing quote only blanks may come before the comma or line end, so the 3 in
    // "12"34" spoils the whole item. A text also may not run on into the next line to find its
    // quote.
    struct Case {
        std::string content;
        std::optional<std::string> value;
    } cases[] = {
        {"\"1200\",", "1200"},
        {"  \",RS,DS0\"\r\n", ",RS,DS0"},
        {"\"a b  \"  ,", "a b  "},
        {"\"\"", ""},
        {"\"M\xFC\x84ller\"", "M\xFC\x84ller"},  // code page 437 letters belong to a text
        {"1200", std::nullopt},
        {"\"open", std::nullopt},
        {"\"open\r\n\"next\"", std::nullopt},
        {"\"12\"34\",", std::nullopt},  // a quote inside a text does not shift the items after it
        {std::string("\"a\0b\"", 5), std::nullopt},
        {"\"tab\there\"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(textFrom(c.content), c.value) << '[' << c.content << ']';
    // A text wider than its field is cut to the width, not refused.
    EXPECT_EQ(textFrom("\"ABCDEFGHIJ\"", 4), "ABCD");
}

TEST(ItemSyntax, ALineEndSeparatesItemsLikeAComma) {
    // A comma right before a line end counts as one separator, so no empty item arises between "b"
    // and 3. A lone line feed, a doubled carriage return and blank lines are accepted as well.
    std::string content = "1,\"a\"\r\n2\n\"b\",\r\n3\r\r\n\r\n\"c\"";
    ItemReader reader{content};
    EXPECT_EQ(readNumberItem(reader), 1);
    EXPECT_EQ(readTextItem(reader, 9), "a");
    EXPECT_EQ(readNumberItem(reader), 2);
    EXPECT_EQ(readTextItem(reader, 9), "b");
    EXPECT_EQ(readNumberItem(reader), 3);
    EXPECT_EQ(readTextItem(reader, 9), "c");
    EXPECT_THROW(readNumberItem(reader), ItemUnreadable) << "the file has ended";
}

TEST(ItemSyntax, AnEmptyItemBetweenTwoCommasIsUnreadable) {
    std::string content = "1,,2";
    ItemReader reader{content};
    EXPECT_EQ(readNumberItem(reader), 1);
    // The comma after 1 is already used up, so this read meets the second comma where a digit
    // should be.
    EXPECT_THROW(readNumberItem(reader), ItemUnreadable);
}

TEST(ItemSyntax, ContentCutAtTheReadLimitEndsNoNumber) {
    std::string content = "1,23";
    // False says that the content may go on beyond what is here. The 1 is still good because its
    // comma was seen, whereas 23 has nothing to end it.
    ItemReader reader{content, false};
    EXPECT_EQ(readNumberItem(reader), 1);
    EXPECT_THROW(readNumberItem(reader), ItemUnreadable) << "23 may be the start of 234";
}

TEST(ItemSyntax, WriterSeparatesWithCommasEndsLinesWithCrLfAndDropsQuotes) {
    ItemWriter writer;
    writeNumberItem(writer, -5);
    // Quotes and line ends inside a text would end it early when read back, so the writer drops
    // them; the leading blank in the later text is kept.
    writeTextItem(writer, "say \"hi\"\r\n");
    writeNumberItem(writer, 0);
    endItemLine(writer);
    writeTextItem(writer, " 2:00 PM");
    endItemLine(writer);
    EXPECT_EQ(writer.content, "-5,\"say hi\",0\r\n\" 2:00 PM\"\r\n");
}
