/*
 * Covers three helpers: a singleton component that keeps the first instance, an executor that
 * carries actions from other threads to the main thread, and a routine that waits for a condition.
 * Work given to the executor sits in a queue until a Tick runs it, so the tests queue first, tick,
 * and then look at the results. The routine test checks both an immediate finish and a wait cut
 * short by switching its host off.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/EventExecutor.h"
#include "ui/SimpleRoutine.h"
#include "ui/Singleton.h"

using namespace engine;
using spindle::EventExecutor;

namespace {

class Service : public spindle::Singleton<Service> {
public:
    // Counts how often the singleton initialises, which must be once for the instance that is
    // kept.
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

class SingletonExecutorTest : public testing_support::EngineTest {};

TEST_F(SingletonExecutorTest, SecondSingletonLosesItsObject) {
    auto* first = GameObject::Create("first")->AddComponent<Service>();
    auto* secondGo = GameObject::Create("second");
    secondGo->AddComponent<Service>();
    // The duplicate's object is destroyed during the tick, so a raw pointer would dangle. The Ref
    // turns false instead and can be tested afterwards.
    Ref<GameObject> second(secondGo);
    Tick();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->gameObject()->DontDestroy());
}

TEST_F(SingletonExecutorTest, ActionsFromEightThreadsAllRunOnMainThreadInProducerOrder) {
    EventExecutor::Initialize();
    ASSERT_TRUE(EventExecutor::IsActive());
    constexpr int kThreads = 8, kPerThread = 500;
    const auto mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    // Written by whichever thread runs an action, so it must be atomic. The vectors in seen need
    // no lock because actions are meant to run on the main thread alone, which this counter
    // confirms.
    std::atomic<int> offMain{0};
    // Holds the producers back until all eight exist, so that they push at the same time and not
    // one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                EventExecutor::ExecuteInUpdate([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
        });
    }
    go = true;
    // Drain while the producers are still pushing.
    for (int frame = 0; frame < 10000; ++frame) {
        Tick();
        size_t total = 0;
        for (auto& s : seen) total += s.size();
        if (total == kThreads * kPerThread) break;
    }
    // The queued actions refer to locals of this test, so the producers are joined first and one
    // more tick then runs whatever is left in the queue.
    for (auto& p : producers) p.join();
    Tick();
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        // Order is promised within one producer, not between producers, so each thread's list is
        // checked by itself for 0 to 499.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(SingletonExecutorTest, FailingActionIsReportedAndTheRestOfTheBatchStillRuns) {
    EventExecutor::Initialize();
    std::vector<std::string> reports;
    EventExecutor::SetFailureReporter([&](const std::string& m) { reports.push_back(m); });
    int ran = 0;
    auto* gone = GameObject::Create("gone");
    EventExecutor::ExecuteInUpdate([&] { ++ran; });
    EventExecutor::ExecuteInUpdate([] { throw std::runtime_error("boom"); });
    EventExecutor::ExecuteInUpdate([&] { ++ran; });
    // The second argument ties the action to an object. It is still alive when the batch runs, so
    // its 100 counts: 1 + 1 + 100 = 102, with the throwing action costing only itself.
    EventExecutor::ExecuteInUpdate([&] { ran += 100; }, gone);
    Destroy(gone);
    Tick();  // the target is destroyed at the end of this frame, after the batch ran
    EXPECT_EQ(ran, 102);
    EventExecutor::ExecuteInUpdate([&] { ran += 1000; }, GameObject::Find("nothing"));
    auto* later = GameObject::Create("later");
    EventExecutor::ExecuteInUpdate([&] { ran += 1000; }, later);
    // Removed at once, before the batch runs, unlike Destroy above, so this action's target is
    // already gone and its 1000 is not added.
    DestroyImmediate(later);
    Tick();  // the null target runs; the destroyed one is skipped
    EXPECT_EQ(ran, 1102);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("boom"), std::string::npos);
    // The reporter refers to the local list and would outlive it, so it is taken out before the
    // test returns.
    EventExecutor::SetFailureReporter(nullptr);
}

TEST_F(SingletonExecutorTest, SimpleRoutineRunsAtOnceWhenTrueAndRemovesItsObject) {
    int ran = 0;
    auto* r = spindle::SimpleRoutine::Create(nullptr, true);
    // Taken before WaitUntil, because a condition that is already true finishes the routine within
    // that call and its object is then due for removal.
    Ref<GameObject> owner(r->gameObject());
    r->WaitUntil([] { return true; }, [&] { ++ran; });
    EXPECT_EQ(ran, 1);  // same frame as the call
    Tick();
    EXPECT_FALSE(owner);

    bool ready = false;
    auto* host = GameObject::Create("host");
    auto* r2 = spindle::SimpleRoutine::Create(host, true);
    r2->WaitUntil([&] { return ready; }, [&] { ++ran; });
    Tick(2);
    // Switching the host off drops the wait for good: the condition turns true and the host comes
    // back, yet the action does not run. The host itself remains, since it was passed in and not
    // made by the routine.
    host->SetActive(false);  // ends the wait silently
    ready = true;
    host->SetActive(true);
    Tick(2);
    EXPECT_EQ(ran, 1);
    EXPECT_NE(GameObject::Find("host"), nullptr);
}

}  // namespace
