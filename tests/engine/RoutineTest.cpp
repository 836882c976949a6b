#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    Routine WaitGame(float s) {
        co_await Seconds(s);
        log.push_back("game");
    }
    Routine WaitReal(float s) {
        co_await RealSeconds(s);
        log.push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            std::string entry = "f";
            entry += std::to_string(i);
            log.push_back(entry);
            co_await NextFrame();
        }
    }
    Routine Child() {
        log.push_back("child-start");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    Routine UntilFlag(bool* flag) {
        co_await Until([flag] { return *flag; });
        log.push_back("until");
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        log.push_back("eof");
    }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("r")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, SecondsStandStillAtTimeScaleZeroButRealSecondsDoNot) {
    auto* r = MakeRunner();
    r->StartRoutine(r->WaitGame(0.5f));
    r->StartRoutine(r->WaitReal(0.5f));
    // The scale changes after both waits have begun. The 40 frames then add nothing to the
    // game-time wait, while real time passes its 0.5 s after about 30 frames.
    Time::SetTimeScale(0);
    Tick(40);  // two thirds of a second
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Tick(40);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
    auto* r = MakeRunner();
    r->StartRoutine(r->Frames(3));
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0"}));
    Tick();
    Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"}));
    // After "f2" the routine is still suspended in NextFrame. This third Tick resumes it, the loop
    // ends at i = 3, and the scheduler drops it.
    Tick();
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItFinishes) {
    auto* r = MakeRunner();
    r->StartRoutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start", "child-start"}));
    // One frame is enough for both: the child ends and the parent continues within the same Tick,
    // with no extra frame for the hand-over.
    Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, UntilAlreadyTrueContinuesImmediately) {
    auto* r = MakeRunner();
    bool flag = true;
    r->StartRoutine(r->UntilFlag(&flag));
    EXPECT_EQ(r->log, (std::vector<std::string>{"until"}));
    // The first routine has already finished, so clearing the flag holds back just the second one,
    // and the log stays at one entry for three frames.
    flag = false;
    r->StartRoutine(r->UntilFlag(&flag));
    Tick(3);
    EXPECT_EQ(r->log.size(), 1u);
    flag = true;
    Tick();
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(RoutineTest, StoppedByHandleNameDeactivationAndDestruction) {
    auto* r = MakeRunner();
    const auto h = r->StartRoutine(r->Frames(100));
    r->StartRoutine(r->Frames(100), "named");
    r->StopRoutine(h);
    EXPECT_FALSE(RoutineScheduler::IsRunning(h));
    r->StopRoutines("named");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    // Deactivating the object removes its routines for good: after reactivation the count is 1,
    // which is the newly started Parent and not the old Frames.
    r->StartRoutine(r->Frames(100));
    r->gameObject()->SetActive(false);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    r->gameObject()->SetActive(true);
    // A started routine has a non-zero handle. Parent is waiting on Child here, yet the pair
    // counts as one routine.
    EXPECT_EQ(r->StartRoutine(r->Parent()) != 0, true);
    EXPECT_EQ(RoutineScheduler::Count(), 1u);
    Destroy(r->gameObject());
    Tick();
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterUpdatesOfTheSameFrame) {
    auto* r = MakeRunner();
    r->StartRoutine(r->AtEndOfFrame());
    EXPECT_TRUE(r->log.empty());
    Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"eof"}));
}

}  // namespace
