#pragma once
// What the command line and the environment say of the broker: MQTT=URL,
// MQTT_ID=line id, MQTT_CA=FILE and TELVORA_MQTT_PASSWORD_FILE. They are
// checked before anything starts, so a mistake is refused with a clear
// message instead of a line that publishes nowhere.
#include <optional>
#include <string>

#include "mqtt/broker_url.h"

struct BrokerSettings {
    BrokerUrl url;
    std::string lineId;  ///< MQTT_ID=, or empty: from the device
    std::string caFile;
    std::string password;
};

/// The words' values as given (empty when not given) and the password file's name.
struct BrokerWords {
    std::string url;
    std::string lineId;
    std::string caFile;
    std::string passwordFile;  ///< TELVORA_MQTT_PASSWORD_FILE, or empty
};

struct BrokerSettingsRead {
    std::optional<BrokerSettings> settings;  ///< nothing without MQTT=, or when refused
    std::string problem;                     ///< the refusal, for standard error
};

BrokerSettingsRead readBrokerSettings(const BrokerWords& words);
