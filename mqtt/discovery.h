#pragma once
// Home Assistant's MQTT discovery: retained configs under homeassistant/
// that make a line a device with sensors for its state, the last call's
// time, rings and caller, and the last notification's result, all marked
// unavailable while the line's availability is offline.
#include <string>
#include <vector>

#include "mqtt/topics.h"

struct RetainedMessage {
    std::string topic;
    std::string payload;
};

/// The configs of the line's sensors; version names the software.
std::vector<RetainedMessage> discoveryConfigs(const std::string& lineId, const LineTopics& topics,
                                              const std::string& version);
