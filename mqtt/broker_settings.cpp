/*
 * Checks the broker words against one another and stops at the first mistake. The result holds
 * settings, or a problem, or neither when MQTT= is not given, which means running without a
 * broker.
 */
#include "mqtt/broker_settings.h"

#include "mqtt/password_file.h"
#include "mqtt/topics.h"

namespace {

BrokerSettingsRead refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

BrokerSettingsRead readBrokerSettings(const BrokerWords& words) {
    if (words.url.empty()) {
        if (!words.lineId.empty() || !words.caFile.empty()) return refused("MQTT_ID= and MQTT_CA= need MQTT=URL");
        return {};
    }
    BrokerUrlRead read = readBrokerUrl(words.url);
    if (!read.url) return refused("MQTT=" + words.url + ": " + read.problem);
    BrokerSettings settings{*read.url, words.lineId, words.caFile, ""};
    if (!words.lineId.empty())
        if (std::string problem = lineIdProblem(words.lineId); !problem.empty())
            return refused("MQTT_ID=" + words.lineId + ": " + problem);
    if (!words.caFile.empty() && !settings.url.tls) return refused("MQTT_CA= needs an mqtts:// broker");
    // A user without a password file is accepted, and the password stays empty.
    if (words.passwordFile.empty()) return {settings, ""};
    // The link sends a password only along with a user, so a file without one would silently have
    // no effect.
    if (settings.url.user.empty())
        return refused("TELVORA_MQTT_PASSWORD_FILE is set, but the URL names no user (mqtt://user@host)");
    PasswordRead password = readPasswordFile(words.passwordFile);
    if (!password.problem.empty())
        return refused("the password file " + words.passwordFile + " (TELVORA_MQTT_PASSWORD_FILE) " + password.problem);
    settings.password = password.password;
    return {settings, ""};
}
