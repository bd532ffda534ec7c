// F1's About box names the run's broker and whether it is connected, below
// the hook; without MQTT= its row stays blank.
#include "app/loop/loop_entry.h"
#include "mqtt/broker_client.h"
#include "tests/screens/main_screen_fixture.h"
#include "tests/support/screen_text.h"

namespace {

std::string aboutRow(const std::string& label, const std::string& value) {
    std::string pad(19, ' ');
    return pad + "║ " + label + std::string(8 - label.size(), ' ') + value + std::string(30 - value.size(), ' ') +
           " ║" + pad;
}

const std::string blankRow = std::string(19, ' ') + "║" + std::string(40, ' ') + "║" + std::string(19, ' ');

}  // namespace

// Port 1 of 127.0.0.1 takes no connection, and the simulated wait never
// serves the client: it stays not connected.
TEST_F(MainScreenTest, TheAboutBoxNamesTheBrokerAndWhetherItIsConnected) {
    BrokerSettings settings;
    settings.url = *readBrokerUrl("mqtt://ann@127.0.0.1:1").url;
    BrokerClient broker(settings, "line", "1.13E", run.status);
    run.control.broker = &broker;
    showMainScreen();
    pressF(1);
    EXPECT_EQ(shownRow(14), aboutRow("MQTT:", "127.0.0.1:1 (not connected)")) << "no user shown";
    sim::programStop();
    run.control.broker = nullptr;
}

TEST_F(MainScreenTest, WithoutABrokerTheAboutBoxHasNoBrokerRow) {
    showMainScreen();
    pressF(1);
    EXPECT_EQ(shownRow(14), blankRow);
}
