// telvora-modem-sim: a Hayes modem on a pseudo-terminal for Telvora to talk
// to, or, given a command, a client that tells a running simulator what to do.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/command_words.h"
#include "tools/control_channel.h"
#include "tools/sim_options.h"
#include "tools/sim_server.h"

namespace {

int runClient(const SimOptions& options) {
    std::string answer = sendControlCommand(options.controlPath, joinCommandWords(options.clientCommand));
    std::fputs(answer.c_str(), stdout);
    return answer.rfind("error", 0) == 0 || answer.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        SimOptions options = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(simUsage().c_str(), stdout);
            return 0;
        }
        return options.clientCommand.empty() ? serveModem(options) : runClient(options);
    } catch (const OptionError& error) {
        std::fprintf(stderr, "telvora-modem-sim: %s\n\n%s", error.what(), simUsage().c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "telvora-modem-sim: %s\n", error.what());
        return 1;
    }
}
