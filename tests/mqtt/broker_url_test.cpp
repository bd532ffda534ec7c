#include "mqtt/broker_url.h"

#include <gtest/gtest.h>

TEST(BrokerUrl, ReadsEachFormOfTheUrl) {
    struct Case {
        const char* text;
        bool tls;
        const char* user;
        const char* host;
        int port;
    };
    // clang-format off
    for (const Case& c : {
             Case{"mqtt://broker.lan",              false, "",     "broker.lan", 1883},
             Case{"mqtt://10.0.0.2:1884",           false, "",     "10.0.0.2",   1884},
             Case{"MQTT://ann@Broker-1.example.org", false, "ann", "Broker-1.example.org", 1883},
             Case{"mqtts://ann@broker:8884",        true,  "ann",  "broker",     8884},
             Case{"mqtts://broker",                 true,  "",     "broker",     8883},
             Case{"mqtt://[::1]:1885",              false, "",     "::1",        1885},
             Case{"mqtt://[fe80::1]",               false, "",     "fe80::1",    1883},
             Case{"mqtt://a@b@host",                false, "a@b",  "host",       1883},
             Case{"mqtt://h:65535",                 false, "",     "h",          65535},
         }) {
        // clang-format on
        BrokerUrlRead read = readBrokerUrl(c.text);
        ASSERT_TRUE(read.url) << c.text << ": " << read.problem;
        EXPECT_EQ(read.url->tls, c.tls) << c.text;
        EXPECT_EQ(read.url->user, c.user) << c.text;
        EXPECT_EQ(read.url->host, c.host) << c.text;
        EXPECT_EQ(read.url->port, c.port) << c.text;
    }
}

TEST(BrokerUrl, RefusesABadUrlAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    for (const Case& c :
         {Case{"", "mqtt://"}, Case{"broker:1883", "mqtt://"}, Case{"http://broker", "mqtt://"},
          Case{"mqtt://", "host is missing"}, Case{"mqtt://:1883", "host is missing"},
          Case{"mqtt://broker:", "port is empty"}, Case{"mqtt://broker:0", "1 to 65535"},
          Case{"mqtt://broker:65536", "1 to 65535"}, Case{"mqtt://broker:12ab", "1 to 65535"},
          Case{"mqtt://broker:-1", "1 to 65535"}, Case{"mqtt://broker/telvora", "nothing may follow"},
          Case{"mqtt://ann:secret@broker", "no password in the URL"}, Case{"mqtt://@broker", "user before @ is empty"},
          Case{"mqtt://an n@broker", "blank"}, Case{"mqtt://bro ker", "no host name"},
          Case{"mqtt://-broker", "no host name"}, Case{"mqtt://[::1", "closing ]"},
          Case{"mqtt://[zz]:1", "no IPv6 address"}, Case{"mqtt://[::1]x", "only a port"}}) {
        BrokerUrlRead read = readBrokerUrl(c.text);
        EXPECT_FALSE(read.url) << c.text;
        EXPECT_NE(read.problem.find(c.why), std::string::npos) << c.text << ": " << read.problem;
    }
}

TEST(BrokerUrl, TheBrokersNameHasNoUser) {
    EXPECT_EQ(brokerName(*readBrokerUrl("mqtt://ann@broker:1884").url), "broker:1884");
    EXPECT_EQ(brokerName(*readBrokerUrl("mqtts://[::1]").url), "[::1]:8883");
}
