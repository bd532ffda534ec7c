/*
 * Builds one retained config message for each row of a fixed sensor table. A row says which of the
 * line's topics the sensor reads and how its value is picked out of the payload; the line id goes
 * into the ids and config topics, so several lines can share a broker. The templates rely on the
 * keys that eventJson() writes, so the two must change together.
 */
#include "mqtt/discovery.h"

#include <nlohmann/json.hpp>

namespace {

// A row names its topic by a pointer to a member of LineTopics, so one constant table serves
// whatever line is passed in. A null valueTemplate means that the payload itself is the value, as
// with the plain word on the state topic.
struct Sensor {
    const char* key;
    const char* name;
    const char* icon;
    std::string LineTopics::*topic;
    const char* valueTemplate;
};

// clang-format off
const Sensor sensors[] = {
    {"state",        "State",             "mdi:phone-classic", &LineTopics::state,            nullptr},
    {"last_call",    "Last call",         "mdi:phone-incoming", &LineTopics::lastCall,        "{{ value_json.date }} {{ value_json.time }}"},
    {"last_rings",   "Last call rings",   "mdi:bell-ring",     &LineTopics::lastCall,         "{{ value_json.rings }}"},
    {"last_caller",  "Last caller",       "mdi:account",       &LineTopics::lastCall,
     "{{ value_json.caller.number if value_json.caller is defined and value_json.caller.number is defined else '' }}"},
    {"notification", "Last notification", "mdi:pager",         &LineTopics::lastNotification, "{{ value_json.result }}"},
};
// clang-format on

nlohmann::json deviceOf(const std::string& lineId, const std::string& version) {
    // The identifiers are the same in each sensor's config, which is how Home Assistant groups the
    // sensors under one device.
    return {{"identifiers", {"telvora_" + lineId}},
            {"name", "Telvora " + lineId},
            {"manufacturer", "Telvora"},
            {"model", "Telvora line"},
            {"sw_version", version}};
}

}  // namespace

std::vector<RetainedMessage> discoveryConfigs(const std::string& lineId, const LineTopics& topics,
                                              const std::string& version) {
    std::vector<RetainedMessage> configs;
    for (const Sensor& sensor : sensors) {
        std::string uniqueId = "telvora_" + lineId + "_" + sensor.key;
        nlohmann::json config = {{"name", sensor.name},
                                 {"unique_id", uniqueId},
                                 {"object_id", uniqueId},
                                 {"state_topic", topics.*sensor.topic},
                                 {"availability_topic", topics.availability},
                                 {"payload_available", "online"},
                                 {"payload_not_available", "offline"},
                                 {"icon", sensor.icon},
                                 {"device", deviceOf(lineId, version)}};
        // Only the topics with a template carry JSON; the state topic's plain word could not be
        // read as attributes.
        if (sensor.valueTemplate) {
            config["value_template"] = sensor.valueTemplate;
            config["json_attributes_topic"] = topics.*sensor.topic;
        }
        configs.push_back({"homeassistant/sensor/telvora_" + lineId + "/" + sensor.key + "/config",
                           config.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
    }
    return configs;
}
