#pragma once
// A headless engine, a fresh preference store and a workpiece standing at the
// origin, for the lathe's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "lathe/LatheServices.h"
#include "lathe/PatternShape.h"
#include "lathe/TurningController.h"
#include "support/EngineFixture.h"

namespace spindle::test {

// Grid ring from world points, converted like every outline in the game.
inline GridPath Ring(std::initializer_list<Vector2> pts) {
    GridPath ring;
    for (const auto& p : pts) ring.push_back(MathExtension::ToVector2i(p));
    return ring;
}

// Axis-aligned rectangle in world units, counter-clockwise.
inline GridPath Rect(float x0, float y0, float x1, float y1) { return Ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

inline std::string Describe(const GridPath& ring) {
    std::string s;
    // Appends only: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
    for (const auto& p : ring) {
        s += '(';
        s += std::to_string(p.X);
        s += ',';
        s += std::to_string(p.Y);
        s += ')';
    }
    return s;
}

class LatheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("spindle-lathe-") + info->test_suite_name() + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::Paths::SetAssetRoot(engine::Paths::FindAssetRoot());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        PatternShape::Current = nullptr;
        LatheServices::Set(nullptr);
    }
    void TearDown() override {
        PatternShape::Current = nullptr;
        LatheServices::Set(nullptr);
        EngineTest::TearDown();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }

    // A workpiece of the given size at the origin, its first frame run (a
    // fresh blank), with a counter of shape-change notifications.
    TurningController* MakeWorkpiece(float width = 1.0f, float height = 1.0f, int segments = 50) {
        auto* go = engine::GameObject::Create("Workpiece");
        auto* c = go->AddComponent<TurningController>();
        c->width = width;
        c->height = height;
        c->circumferenceSegmentCount = segments;
        c->AddPostShapeChangeAction([this] { ++notifications; });
        Tick();
        notifications = 0;
        return c;
    }

    static std::vector<engine::GameObject*> DetachedPieces() {
        std::vector<engine::GameObject*> out;
        for (auto* go : engine::World::AllObjects())
            if (!go->IsDestroyed() && go->GetName() == "DetachedSubject") out.push_back(go);
        return out;
    }

    int notifications = 0;
    std::filesystem::path dir;
};

}  // namespace spindle::test
