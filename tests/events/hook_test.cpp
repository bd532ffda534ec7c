// The event hook on the simulated platform: which runs an event gives, with
// what environment, and how runs that take too long, cannot start or come
// too fast are handled while the loop goes on watching.
#include "events/hook.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/status_text.h"
#include "platform/process.h"
#include "platform/sim/sim_control.h"
#include "platform/wait.h"
#include "tests/support/monitoring.h"
#include "tests/support/shown_status.h"

namespace {

using Env = std::vector<std::string>;
using End = sim::ProcessRun::End;

// The path mixes upper and lower case, so a program that folded the case of its arguments would
// fail the comparison in the first test.
const std::string hookPath = "/opt/Hooks/On-Event";
const std::string withHook = "FAST HOOK=" + hookPath;

std::vector<Env> environments() {
    std::vector<Env> result;
    for (const sim::ProcessRun& run : sim::processRuns()) result.push_back(run.environment);
    return result;
}

// Takes the first entry of each environment, where TELVORA_EVENT stands; a run without entries
// gives an empty text, as front on an empty vector is undefined.
std::vector<std::string> eventsSeen() {
    std::vector<std::string> result;
    for (const Env& env : environments()) result.push_back(env.empty() ? "" : env.front());
    return result;
}

int panelLinesWith(const std::string& text) {
    int count = 0;
    for (const std::string& line : shownStatus().lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace

TEST(Hook, ACallAndItsPageGiveTwoRunsInOrderWithTheirFacts) {
    Monitoring m(true, withHook);
    ASSERT_TRUE(m.handleCall(3));
    std::vector<sim::ProcessRun> runs = sim::processRuns();
    ASSERT_EQ(runs.size(), 2u);
    for (const sim::ProcessRun& run : runs) EXPECT_EQ(run.program, hookPath) << "the path as given, case kept";
    // The whole environment is compared, so an extra, missing or reordered entry fails. Later
    // tests rely on this order when they pick entries by index: 2 is the call, 3 the rings, 4 and
    // 5 the caller.
    EXPECT_EQ(runs[0].environment, (Env{"TELVORA_EVENT=call", "TELVORA_TIME=09:00", "TELVORA_CALL=1", "TELVORA_RINGS=3",
                                        "TELVORA_CALLER_NUMBER=", "TELVORA_CALLER_NAME="}));
    EXPECT_EQ(runs[1].environment, (Env{"TELVORA_EVENT=notified", "TELVORA_TIME=09:02", "TELVORA_CALL=1",
                                        "TELVORA_RINGS=3", "TELVORA_CALLER_NUMBER=", "TELVORA_CALLER_NAME=",
                                        "TELVORA_RESULT=Call Sent Successfully", "TELVORA_NUMBER=5551234"}));
    EXPECT_LT(runs[0].startedAt, m.modem.dialMoments().at(0)) << "the call's run starts before the dial";
    EXPECT_GT(runs[1].startedAt, m.modem.dialMoments().at(0));
}

TEST(Hook, TwoCallsJoinedInOnePageTellTheirRingsTogether) {
    Monitoring m(true, withHook);
    m.modem.ring(3, 5);
    m.modem.ring(2, 5, 18 + 60);
    ASSERT_TRUE(m.run.runUntil([] { return sim::processRuns().size() >= 3; }, 400));
    ASSERT_TRUE(m.waitsForCall());
    EXPECT_EQ(eventsSeen(),
              (std::vector<std::string>{"TELVORA_EVENT=call", "TELVORA_EVENT=call", "TELVORA_EVENT=notified"}));
    EXPECT_EQ(environments()[1][2], "TELVORA_CALL=2");
    EXPECT_EQ(environments()[1][3], "TELVORA_RINGS=2");
    // The page carries the number of the latest call and the rings of both: 3 + 2 = 5.
    EXPECT_EQ(environments()[2][2], "TELVORA_CALL=2");
    EXPECT_EQ(environments()[2][3], "TELVORA_RINGS=5");
}

// Who called goes with every event of the call, as the modem reported it
// once cleaned: a quote stays one character of the value, a control byte is gone.
TEST(Hook, TheCallersNumberAndNameGoWithTheCallAndItsPage) {
    Monitoring m(true, withHook, [] { config.callerIdOn = true; });
    m.modem.ring(3, 5);
    sim::modemSends("\r\nNMBR = 5559876\r\nNAME = O'BRIEN \"JR\"\x07\r\n\r\n", 1);
    ASSERT_TRUE(m.run.runUntil([] { return environments().size() == 2; }, 300));
    for (const Env& env : environments()) {
        SCOPED_TRACE(env.front());
        EXPECT_EQ(env[4], "TELVORA_CALLER_NUMBER=5559876");
        EXPECT_EQ(env[5], "TELVORA_CALLER_NAME=O'BRIEN \"JR\"");
    }
}

TEST(Hook, AGivenUpPageSaysWhyAndWhichNumber) {
    Monitoring m(true, withHook, [] { selectNumber(1, "5557788"); });
    // Four answers cover the first dial and three retries, which gives the 3 in the result text
    // below.
    m.modem.nextDialsAnswer({"7", "7", "7", "7"});
    ASSERT_TRUE(m.handleCall(2, 900));
    ASSERT_EQ(sim::processRuns().size(), 2u) << "no event for the attempts that are retried";
    // The time is taken from the run itself, so any value passes; the other entries have to match
    // exactly.
    EXPECT_EQ(environments()[1], (Env{"TELVORA_EVENT=gave-up", environments()[1][1], "TELVORA_CALL=1",
                                      "TELVORA_RINGS=2", "TELVORA_CALLER_NUMBER=", "TELVORA_CALLER_NAME=",
                                      "TELVORA_RESULT=Giving Up after 3 retries", "TELVORA_NUMBER=5557788"}));
}

TEST(Hook, AReminderSentTellsNoCall) {
    Monitoring m(true, withHook, [] {
        sim::setWallClock(2026, 12, 22, 13, 59, 10);
        reminders.reminderOn[2] = 2;
        reminders.reminderTime[2] = " 2:00 PM";
        reminders.reminderMessage[2] = "55           ";
    });
    ASSERT_TRUE(m.run.runUntil([] { return !sim::processRuns().empty(); }, 200));
    // A reminder belongs to no call, so the call, ring and caller entries are absent rather than
    // empty, and the result follows the time directly. The reminder's 2:00 PM is told as 14:00.
    EXPECT_EQ(environments()[0], (Env{"TELVORA_EVENT=reminder", "TELVORA_TIME=14:00",
                                      "TELVORA_RESULT=Call Sent Successfully", "TELVORA_NUMBER=5551234"}));
}

TEST(Hook, TheModemOffLineAndBackAreTwoEvents) {
    Monitoring m(true, withHook);
    m.modem.ring(1);
    sim::modemSends("0\r", 2);  // an OK while rings are counted: the modem is not where it should be
    ASSERT_TRUE(m.run.runUntil([] { return panelLinesWith("Modem off line") > 0; }, 5));
    ASSERT_TRUE(m.waitsForCall(300));
    EXPECT_EQ(eventsSeen(), (std::vector<std::string>{"TELVORA_EVENT=off-line", "TELVORA_EVENT=on-line",
                                                      "TELVORA_EVENT=call", "TELVORA_EVENT=notified"}))
        << "the cut call is counted and paged once the modem answers again";
    EXPECT_EQ(environments()[0].size(), 2u) << "only the event and the time";
}

TEST(Hook, ARunPastItsTimeIsEndedWhileTheNextCallIsCounted) {
    struct Case {
        bool stopsOnTerm;
        End end;
        // Seconds from the start of the run to its end: the limit alone when SIGTERM is enough,
        // the limit plus processKillGrace when SIGKILL has to follow.
        double endsAfter;
    };
    for (const Case& c :
         {Case{true, End::terminated, hookTimeLimit}, Case{false, End::killed, hookTimeLimit + processKillGrace}}) {
        SCOPED_TRACE(c.stopsOnTerm ? "stops on SIGTERM" : "only SIGKILL ends it");
        // The -1 makes a run go on until it is ended; the setting holds for the second call's run
        // too.
        Monitoring m(true, withHook, [&c] { sim::setProcessBehaviour({-1, c.stopsOnTerm, ""}); });
        m.modem.ring(2, 5);
        ASSERT_TRUE(m.run.runUntil([] { return !sim::processRuns().empty(); }, 30));
        double started = sim::processRuns()[0].startedAt;
        m.modem.ring(2, 5, 10);  // another call while the run hangs
        ASSERT_TRUE(m.run.runUntil([] { return sim::processRuns().size() >= 2; }, 60));
        EXPECT_EQ(environments()[1][2], "TELVORA_CALL=2") << "the second call was counted";
        // Runs on to 60 s after the first start, however long the steps above took, which lies
        // past the 30 s limit and the grace.
        m.run.runFor(started + 60 - sim::elapsed());
        sim::ProcessRun first = sim::processRuns()[0];
        EXPECT_EQ(first.end, c.end);
        // SIGTERM comes at the limit in both cases; only the end differs. The clock is simulated,
        // so the moments are compared without a margin.
        EXPECT_DOUBLE_EQ(first.terminatedAt, started + hookTimeLimit);
        EXPECT_DOUBLE_EQ(first.endedAt, started + c.endsAfter);
        EXPECT_EQ(panelLinesWith("Hook " + hookPath + " ran over 30 s and was ended"), 1)
            << "both runs went over; one notice";
        ASSERT_TRUE(m.waitsForCall());
        // Both calls go out in one page, so the hanging runs have neither blocked nor doubled the
        // dial.
        EXPECT_EQ(m.modem.dials().size(), 1u);
    }
}

// F10 or a SIGTERM while a run hangs: the run is ended before the program
// ends, with SIGKILL 2 s after SIGTERM when it will not stop.
TEST(Hook, RunsStillGoingAreEndedAsTheProgramEnds) {
    struct Case {
        bool byF10;
        bool stopsOnTerm;
        End end;
    };
    // F10 is tried with both kinds of run, SIGTERM only with one that will not stop, the case that
    // needs the whole wait.
    for (const Case& c :
         {Case{true, true, End::terminated}, Case{true, false, End::killed}, Case{false, false, End::killed}}) {
        SCOPED_TRACE(std::string(c.byF10 ? "F10" : "SIGTERM") +
                     (c.stopsOnTerm ? ", stops on SIGTERM" : ", only SIGKILL ends it"));
        Monitoring m(true, withHook, [&c] { sim::setProcessBehaviour({-1, c.stopsOnTerm, ""}); });
        m.modem.ring(2, 5);
        ASSERT_TRUE(m.run.runUntil([] { return !sim::processRuns().empty(); }, 30));
        double endAt = sim::elapsed();
        if (c.byF10)
            m.run.pressF(10);
        else
            sim::requestTermination();
        m.run.runFor(1);
        ASSERT_TRUE(m.run.finished());
        sim::ProcessRun run = sim::processRuns().at(0);
        EXPECT_EQ(run.end, c.end);
        EXPECT_DOUBLE_EQ(run.terminatedAt, endAt);
        EXPECT_DOUBLE_EQ(run.endedAt, endAt + (c.stopsOnTerm ? 0 : hookEndGrace));
    }
}

TEST(Hook, AHookThatCannotStartIsNamedOnce) {
    Monitoring m(true, "FAST HOOK=/no/such/hook", [] {
        sim::setProcessBehaviour({0, true, "No such file or directory"});
    });
    ASSERT_TRUE(m.handleCall(2));
    ASSERT_TRUE(m.handleCall(2));
    // Two calls with a call and a notified event each make 4 tries; a failed start is recorded as
    // a run and does not switch the hook off.
    EXPECT_EQ(sim::processRuns().size(), 4u) << "each event tried";
    EXPECT_EQ(panelLinesWith("Hook /no/such/hook cannot be started: No such file or directory"), 1);
    EXPECT_EQ(panelLinesWith("Hook"), 1);
}

TEST(Hook, WithoutAHookNothingIsStarted) {
    Monitoring m;
    ASSERT_TRUE(m.handleCall(2));
    EXPECT_TRUE(sim::processRuns().empty());
}

// The runner alone: 4 run, 16 wait, and two more push out the two oldest.
TEST(Hook, AFullQueueDropsTheOldestWithOneNotice) {
    sim::reset();
    initialiseDefaults();
    HookState hook;
    hookSetProgram(hook, shownStatus(), hookPath);
    sim::setProcessBehaviour({-1, true, ""});
    // 4 + 16 + 2 = 22 calls, announced with no wait between them: 1 to 4 start, 5 to 20 fill the
    // queue, 21 pushes out 5 and 22 pushes out 6.
    for (int call = 1; call <= hookMaxRunning + static_cast<int>(hookQueueLength) + 2; ++call)
        announce(hook, shownStatus(), Event{EventKind::call, call, "09:00", 1});
    ASSERT_EQ(sim::processRuns().size(), 4u);
    EXPECT_EQ(panelLinesWith("Hook busy: the oldest waiting event was dropped"), 1);
    // No Monitoring drives the program here; waitUntil is what lets the limit pass, ends the first
    // four runs and starts the next.
    waitUntil(deadlineAfter(hookTimeLimit + 1));
    std::vector<Env> env = environments();
    ASSERT_EQ(env.size(), 8u) << "the first four ended at their limit, four more started";
    // After the drops the queue begins with call 7, so run index 4 is call 7 and index 7 is call
    // 10.
    for (int k = 4; k < 8; ++k)
        EXPECT_EQ(env[k][2], "TELVORA_CALL=" + std::to_string(k + 3)) << "calls 5 and 6 dropped";
    // Each wait of one limit ends four runs and starts four more, from 8 to 12, 16 and 20, so
    // three waves are enough; the cap of 8 keeps a stuck queue from looping forever.
    for (int wave = 0; wave < 8 && sim::processRuns().size() < 20u; ++wave) waitUntil(deadlineAfter(hookTimeLimit));
    ASSERT_EQ(sim::processRuns().size(), 20u);
    EXPECT_EQ(environments().back()[2], "TELVORA_CALL=22");
    EXPECT_EQ(panelLinesWith("dropped"), 1);
    // The last four are still within their limit here, so they are ended before the HookState they
    // belong to goes.
    hookEndRuns(hook);
}
