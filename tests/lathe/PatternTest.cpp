/*
 * Checks pattern shapes and the pools that patterns are drawn from. The shape tests compare
 * outlines in grid units, 4000 to a world unit, and the mesh built from the same points. The pool
 * tests store a list of completed ids through DataManager, then create a PatternController that
 * leaves those ids out; completing patterns changes both the pool and the stored list. That list
 * and the normal/VIP flag are global, so a test sets the list before it makes the controller. The
 * last two tests hold the shipped patterns against the default blank and compare a pattern's mesh
 * with the live projection of a workpiece.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "LatheFixture.h"
#include "data/DataManager.h"
#include "data/Utility.h"
#include "lathe/BackupPattern.h"
#include "lathe/PatternController.h"
#include "lathe/ProfileRing.h"
#include "lathe/TurningMeshProjectionBuilder.h"
#include "lathe/WorkpieceSettings.h"

namespace spindle::test {
namespace {

// A point's y counts as a distance from the axis, so its sign is dropped: -0.25 in the scaled
// shape gives a depth of 1000, just as 0.25 does. The outline adds the two end points at y = 0
// itself, which is why two points give four vertices.
TEST(PatternShapeTest, OutlinesCloseAlongTheAxis) {
    PatternShape p;
    p.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    EXPECT_EQ(p.DownPolygon(), (GridPath{{-2000, 0}, {-2000, -2000}, {2000, -2000}, {2000, 0}}));
    EXPECT_EQ(p.UpPolygon(), (GridPath{{-2000, 0}, {-2000, 2000}, {2000, 2000}, {2000, 0}}));

    // Scale comes before offset: x = -0.5 becomes -0.5 * 2 + 0.5 = -0.5, or -2000, and x = 0.5
    // becomes 1.5, or 6000. The other order would give 0 and 2.
    PatternShape scaled;
    scaled.points = {{-0.5f, -0.25f}, {0.5f, 0.25f}};
    scaled.scale = {2, 1};
    scaled.offset = {0.5f, 0};
    EXPECT_EQ(scaled.DownPolygon(), (GridPath{{-2000, 0}, {-2000, -1000}, {6000, -1000}, {6000, 0}}));
    EXPECT_EQ(scaled.TransformedPoints(), (std::vector<Vector2>{{-0.5f, 0.25f}, {1.5f, 0.25f}}));
}

TEST(PatternShapeTest, SilhouetteMirrorsTheOutline) {
    PatternShape p;
    p.points = {{-0.5f, -0.25f}, {0.0f, 0.5f}, {0.5f, 0.25f}};
    const auto mesh = PatternShape::BuildMeshFromShape(p);
    ASSERT_EQ(mesh->VertexCount(), 6u);
    EXPECT_EQ(mesh->Vertices()[0], Vector3(-0.5f, 0.25f, 0));  // y = -0.25 shows at +0.25
    EXPECT_EQ(mesh->Vertices()[1], Vector3(-0.5f, -0.25f, 0));
    // Each point gives an upper and a lower vertex, and each pair of neighbouring points a quad of
    // two triangles, so three points make 6 vertices and 12 indices. The exact order also pins the
    // winding.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
    EXPECT_TRUE(mesh->UV(0).empty());
}

class PatternPoolTest : public LatheTest {
protected:
    void SetUp() override {
        LatheTest::SetUp();
        for (int id = 1; id <= 10; ++id) backup.backupNormalPatterns.push_back(Shape(id));
        for (int id = 101; id <= 103; ++id) backup.backupVipPatterns.push_back(Shape(id));
        Utility::IS_USING_NORMAL_PATTERN = true;
    }
    // The flag is static and one test clears it, so it is put back here; otherwise later tests
    // would complete patterns in the VIP pool.
    void TearDown() override {
        Utility::IS_USING_NORMAL_PATTERN = true;
        LatheTest::TearDown();
    }
    static std::shared_ptr<PatternShape> Shape(int id) {
        auto s = std::make_shared<PatternShape>();
        s->id = id;
        s->points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
        return s;
    }
    // The controller receives the address of the fixture's backup, so SetUp fills the pools before
    // a test calls this.
    PatternController* MakeController() {
        return engine::GameObject::Create("Patterns")->AddComponent<PatternController>(&backup);
    }
    // Keeps the pool's order, so comparing the result with a list checks the order of the patterns
    // as well as which ones remain.
    static std::vector<int> Ids(const std::vector<PatternShape*>& pool) {
        std::vector<int> ids;
        for (const auto* p : pool) ids.push_back(p->id);
        return ids;
    }
    BackupPattern backup;
};

TEST_F(PatternPoolTest, CompletedPatternsComeBackOnlyAfterAllAreDone) {
    DataManager::SetCompletedNormalPatterns("1 2 3");
    PatternController* pc = MakeController();
    ASSERT_EQ(PatternController::Instance(), pc);
    EXPECT_EQ(Ids(pc->RemaingNormalPatterns()), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(pc->RemainingVipPatterns().size(), 3u);

    pc->RemovePattern(pc->GetPatternById(4));
    EXPECT_EQ(DataManager::CompletedNormalPatterns(), "1 2 3 4");
    // Stops at 9 so that one pattern is left: the refill is triggered by removing the last one,
    // and the list is still complete up to that point.
    for (int id = 5; id <= 9; ++id) pc->RemovePattern(pc->GetPatternById(id));
    EXPECT_EQ(DataManager::CompletedNormalPatterns(), "1 2 3 4 5 6 7 8 9");
    // Completing the last one refills the pool without it and clears the list.
    pc->RemovePattern(pc->GetPatternById(10));
    EXPECT_EQ(Ids(pc->RemaingNormalPatterns()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(DataManager::CompletedNormalPatterns(), "");

    // The VIP pool is chosen by the level's flag.
    Utility::IS_USING_NORMAL_PATTERN = false;
    pc->RemovePattern(pc->GetPatternById(102));
    EXPECT_EQ(DataManager::CompletedVipPatterns(), "102");
    EXPECT_EQ(pc->GetPatternById(false, 102), nullptr);
    // With the flag cleared the one-argument lookup searches the VIP pool: 102 has just been
    // completed and is gone, while 103 is still found.
    EXPECT_EQ(pc->GetPatternById(102), nullptr);
    EXPECT_NE(pc->GetPatternById(103), nullptr);
}

TEST_F(PatternPoolTest, UnreadableCompletedListsResetThePool) {
    // One stored string, the pool size expected after loading it, and what the stored list must
    // hold afterwards. A list with one bad piece is dropped whole: "1 a 3" leaves all 10 patterns,
    // not 8.
    struct Case {
        const char* stored;
        size_t remaining;
        const char* after;
    };
    const Case cases[] = {
        {"1 a 3", 10, ""},                 // a letter in the middle
        {"", 10, ""},                      // nothing completed
        {"1  2", 10, ""},                  // a double space is an empty piece
        {"1 2 3 4 5 6 7 8 9 10", 10, ""},  // all completed: refilled
        {"10 4", 8, "10 4"},               // any order is read
        {"99999999999", 10, ""},           // not a 32-bit number
    };
    for (const Case& c : cases) {
        DataManager::SetCompletedNormalPatterns(c.stored);
        PatternController* pc = MakeController();
        EXPECT_EQ(pc->RemaingNormalPatterns().size(), c.remaining) << "'" << c.stored << "'";
        EXPECT_EQ(DataManager::CompletedNormalPatterns(), c.after) << "'" << c.stored << "'";
        // Each case needs a controller that loads its own string, so the old one is destroyed at
        // once instead of lingering beside the next.
        engine::DestroyImmediate(pc->gameObject());
    }
}

TEST_F(PatternPoolTest, RandomPicksAreDistinctAndRefillWhenShort) {
    // Eight completed ids leave 2 patterns, one short of the 3 requested below, which forces the
    // refill before the picks are made.
    DataManager::SetCompletedNormalPatterns("1 2 3 4 5 6 7 8");
    PatternController* pc = MakeController();
    ASSERT_EQ(pc->RemaingNormalPatterns().size(), 2u);
    const auto picks = pc->GetRandomNormalPatterns(3);
    ASSERT_EQ(picks.size(), 3u);
    const std::vector<int> picked = Ids(picks);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    EXPECT_EQ(pc->RemaingNormalPatterns().size(), 10u);  // refilled first
    EXPECT_EQ(DataManager::CompletedNormalPatterns(), "");
    EXPECT_NE(pc->GetRandomVipPattern(), nullptr);

    try {
        // Even a refilled pool holds only 10, so 11 distinct picks are impossible and the call
        // must throw. ADD_FAILURE is reached only if it returns normally.
        pc->GetRandomNormalPatterns(11);
        ADD_FAILURE() << "no error for 11 of 10";
    } catch (const std::runtime_error& e) { EXPECT_STREQ(e.what(), "The number of normal pattern is not sufficient"); }
    try {
        backup.GetNormalPatternShapeById(101);  // a VIP id is not in the normal pool
        ADD_FAILURE() << "no error for a missing id";
    } catch (const std::runtime_error& e) { EXPECT_STREQ(e.what(), "Pattern shape ID is invalid"); }
    EXPECT_THROW(backup.GetVipPatternShapeById(1), std::runtime_error);
    EXPECT_EQ(backup.GetVipPatternShapeById(101)->id, 101);
}

using GamePatternsTest = LatheTest;

// The shipped patterns: enough of each pool, unique ids, every outline inside
// the blank of the play scene and laid out like the profile.
TEST_F(GamePatternsTest, ShippedPatternsFitTheBlank) {
    const BackupPattern& backup = BackupPattern::Default();
    const WorkpieceSettings& blank = WorkpieceSettings::Default();
    EXPECT_GE(backup.backupNormalPatterns.size(), 12u);
    EXPECT_GE(backup.backupVipPatterns.size(), 5u);
    // Shared by both pools, so an id used once in each pool also counts as a duplicate.
    std::set<int> ids;
    size_t normalPoints = 0, vipPoints = 0;
    for (const auto* pool : {&backup.backupNormalPatterns, &backup.backupVipPatterns}) {
        for (const auto& p : *pool) {
            EXPECT_TRUE(ids.insert(p->id).second) << "duplicate id " << p->id;
            ASSERT_GE(p->points.size(), 2u) << p->name;
            for (size_t i = 0; i < p->points.size(); ++i) {
                const Vector2 q = p->points[i];
                EXPECT_GE(q.x, -0.5f * blank.width) << p->name;
                EXPECT_LE(q.x, 0.5f * blank.width) << p->name;
                EXPECT_GT(q.y, 0.0f) << p->name;
                EXPECT_LE(q.y, blank.height) << p->name;
                // Equal x values are allowed, since they form a vertical step in the outline; only
                // a move back to the left is rejected.
                if (i) { EXPECT_GE(q.x, p->points[i - 1].x) << p->name << " runs back at " << i; }
            }
            GridPath down = p->DownPolygon();
            EXPECT_GT(ClipperLib::Area(down), 0) << p->name;
            // Normalize works in place, so it gets a copy. If the copy comes out unchanged, the
            // outline already had the layout that kept profiles use.
            GridPath laidOut = down;
            ProfileRing::Normalize(laidOut);
            EXPECT_EQ(laidOut, down) << p->name;
            (pool == &backup.backupNormalPatterns ? normalPoints : vipPoints) += p->points.size();
        }
    }
    // The VIP outlines carry more detail on average.
    EXPECT_GT(vipPoints / backup.backupVipPatterns.size(), normalPoints / backup.backupNormalPatterns.size());
}

TEST_F(GamePatternsTest, ProjectionMatchesThePatternSilhouette) {
    TurningController* c = MakeWorkpiece();
    auto* projection = engine::GameObject::Create("Projection")->AddComponent<TurningMeshProjectionBuilder>();
    projection->controller = c;
    Tick();  // the projection's first frame
    PatternShape pattern;
    // The points begin and end on the axis themselves, so negating y is enough to turn them into a
    // closed profile ring. Five points then give ten vertices on both sides of the comparison.
    pattern.points = {{-0.5f, 0.0f}, {-0.5f, 0.6f}, {0.25f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.0f}};
    GridPath ring;
    for (const auto& p : pattern.points) ring.push_back(MathExtension::ToVector2i(Vector2(p.x, -p.y)));
    c->SetPolygon(ring);
    const auto expected = PatternShape::BuildMeshFromShape(pattern);
    const engine::Mesh& mesh = *projection->Mesh();
    ASSERT_EQ(mesh.VertexCount(), expected->VertexCount());
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        EXPECT_NEAR(mesh.Vertices()[i].x, expected->Vertices()[i].x, 1e-6f);
        EXPECT_NEAR(mesh.Vertices()[i].y, expected->Vertices()[i].y, 1e-6f);
    }
    EXPECT_EQ(mesh.Triangles(), expected->Triangles());
    // The rectangle covers the whole workpiece. The mesh is still the reference taken above and no
    // frame runs in between, so the projection must empty that same mesh during the cut.
    c->Clip(Rect(-1, -2, 1, 1));
    EXPECT_EQ(mesh.VertexCount(), 0u);
}

}  // namespace
}  // namespace spindle::test
