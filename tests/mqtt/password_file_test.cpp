// The password file is refused unless it is a regular file of mode 0600
// that is no link; the checks hold for root too, who could read it anyway.
#include "mqtt/password_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mqtt/broker_settings.h"
#include "tests/support/test_directory.h"

namespace {

class PasswordFile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return directory.path() + "/" + name; }
    std::string writeSecret(const std::string& name, const std::string& content, mode_t mode) const {
        directory.writeFile(name, content);
        chmod(path(name).c_str(), mode);
        return path(name);
    }
    TestDirectory directory{"telvora-password"};
};

TEST_F(PasswordFile, TheFirstLineOfAPrivateFileIsThePassword) {
    EXPECT_EQ(readPasswordFile(writeSecret("a", "s3cret pass\n", 0600)).password, "s3cret pass");
    EXPECT_EQ(readPasswordFile(writeSecret("b", "crlf\r\nsecond line\n", 0600)).password, "crlf");
    EXPECT_EQ(readPasswordFile(writeSecret("c", "no line end", 0600)).password, "no line end");
}

TEST_F(PasswordFile, AnythingButAPrivateRegularFileIsRefused) {
    std::string secret = writeSecret("secret", "pw\n", 0600);
    ASSERT_EQ(symlink(secret.c_str(), path("link").c_str()), 0);
    ASSERT_EQ(mkdir(path("dir").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* why;
    };
    for (const Case& c :
         {Case{writeSecret("open", "pw\n", 0644), "has mode 0644, not 0600"},
          Case{writeSecret("group", "pw\n", 0640), "has mode 0640"},
          Case{writeSecret("exec", "pw\n", 0700), "has mode 0700"}, Case{path("link"), "is a symbolic link"},
          Case{path("dir"), "is a directory"}, Case{path("fifo"), "is no regular file"},
          Case{path("missing"), "cannot be opened"}, Case{writeSecret("empty", "\n", 0600), "holds no password"}}) {
        PasswordRead read = readPasswordFile(c.path);
        EXPECT_EQ(read.password, "") << c.path;
        EXPECT_NE(read.problem.find(c.why), std::string::npos) << c.path << ": " << read.problem;
    }
}

TEST_F(PasswordFile, TheBrokerWordsAreCheckedTogether) {
    std::string secret = writeSecret("secret", "pw\n", 0600);
    std::string open = writeSecret("open", "pw\n", 0644);
    struct Case {
        BrokerWords words;
        const char* why;  ///< empty: accepted
    };
    for (const Case& c :
         {Case{{"", "", "", secret}, ""}, Case{{"mqtt://ann@b", "kitchen_1", "", secret}, ""},
          Case{{"mqtts://b", "", "/etc/ca.pem", ""}, ""}, Case{{"", "kitchen", "", ""}, "need MQTT=URL"},
          Case{{"mqtt:/b", "", "", ""}, "MQTT=mqtt:/b: it must begin"},
          Case{{"mqtt://b", "a/b", "", ""}, "MQTT_ID=a/b: a line id holds only"},
          Case{{"mqtt://b", "", "/etc/ca.pem", ""}, "MQTT_CA= needs an mqtts://"},
          Case{{"mqtt://b", "", "", secret}, "names no user"},
          Case{{"mqtt://ann@b", "", "", open}, "(TELVORA_MQTT_PASSWORD_FILE) has mode 0644"}}) {
        BrokerSettingsRead read = readBrokerSettings(c.words);
        std::string shown = c.words.url + " " + c.words.lineId + " " + c.words.caFile;
        if (*c.why == 0) {
            EXPECT_EQ(read.problem, "") << shown;
            continue;
        }
        EXPECT_FALSE(read.settings) << shown;
        EXPECT_NE(read.problem.find(c.why), std::string::npos) << shown << ": " << read.problem;
    }
    EXPECT_EQ(readBrokerSettings({"mqtt://ann@b", "", "", secret}).settings->password, "pw");
    EXPECT_FALSE(readBrokerSettings({"", "", "", secret}).settings) << "no broker without MQTT=";
}

}  // namespace
