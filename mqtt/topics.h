#pragma once
// The topics of a line: telvora/<id>/event (every event, QoS 1, not
// retained), and retained: state, availability (online, or offline as the
// last will), call and notification (the last of each, for Home Assistant's
// sensors). The line id is MQTT_ID= or made from the device's name; it is
// one topic level and a Home Assistant object id, so only letters, digits,
// "_" and "-".
#include <string>

struct LineTopics {
    std::string event;
    std::string state;
    std::string availability;
    std::string lastCall;
    std::string lastNotification;
};

LineTopics topicsOfLine(const std::string& lineId);
/// The id of a line on the device: its path without /dev/, each character
/// an id may not hold made "_" (/dev/serial/by-id/usb-X: serial_by-id_usb-X).
std::string lineIdOfDevice(const std::string& device);
/// Empty when the text may be a line id, else why not.
std::string lineIdProblem(const std::string& id);
