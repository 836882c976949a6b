// The bot's carving against the real lathe: every pattern of both pools,
// carved with the free chisels through the finger alone, must come out close
// to the order, and the chisel must never have cut into the pattern.
#include <algorithm>
#include <string>

#include "bot/BotFixture.h"
#include "bot/ChiselDriver.h"
#include "bot/CarvePlanner.h"
#include "lathe/AccuracyEvaluator.h"
#include "lathe/BackupPattern.h"
#include "lathe/ChiselShape.h"
#include "lathe/ChiselTable.h"
#include "lathe/GridClip.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningController.h"
#include "lathe/WorkpieceSettings.h"

namespace spindle::bot::test {
namespace {

// Leaves out the first and last points of the polygon, so 10 points give 8. Writing the bound as i
// + 1 < size keeps an empty polygon from wrapping the unsigned size, and it simply yields an empty
// contour.
std::vector<engine::Vector2> Contour(const PatternShape& p) {
    const GridPath& down = p.DownPolygon();
    std::vector<engine::Vector2> out;
    for (size_t i = 1; i + 1 < down.size(); ++i) out.push_back(MathExtension::ToVector2(down[i]));
    return out;
}

// ClipperLib::Area is signed by winding direction, hence the absolute value. The result is in
// squared grid units, which cancel out because the test only uses ratios.
double Area(const GridPaths& paths) {
    double a = 0;
    for (const auto& p : paths) a += std::abs(ClipperLib::Area(p));
    return a;
}

class CarveTest : public BotTest, public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    TurningController* MakeWorkpiece() {
        const WorkpieceSettings& w = WorkpieceSettings::Default();
        auto* go = engine::GameObject::Create("Workpiece");
        auto* c = go->AddComponent<TurningController>();
        c->width = w.width;
        c->height = w.height;
        c->circumferenceSegmentCount = w.circumferenceSegmentCount;
        // The dimensions are set by now, so the workpiece's first frame already runs with them.
        Tick();
        return c;
    }
    engine::GameObject* MakeChisel(const std::string& name, TurningController* subject) {
        const ChiselInfo* info = ChiselTable::Default().FindChiselInfoWithName(name);
        EXPECT_NE(info, nullptr);
        engine::GameObject* go = info->chiselTemplate.Instantiate({0, -2.6f, 0}, engine::Quaternion(1, 0, 0, 0));
        // The subject is attached before the Tick, so the chisel spends no frame without a
        // workpiece.
        go->GetComponent<TurningChisel>()->SetSubject(subject);
        Tick();
        return go;
    }
    // Drives until the legs are done; the frames it took.
    int Drive(engine::GameObject* chisel, std::vector<CarveLeg> legs, int budget) {
        ChiselDriver driver(finger, chisel->transform(), std::move(legs));
        int frames = 0;
        // Step comes first in the condition, so the call that reports the end costs no frame.
        // Running out of budget also leaves the loop, and the Done check below tells the two
        // apart.
        while (driver.Step() && frames < budget) {
            Tick();
            ++frames;
        }
        // One more frame, not counted in the result, lets the engine take in what the last Step
        // did with the finger.
        Tick();
        EXPECT_TRUE(driver.Done()) << "stopped at leg " << driver.LegIndex();
        return frames;
    }
};

TEST_P(CarveTest, RoughingAndFinishingMatchThePattern) {
    const BackupPattern& pools = BackupPattern::Default();
    const auto [tool, id] = GetParam();
    // Ids 1 to 14 come from the normal pool and 101 to 106 from the VIP pool.
    PatternShape* pattern = id > 100 ? pools.GetVipPatternShapeById(id) : pools.GetNormalPatternShapeById(id);
    ASSERT_NE(pattern, nullptr);
    PatternShape::Current = pattern;
    TurningController* work = MakeWorkpiece();
    const auto edge = work->Edge();
    // The starting values lie far outside the piece, so the first edge point replaces them. The
    // chisel works from below the axis, so y is negated: an edge point at y = 0.6 puts the bottom
    // at -0.6.
    float left = 1e9f, right = -1e9f, bottom = 1e9f;
    for (const auto& p : edge)
        left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, -p.y);

    engine::GameObject* chisel = MakeChisel(tool, work);
    const ChiselShape* shape = chisel->GetComponent<ChiselShape>();
    std::vector<engine::Vector2> outline;
    // The offset is folded into each point because the planner is given only the outline.
    for (const auto& v : shape->points) outline.push_back(v + shape->offset);
    CarvePlanner planner(outline, Contour(*pattern), 0.0f);
    CarveSettings settings;
    const int frames = Drive(chisel, planner.Roughing(left, right, bottom, settings), 4000);

    ASSERT_NE(work->Polygon(), nullptr);
    GridPaths inside;
    GridClip::Execute(ClipperLib::ctIntersection, *work->Polygon(), pattern->DownPolygon(), inside);
    // The share of the pattern no longer covered by wood. With a pattern area of 100 and an
    // overlap of 99.95 it is 0.0005, inside the 0.001 limit.
    const double lost = 1.0 - Area(inside) / std::abs(ClipperLib::Area(pattern->DownPolygon()));
    const float accuracy = AccuracyEvaluator::CalculateAccuracy(work);
    // Leftover wood relative to the pattern: 104 against 100 gives 0.04. A cut into the pattern
    // would lower this figure and could hide wood left elsewhere, so the lost share is checked
    // separately.
    const double extra =
        std::abs(ClipperLib::Area(*work->Polygon())) / std::abs(ClipperLib::Area(pattern->DownPolygon())) - 1.0;
    // The careful bot leaves a few per cent of wood and takes none of the pattern.
    EXPECT_LT(extra, 0.05) << frames << " frames";
    EXPECT_LT(lost, 0.001);
    EXPECT_GE(accuracy, 0.99f);
}

// The bot's roughing chisel and its free fallback, on every pattern of both pools.
INSTANTIATE_TEST_SUITE_P(AllPatterns, CarveTest,
                         ::testing::Combine(::testing::Values("Detail gouge", "Parting tool"),
                                            ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 101, 102,
                                                              103, 104, 105, 106)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the spaces go: the Detail gouge on pattern 7 becomes
                             // Detailgouge_7. Two tools on twenty patterns make forty tests.
                             std::string name = std::get<0>(info.param);
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace spindle::bot::test
