// The real program on a real AT-command interpreter: two iaxmodem soft modems
// on pseudo-terminals call each other over 127.0.0.1. The test dials
// telvora's modem from the other one, telvora counts the call and pages the
// other modem back, and the other modem hears the digits. iaxmodem refuses
// the usual dial form, a dial while a dial holds the line and the "/"
// pause, so this is also the fallback to the plain form, in either way of
// sending the codes and with a private code that holds a "/".
//
// iaxmodem wants root (it makes and hands over its pseudo-terminal); without
// it, or without root, the test is skipped and says why.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

constexpr double iaxmodemEndSeconds = 5;

std::string iaxmodemProgram() {
    for (const char* dir : {"/usr/bin", "/usr/sbin", "/usr/local/bin", "/usr/local/sbin"}) {
        fs::path program = fs::path(dir) / "iaxmodem";
        if (access(program.c_str(), X_OK) == 0) return program.string();
    }
    return "";
}

// A UDP port on 127.0.0.1 that nothing holds now.
int freeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One iaxmodem: its configuration, its device link and its log, in the
// test's directory; ended when it goes.
struct SoftModem {
    fs::path config, device, log;
    pid_t pid = -1;
    SoftModem() = default;
    SoftModem(const SoftModem&) = delete;
    SoftModem& operator=(const SoftModem&) = delete;
    ~SoftModem() { endChild(pid, iaxmodemEndSeconds); }

    void start(const fs::path& dir, const std::string& name, int port, int peerPort, const std::string& number) {
        config = dir / ("iax-" + name + ".cfg");
        device = dir / ("iax-" + name);
        log = dir / ("iax-" + name + ".log");
        std::ofstream(config) << "device " << device.string() << "\nowner root:root\nmode 660\nport " << port
                              << "\nrefresh 0\nserver 127.0.0.1:" << peerPort << "\npeername " << name
                              << "\nsecret telvora\ncidname " << name << "\ncidnumber " << number
                              << "\ncodec slinear\ndspdebug\n";
        // It reads /etc/iaxmodem/<name>; the way up from there names our file.
        // stdbuf: its log comes line by line, as it happens.
        pid = startProgram({"stdbuf", "-oL", iaxmodemProgram(), "../.." + config.string()}, log.string());
    }
    /// The digits the far end sent, in order (the log gives them as the code minus '0').
    std::string receivedDigits() const {
        std::string digits;
        std::istringstream lines(fileText(log));
        const std::string mark = "Received DTMF '";
        for (std::string line; std::getline(lines, line);) {
            size_t at = line.find(mark);
            if (at == std::string::npos) continue;
            digits += static_cast<char>('0' + std::stoi(line.substr(at + mark.size())));
        }
        return digits;
    }
};

