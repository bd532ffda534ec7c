#include "mqtt/discovery.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

namespace {

std::map<std::string, nlohmann::json> configsByTopic(const std::string& lineId) {
    std::map<std::string, nlohmann::json> configs;
    for (const RetainedMessage& message : discoveryConfigs(lineId, topicsOfLine(lineId), "1.13E"))
        configs[message.topic] = nlohmann::json::parse(message.payload);
    return configs;
}

}  // namespace

// A line is one device with a sensor for its state, the last call's time,
// rings and caller, and the last notification, each read from its topic.
TEST(Discovery, ALineIsADeviceWithItsSensors) {
    std::map<std::string, nlohmann::json> configs = configsByTopic("kitchen");
    struct Case {
        const char* key;
        const char* stateTopic;
        const char* templatePart;  ///< empty: the payload itself
    };
    for (const Case& c :
         {Case{"state", "telvora/kitchen/state", ""}, Case{"last_call", "telvora/kitchen/call", "value_json.time"},
          Case{"last_rings", "telvora/kitchen/call", "value_json.rings"},
          Case{"last_caller", "telvora/kitchen/call", "value_json.caller.number"},
          Case{"notification", "telvora/kitchen/notification", "value_json.result"}}) {
        std::string topic = std::string("homeassistant/sensor/telvora_kitchen/") + c.key + "/config";
        ASSERT_TRUE(configs.count(topic)) << topic;
        const nlohmann::json& config = configs[topic];
        EXPECT_EQ(config["state_topic"], c.stateTopic) << topic;
        EXPECT_EQ(config["unique_id"], std::string("telvora_kitchen_") + c.key);
        EXPECT_EQ(config["availability_topic"], "telvora/kitchen/availability");
        EXPECT_EQ(config["payload_not_available"], "offline");
        EXPECT_EQ(config["device"]["identifiers"], nlohmann::json::array({"telvora_kitchen"}));
        EXPECT_EQ(config["device"]["sw_version"], "1.13E");
        if (*c.templatePart == 0)
            EXPECT_FALSE(config.contains("value_template")) << topic;
        else
            EXPECT_NE(config["value_template"].get<std::string>().find(c.templatePart), std::string::npos) << topic;
    }
    EXPECT_EQ(configs.size(), 5u);
}

TEST(Discovery, TwoLinesAreTwoDevicesWithNothingShared) {
    std::map<std::string, nlohmann::json> one = configsByTopic("line1");
    std::map<std::string, nlohmann::json> two = configsByTopic("line2");
    for (const auto& [topic, config] : one) {
        EXPECT_FALSE(two.count(topic)) << topic;
        for (const auto& [otherTopic, other] : two) {
            EXPECT_NE(config["unique_id"], other["unique_id"]);
            EXPECT_NE(config["device"]["identifiers"], other["device"]["identifiers"]);
        }
    }
}
