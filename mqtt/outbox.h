#pragma once
// The events waiting for the broker's acknowledgement, oldest first. An
// event stays until the broker has it (QoS 1's PUBACK), so events made
// while it was away, or sent just before it went, go out again in order
// once it is back. The box is bounded: past the limit the oldest is dropped.
#include <cstddef>
#include <deque>
#include <string>

constexpr std::size_t outboxLimit = 1000;

struct OutboxEntry {
    std::string payload{};        ///< the event's JSON
    std::string retainedTopic{};  ///< where a retained copy goes too (the last call), or empty
    int messageId = 0;            ///< the message id it was sent with on this connection, 0 while unsent
};

struct Outbox {
    std::deque<OutboxEntry> entries;
    std::size_t limit = outboxLimit;
};

/// Adds the entry at the end; true when the oldest was dropped to make room.
bool outboxAdd(Outbox& box, OutboxEntry entry);
/// Removes the entry the broker acknowledged; false when none was sent with that id.
bool outboxAcknowledged(Outbox& box, int messageId);
/// The connection is gone: every entry is unsent again.
void outboxConnectionLost(Outbox& box);
