/*
 * Pins the order in which the engine calls components and the moment at which objects really
 * disappear. Probe components write their callbacks to one shared log; a test acts, advances
 * frames with Tick, and compares what Take returns. Adding, enabling and disabling take effect at
 * once, while Destroy and scene loads wait for the end of the frame. Further tests cover weak
 * references, the hierarchy, searches and objects kept across scenes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One log for all probes, so the order of calls between different objects is visible too.
std::vector<std::string> g_log;

// Logs each callback as tag:event. Tests can hook in their own action to change the world in the
// middle of an update or a teardown.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_log.push_back(tag_ + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag_ + ":OnEnable"); }
    void Start() override { g_log.push_back(tag_ + ":Start"); }
    void Update() override {
        // Logged before the hook runs, so the entry comes ahead of anything the hook causes.
        g_log.push_back(tag_ + ":Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(tag_ + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag_ + ":OnDisable"); }
    void OnDestroy() override {
        g_log.push_back(tag_ + ":OnDestroy");
        if (onDestroy) onDestroy();
    }
    std::function<void()> onUpdate, onDestroy;

private:
    std::string tag_;
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is global and outlives each test, so leftovers from the one before have to go.
        g_log.clear();
    }
    // Returns the log and leaves it empty, so each comparison covers only the events since the
    // last call.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAtAddStartBeforeFirstUpdateThenFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable"}));
    Tick();
    EXPECT_EQ(Take(), (V{"a:Start", "a:Update", "a:LateUpdate"}));
    // The second frame has no Start: it runs once, ahead of the first Update.
    Tick();
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    auto* parent = GameObject::Create("p");
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // Awake.
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Probe>("c");
    Tick();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"c:OnDisable"}));
    parent->SetActive(true);  // re-activation: no second Awake
    EXPECT_EQ(Take(), (V{"c:OnEnable"}));
    Tick();
    // Start waited through all the switching above because no frame had run while the child was
    // active.
    EXPECT_EQ(Take(), (V{"c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToEndOfFrame) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* pa = a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    Tick();
    // Throws away the events of the first frame, so the log below holds only the frame with the
    // destruction.
    Take();
    Ref<GameObject> refB(b);
    // The first probe updates before the second, so b is queued before its own turn comes. That is
    // why no b:Update appears below.
    pa->onUpdate = [&] { Destroy(b); };
    Tick();
    // b is skipped once queued, and torn down at the end of the frame.
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(refB);
    EXPECT_EQ(World::ObjectCount(), 1u);
}

TEST_F(LifecycleTest, RefReadsNoneOnlyAfterDestruction) {
    auto* go = GameObject::Create("x");
    auto* p = go->AddComponent<Probe>("x");
    // References to the object and to its component are both followed, since destroying the object
    // must empty both.
    Ref<GameObject> ref(go);
    Ref<Probe> cref(p);
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object never takes over the old id.
    auto* other = GameObject::Create("y");
    // References go by id. If an id were handed out again, an old reference would suddenly point
    // to a stranger.
    EXPECT_NE(ref.Id(), other->InstanceId());
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisablingComponentSkipsUpdateAndChildrenFollowParent) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    auto* pc = child->AddComponent<Probe>("c");
    Tick();
    Take();
    pc->SetEnabled(false);
    EXPECT_EQ(Take(), (V{"c:OnDisable"}));
    Tick();
    EXPECT_TRUE(Take().empty());
    pc->SetEnabled(true);
    // Queued before the next frame, yet c:Update is absent below: a child of a queued parent is
    // skipped as well. Enabling was logged at once, and the teardown follows at the end of the
    // frame.
    Destroy(parent);  // destroys the child too
    Tick();
    EXPECT_EQ(Take(), (V{"c:OnEnable", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, HierarchySiblingsTagsAndFinding) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    b->SetTag("MainCamera");
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    // Moves b from index 1 to index 0, ahead of a.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(root->transform()->Find("a"), a->transform());
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), b);
    a->AddComponent<Probe>("a");
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    a->SetActive(false);
    // The search leaves out inactive objects unless true is passed; FindObjectOfType below leaves
    // them out too.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    // Reparenting keeps the world position.
    root->transform()->SetLocalPosition({5, 0, 0});
    auto* loose = GameObject::Create("loose");
    loose->transform()->SetPosition({1, 2, 3});
    loose->transform()->SetParent(root->transform());
    // World x stays 1 under a parent at 5, so local x becomes 1 - 5 = -4. The parent has y = 0,
    // which leaves y at 2.
    EXPECT_FLOAT_EQ(loose->transform()->LocalPosition().x, -4);
    EXPECT_FLOAT_EQ(loose->transform()->Position().y, 2);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsDontDestroyOnLoad) {
    int builds = 0;
    SceneManager::Register("One", 0, [&] {
        GameObject::Create("one");
        ++builds;
    });
    SceneManager::Register("Two", 1, [&] {
        GameObject::Create("two");
        ++builds;
    });
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    // The load requested above is carried out in this frame, so keeper is created while One is the
    // active scene.
    Tick();
    auto* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // Loads by the index given at registration, where 1 stands for Two.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_NE(GameObject::Find("one"), nullptr);  // not before the end of the frame
    Tick();
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    // One build for each scene: the load by name and the load by index each ran their builder
    // once.
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

// A scene change destroys every object at once. A component that destroys a
// sibling as it goes (in OnDestroy) must not leave that sibling queued after
// the object has taken it away (the sanitizer build catches the reuse).
TEST_F(LifecycleTest, ASiblingDestroyedDuringASceneChangeGoesWithItsObject) {
    SceneManager::Register("One", 0, [] {
        auto* go = GameObject::Create("one");
        auto* first = go->AddComponent<Probe>("first");
        Ref<Probe> second(go->AddComponent<Probe>("second"));
        // Captures the reference by value because the local is gone when the callback runs. The
        // check inside it covers the case that the sibling was destroyed first.
        first->onDestroy = [second] {
            if (second) Destroy(second.Get());
        };
    });
    SceneManager::Register("Two", 1, [] {});
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Tick();
    Take();
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    Tick();
    const auto log = Take();
    // Exactly one each: the sibling may be neither skipped nor torn down a second time, although
    // both its own Destroy and the scene change reach it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "first:OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second:OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ComponentQueuedAloneThenDestroyedWithItsObject) {
    auto* go = GameObject::Create("both");
    auto* p = go->AddComponent<Probe>("p");
    Tick();
    Take();
    Destroy(p);            // queued on its own...
    DestroyImmediate(go);  // ...then its object goes at once
    Tick();                // the queue must not touch the deleted component
    // Each callback appears once, although the component was due for destruction on two paths.
    EXPECT_EQ(Take(), (V{"p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(World::ObjectCount(), 0u);
}

}  // namespace
