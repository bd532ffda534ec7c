/*
 * Adding trims from the front, acknowledging erases by id wherever the entry sits, and a lost
 * connection only zeroes ids, so order is kept.
 */
#include "mqtt/outbox.h"

#include <algorithm>

bool outboxAdd(Outbox& box, OutboxEntry entry) {
    box.entries.push_back(std::move(entry));
    if (box.entries.size() <= box.limit) return false;
    box.entries.pop_front();
    return true;
}

bool outboxAcknowledged(Outbox& box, int messageId) {
    // Unsent entries carry 0, so searching for it would erase an event never sent.
    if (messageId == 0) return false;
    auto sent = std::find_if(box.entries.begin(), box.entries.end(),
                             [messageId](const OutboxEntry& entry) { return entry.messageId == messageId; });
    if (sent == box.entries.end()) return false;
    box.entries.erase(sent);
    return true;
}

void outboxConnectionLost(Outbox& box) {
    for (OutboxEntry& entry : box.entries) entry.messageId = 0;
}
