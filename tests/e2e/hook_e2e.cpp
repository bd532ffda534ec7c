// The event hook of the real program: a script named by HOOK= appends what
// it was given to a file, and a call and its page run it twice, in order.
// The script's name holds a blank and shell syntax that would make a file if
// a shell ever read it. Hooks that will not end leave their pids in files, so the
// test can tell whether Telvora ended them, and whatever is left is killed
// when the test goes.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/telvora_e2e.h"

namespace e2e {
namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<pid_t> pidsIn(const fs::path& path) {
    std::vector<pid_t> pids;
    for (const std::string& line : linesOf(fileText(path))) pids.push_back(std::stoi(line));
    return pids;
}

// A zombie counts as gone: where pid 1 does not reap, an orphan that was
// killed stays one.
bool lives(pid_t pid) {
    if (kill(pid, 0) != 0) return false;
    std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
    size_t nameEnd = stat.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() || stat[nameEnd + 2] != 'Z';
}

bool allGoneWithin(const std::vector<pid_t>& pids, double seconds) {
    auto since = Clock::now();
    auto anyLives = [&] {
        for (pid_t pid : pids)
            if (lives(pid)) return true;
        return false;
    };
    while (anyLives() && secondsSince(since) < seconds) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !anyLives();
}

/// Waits until the file lists at least count pids.
bool pidsCome(const fs::path& path, size_t count) {
    auto since = Clock::now();
    while (linesOf(fileText(path)).size() < count && secondsSince(since) < stepSeconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return linesOf(fileText(path)).size() >= count;
}

class HookE2e : public TelvoraE2e {
protected:
    /// Writes an executable shell script.
    static void writeScript(const fs::path& path, const std::string& body) {
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ASSERT_EQ(chmod(path.c_str(), 0700), 0);
    }
    /// Telvora on the simulator with HOOK= naming the program, waiting for its first call.
    void startWithHook(const fs::path& hook, const std::vector<std::string>& environment = {}) {
        startSimulator();
        Launch launch;
        launch.args = {"FAST", "HOOK=" + hook.string()};
        launch.environment = environment;
        startTelvora(launch);
        ASSERT_TRUE(screenComes("call 1 waiting", panelShows(1, "    Waiting")));
    }
    /// A hook that never ends: it writes its pid to leaders(), starts a
    /// child that ignores SIGTERM and writes its pid to children(), and waits.
    fs::path writeStubbornHook() {
        fs::path script = beside("stubborn");
        writeScript(script, "echo $$ >> '" + leaders().string() + "'\n" +
                                "sh -c 'trap \"\" TERM; echo $$ >> \"$0\"; exec sleep 1000' '" + children().string() +
                                "' &\nwait\n");
        return script;
    }
    fs::path leaders() const { return beside("leaders.txt"); }
    fs::path children() const { return beside("children.txt"); }

    void TearDown() override {
        TelvoraE2e::TearDown();
        for (const fs::path& list : {leaders(), children()})
            for (pid_t pid : pidsIn(list))
                if (lives(pid)) kill(pid, SIGKILL);
    }
};

TEST_F(HookE2e, AHookScriptIsRunForTheCallAndForItsPageWithTheirFacts) {
    fs::path out = beside("events.txt");
    fs::path script = beside("on event;echo>injected");
    ASSERT_NO_FATAL_FAILURE(
        writeScript(script,
                    "if [ -t 0 ] || [ -t 1 ]; then tty=terminal; else tty=none; fi\n"
                    "printf '%s|%s|%s|%s|%s|%s|%s\\n' \"$TELVORA_EVENT\" \"$TELVORA_CALL\" \"$TELVORA_TIME\" "
                    "\"$TELVORA_RINGS\" \"$TELVORA_RESULT\" \"$TELVORA_NUMBER\" \"$tty\" >> '" +
                        out.string() + "'\n"));
    ASSERT_NO_FATAL_FAILURE(startWithHook(script));
    tellModem("ring 3");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       3        Call Sent Successfully")));
    std::string minute = minuteText();

    auto start = Clock::now();
    while (linesOf(fileText(out)).size() < 2 && secondsSince(start) < stepSeconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> lines = linesOf(fileText(out));
    ASSERT_EQ(lines.size(), 2u) << fileText(out);
    std::string callTime = lines[0].substr(7, 5);
    EXPECT_EQ(lines[0], "call|1|" + callTime + "|3|||none");
    EXPECT_EQ(lines[1], "notified|1|" + lines[1].substr(11, 5) + "|3|Call Sent Successfully|5551234|none");
    EXPECT_LE(callTime, minute);
    EXPECT_FALSE(fs::exists(beside("injected")) || fs::exists(home() / "injected")) << "no shell read the name";
    EXPECT_TRUE(shows(screen(), "Waiting")) << "no notice on the panel";
    EXPECT_FALSE(shows(screen(), "Hook")) << shown(screen());
}

// A hook that never ends is ended at its time limit, its group too after the
// leader has gone, and the line is watched meanwhile.
TEST_F(HookE2e, AHookThatHangsIsEndedWithItsChildThatIgnoresSigterm) {
    ASSERT_NO_FATAL_FAILURE(startWithHook(writeStubbornHook()));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the first call sent", panelShows(1, "       2        Call Sent Successfully")));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("a second call counted while the hook hangs",
                            panelShows(2, "       2        Call Sent Successfully")));
    ASSERT_TRUE(pidsCome(children(), 1)) << "the hook started its child";
    constexpr double limitAndGrace = 30 + 5;  // SIGTERM at 30 s, SIGKILL 5 s later
    EXPECT_TRUE(allGoneWithin(pidsIn(leaders()), limitAndGrace + stepSeconds)) << "the hook is ended at its limit";
    EXPECT_TRUE(allGoneWithin(pidsIn(children()), limitAndGrace + stepSeconds)) << "and its child with it";
    EXPECT_TRUE(screenShows("ran over"));
}

// F10 with hooks running: they are ended (the child that ignores SIGTERM
// too) before Telvora ends.
TEST_F(HookE2e, HooksStillRunningAreEndedWhenTelvoraEnds) {
    ASSERT_NO_FATAL_FAILURE(startWithHook(writeStubbornHook()));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    ASSERT_TRUE(pidsCome(children(), 2)) << "the call's run and the page's";
    std::vector<pid_t> pids = pidsIn(leaders());
    for (pid_t child : pidsIn(children())) pids.push_back(child);
    press("F10");
    EXPECT_EQ(telvoraEnds(), 0);
    // A SIGKILL sent is carried out at the process's next turn on the CPU.
    EXPECT_TRUE(allGoneWithin(pids, 5)) << "every hook process was ended";
}

// Telvora's own TELVORA_ variables (one for the lock directory, and planted
// ones) would pass for facts of the event. Each run lists what it sees in a
// file of its event's name, whole once it is there.
TEST_F(HookE2e, TheHookSeesOnlyTheEventsOwnTelvoraVariables) {
    fs::path script = beside("lists-variables");
    std::string list = "'" + beside("seen-").string() + "'\"$TELVORA_EVENT\"";
    ASSERT_NO_FATAL_FAILURE(
        writeScript(script, "env | grep '^TELVORA_' | sort > " + list + ".new && mv " + list + ".new " + list + "\n"));
    ASSERT_NO_FATAL_FAILURE(startWithHook(script, {"TELVORA_NUMBER=5550000", "TELVORA_RESULT=planted"}));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    auto start = Clock::now();
    while (!fs::exists(beside("seen-notified")) && secondsSince(start) < stepSeconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> call = linesOf(fileText(beside("seen-call")));
    std::vector<std::string> notified = linesOf(fileText(beside("seen-notified")));
    ASSERT_EQ(call.size(), 6u) << fileText(beside("seen-call"));
    ASSERT_EQ(notified.size(), 8u) << fileText(beside("seen-notified"));
    EXPECT_EQ(call, (std::vector<std::string>{"TELVORA_CALL=1", "TELVORA_CALLER_NAME=", "TELVORA_CALLER_NUMBER=",
                                              "TELVORA_EVENT=call", "TELVORA_RINGS=2", call[5]}));
    EXPECT_EQ(notified,
              (std::vector<std::string>{
                  "TELVORA_CALL=1", "TELVORA_CALLER_NAME=", "TELVORA_CALLER_NUMBER=", "TELVORA_EVENT=notified",
                  "TELVORA_NUMBER=5551234", "TELVORA_RESULT=Call Sent Successfully", "TELVORA_RINGS=2", notified[7]}));
    for (const std::string& time : {call[5], notified[7]}) EXPECT_EQ(time.substr(0, 13), "TELVORA_TIME=");
}

TEST_F(HookE2e, AHookThatIsNotThereIsNamedOnce) {
    ASSERT_NO_FATAL_FAILURE(startWithHook(beside("no-such-hook")));
    tellModem("ring 2");
    ASSERT_TRUE(screenComes("the call sent", panelShows(1, "       2        Call Sent Successfully")));
    Screen now = screen();
    int named = 0;
    for (const std::string& row : now) named += row.find("cannot be started") != std::string::npos;
    EXPECT_EQ(named, 1) << "two events, one notice:\n" << shown(now);
}

}  // namespace
}  // namespace e2e