// The other modem's pseudo-terminal, raw, as the test types on it.
struct Terminal {
    int fd = -1;
    Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() {
        if (fd >= 0) close(fd);
    }
    bool open(const fs::path& device) {
        fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        termios raw{};
        if (tcgetattr(fd, &raw) != 0) return false;
        cfmakeraw(&raw);
        return tcsetattr(fd, TCSANOW, &raw) == 0;
    }
    /// Sends a command line and collects what comes back for a while.
    std::string command(const std::string& line, double seconds = 1) {
        std::string text = line + "\r";
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "(not written)";
        return readFor(seconds);
    }
    std::string readFor(double seconds) {
        std::string got;
        auto start = Clock::now();
        while (secondsSince(start) < seconds) {
            char buffer[256];
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return got;
    }
};

bool waitFor(const std::function<bool()>& condition, double seconds) {
    auto start = Clock::now();
    while (!condition()) {
        if (secondsSince(start) > seconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

// Field n (from 0) of the call log's first line, without its blanks.
std::string logField(const std::string& log, size_t n) {
    std::string line = log.substr(0, log.find("\r\n"));
    std::istringstream fields(line);
    std::string field;
    for (size_t i = 0; i <= n && std::getline(fields, field, '\t');) ++i;
    field.erase(0, field.find_first_not_of(' '));
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

struct PageForm {
    const char* name;
    int sendCodesWhen;
    std::string privateCode;  ///< as typed
    std::string codeDigits;   ///< what the pager hears of it
    bool callerId = false;    ///< caller ID on, its digits paged: iaxmodem reports its cidnumber and cidname
};

void PrintTo(const PageForm& form, std::ostream* out) { *out << form.name; }

class SoftModemPage : public TelvoraE2e, public ::testing::WithParamInterface<PageForm> {};

TEST_P(SoftModemPage, ACallOnASoftModemIsCountedAndPagedBackWithItsDigits) {
    const PageForm& form = GetParam();
    if (iaxmodemProgram().empty()) GTEST_SKIP() << "iaxmodem is not installed (Debian package iaxmodem)";
    if (geteuid() != 0) GTEST_SKIP() << "needs root: iaxmodem must run as root";
    if (!fs::is_directory("/etc/iaxmodem")) GTEST_SKIP() << "/etc/iaxmodem, where iaxmodem looks, is missing";

    int telvoraPort = freeUdpPort(), otherPort = freeUdpPort();
    ASSERT_GT(telvoraPort, 0);
    ASSERT_GT(otherPort, 0);
    ASSERT_NE(telvoraPort, otherPort);
    SoftModem telvoraModem, otherModem;
    telvoraModem.start(work.path, "telvora", telvoraPort, otherPort, "1001");
    otherModem.start(work.path, "other", otherPort, telvoraPort, "1002");
    ASSERT_TRUE(waitFor([&] { return fs::exists(telvoraModem.device) && fs::exists(otherModem.device); }, stepSeconds))
        << fileText(telvoraModem.log) << fileText(otherModem.log);

    // The soft modem's settings: no S11 (it would drop the rest of the line),
    // class 1 (in class 0 a dial it has connected never answers again), no
    // pick-up rule, and 8 s before dialling (it reports NO DIALTONE when
    // the far modem has hung up only a moment before). The private code is
    // sent; the codes follow after silence or seconds after dialling, with
    // mark-time tones, which iaxmodem refuses too.
    std::vector<std::string> settings = shortWaitSettings();
    settings[1] = R"("08","0","5","30")";
    settings[2] = "2,2,2,1";
    settings[3] = R"("3",3,"7",")" + form.privateCode + "\"";
    settings[5] = "0,0,1,0,0";
    settings[6] = R"(2,"COM2:","X2","","+FCLASS=1")";
    settings[7] = "2,40,3,6,2";
    settings[9] = "6,2,1," + std::to_string(form.sendCodesWhen) + ",0";
    if (form.callerId) settings.push_back("2,2");
    writeHomeFile("QX_STNGS.dat", crlfLines(settings));
    std::string numbers = phoneNumbers(true);
    numbers.replace(numbers.find("5551234"), 7, "1002");
    writeHomeFile("QX_NMBRS.DAT", numbers);

    Launch launch;
    launch.args = {"FAST", "DEBUG"};
    launch.device = telvoraModem.device.string();
    startTelvora(launch);
    ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    auto telvoraReady = Clock::now();

    Terminal other;
    ASSERT_TRUE(other.open(otherModem.device)) << otherModem.device;
    other.command("ATZ");
    EXPECT_NE(other.command("ATV0E0").find('0'), std::string::npos);
    // A modem that hung up (telvora's ATZ) takes no call for a few seconds.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, 8 - secondsSince(telvoraReady))));

    other.command("ATDT1001", 0.5);
    ASSERT_TRUE(screenComes("call 1 checking", panelShows(1, "    Checking"))) << fileText(otherModem.log);
    other.readFor(6);  // another ring or so
    other.command("ATH0", 2);
    EXPECT_NE(other.command("ATS0=1").find('0'), std::string::npos) << "the other modem answers the page";

    ASSERT_TRUE(waitFor([&] { return otherModem.receivedDigits().find('#') != std::string::npos; }, 150))
        << "no page came; the other modem's digits: " << otherModem.receivedDigits() << "\n"
        << shown(screen()) << "\ntelvora's modem:\n"
        << fileText(telvoraModem.log) << "\nthe other modem:\n"
        << fileText(otherModem.log);
    std::string caller = form.callerId ? "     1002 other" : "";
    ASSERT_TRUE(screenShows("Call Sent Successfully" + caller, 120));
    EXPECT_TRUE(screenShows("Modem refused the dial form: using commas and ATH0", 1));

    std::string log = readHomeFile("QX_LOG.DAT");
    std::string time = logField(log, 2), rings = logField(log, 3);
    ASSERT_EQ(time.size(), 5u) << log;
    EXPECT_GE(std::stoi(rings), 1) << log;
    if (form.callerId) {
        EXPECT_EQ(logField(log, 4), "1002") << log;
        EXPECT_EQ(logField(log, 5), "other") << log;
    }
    EXPECT_EQ(otherModem.receivedDigits(), form.codeDigits + "1*" + time.substr(0, 2) + time.substr(3, 2) + "*" +
                                               rings + (form.callerId ? "*1002" : "") + "#")
        << "the private code, call 1, its time, its rings and the caller's digits, as touch tones after the "
           "answer; the log:\n"
        << log;
}

INSTANTIATE_TEST_SUITE_P(E2e, SoftModemPage,
                         ::testing::Values(PageForm{"AfterSilence", 3, "12/34", "1234"},
                                           PageForm{"SecondsAfterDialing", 4, "56/78", "5678"},
                                           PageForm{"WithCallerId", 3, "12/34", "1234", true}),
                         [](const auto& page) { return std::string(page.param.name); });

}  // namespace
}  // namespace e2e
