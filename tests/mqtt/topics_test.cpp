#include "mqtt/topics.h"

#include <gtest/gtest.h>

TEST(LineTopics, TheLineIdComesFromTheDeviceAsOneTopicLevel) {
    struct Case {
        const char* device;
        const char* id;
    };
    for (const Case& c : {Case{"/dev/ttyS1", "ttyS1"}, Case{"/dev/ttyACM0", "ttyACM0"},
                          Case{"/dev/serial/by-id/usb-Modem_1.0-if00", "serial_by-id_usb-Modem_1_0-if00"},
                          Case{"/tmp/e2e-x/modem", "tmp_e2e-x_modem"}, Case{"/dev/+#", "__"}, Case{"", "line"}}) {
        EXPECT_EQ(lineIdOfDevice(c.device), c.id) << c.device;
        EXPECT_EQ(lineIdProblem(lineIdOfDevice(c.device)), "") << c.device;
    }
    EXPECT_EQ(lineIdOfDevice("/dev/" + std::string(100, 'x')).size(), 64u);
}

TEST(LineTopics, AGivenLineIdMustBeOneTopicLevel) {
    for (const char* id : {"kitchen", "Line_2", "a-b"}) EXPECT_EQ(lineIdProblem(id), "") << id;
    for (const char* id : {"", "a/b", "a+", "#", "a b", "ä"}) EXPECT_NE(lineIdProblem(id), "") << id;
    EXPECT_NE(lineIdProblem(std::string(65, 'a')), "");
}

TEST(LineTopics, EachTopicIsTheLines) {
    LineTopics topics = topicsOfLine("kitchen");
    EXPECT_EQ(topics.event, "telvora/kitchen/event");
    EXPECT_EQ(topics.state, "telvora/kitchen/state");
    EXPECT_EQ(topics.availability, "telvora/kitchen/availability");
}
