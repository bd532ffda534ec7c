#include "mqtt/outbox.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> payloads(const Outbox& box) {
    std::vector<std::string> result;
    for (const OutboxEntry& entry : box.entries) result.push_back(entry.payload);
    return result;
}

}  // namespace

TEST(Outbox, PastTheLimitTheOldestGoesAndTheOrderStays) {
    Outbox box;
    for (int i = 1; i <= 1000; ++i) EXPECT_FALSE(outboxAdd(box, {std::to_string(i)})) << i;
    EXPECT_TRUE(outboxAdd(box, {"1001"}));
    EXPECT_TRUE(outboxAdd(box, {"1002"}));
    ASSERT_EQ(box.entries.size(), outboxLimit);
    EXPECT_EQ(box.entries.front().payload, "3");
    EXPECT_EQ(box.entries.back().payload, "1002");
}

// The broker may acknowledge out of order; only the acknowledged entry goes,
// and a lost connection makes every entry left unsent again, in its place.
TEST(Outbox, AnEntryStaysUntilTheBrokerHasIt) {
    Outbox box;
    for (const char* payload : {"a", "b", "c", "d"}) outboxAdd(box, {payload});
    box.entries[0].messageId = 11;
    box.entries[1].messageId = 12;
    box.entries[2].messageId = 13;
    EXPECT_TRUE(outboxAcknowledged(box, 12));
    EXPECT_FALSE(outboxAcknowledged(box, 12)) << "once";
    EXPECT_FALSE(outboxAcknowledged(box, 0)) << "an unsent entry is never acknowledged";
    EXPECT_EQ(payloads(box), (std::vector<std::string>{"a", "c", "d"}));
    outboxConnectionLost(box);
    for (const OutboxEntry& entry : box.entries) EXPECT_EQ(entry.messageId, 0) << entry.payload;
    EXPECT_FALSE(outboxAcknowledged(box, 11)) << "an id of the lost connection";
    EXPECT_EQ(payloads(box), (std::vector<std::string>{"a", "c", "d"}));
}

TEST(Outbox, AnEntryDroppedWhileSentIsNotFoundByItsAcknowledgement) {
    Outbox box;
    box.limit = 2;
    outboxAdd(box, {"a", "", 5});
    outboxAdd(box, {"b"});
    EXPECT_TRUE(outboxAdd(box, {"c"}));
    EXPECT_FALSE(outboxAcknowledged(box, 5));
    EXPECT_EQ(payloads(box), (std::vector<std::string>{"b", "c"}));
}
