// The colour and marker catalogues the tool panel shows, and the pen a marker
// puts in the player's hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "play/ColorTable.h"
#include "play/MarkerTable.h"

using spindle::ColorTable;
using spindle::MarkerInfo;
using spindle::MarkerTable;

namespace {

TEST(PaintCatalogue, GameColoursArePairsFreeAndLocked) {
    const ColorTable& table = ColorTable::Default();
    ASSERT_GE(table.Count(), 16);
    int free = 0;
    std::set<std::string> names;
    for (int i = 0; i < table.Count(); ++i) {
        const auto* c = table.GetColorInfo(i);
        ASSERT_NE(c, nullptr);
        free += c->isFree;
        names.insert(c->name);
        EXPECT_EQ(c->startColor.a, 1.0f) << c->name;
        ASSERT_NE(c->texture, nullptr) << c->name;
        EXPECT_GT(c->texture->Width(), 0);
        // The swatch is a blob: opaque in the middle, clear in the corner.
        EXPECT_EQ(c->texture->GetPixel(c->texture->Width() / 2, c->texture->Height() / 2).a, 1.0f);
        EXPECT_EQ(c->texture->GetPixel(0, 0).a, 0.0f);
    }
    EXPECT_GT(free, 0);
    EXPECT_LT(free, table.Count());
    EXPECT_EQ(names.size(), static_cast<size_t>(table.Count()));
    EXPECT_EQ(table.FindColorWithName(table.GetColorInfo(3)->name), table.GetColorInfo(3));
    EXPECT_EQ(table.FindColorWithName("no such colour"), nullptr);
    EXPECT_EQ(table.GetColorInfo(-1), nullptr);
    EXPECT_EQ(table.GetColorInfo(table.Count()), nullptr);
}

TEST(PaintCatalogue, ColourFileRulesAndErrors) {
    const auto dir = std::filesystem::temp_directory_path() / "spindle_colour_test";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // A missing colour stays white; a missing isFree means locked.
    const ColorTable t = ColorTable::Load(write("ok.json", R"({"colors": [{"name": "Plain", "start": "#FF000080"}]})"));
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.GetColorInfo(0)->startColor, engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(t.GetColorInfo(0)->endColor, engine::Color::White());
    EXPECT_FALSE(t.GetColorInfo(0)->isFree);
    EXPECT_THROW(ColorTable::Load(write("bad.json", R"({"colors": [{"name": "X", "start": "red"}]})")),
                 std::runtime_error);
    EXPECT_THROW(ColorTable::Load((dir / "missing.json").string()), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST(PaintCatalogue, FiveMarkersOfDifferentSizes) {
    const MarkerTable& table = MarkerTable::Default();
    ASSERT_EQ(table.Count(), 5);
    std::set<int> sizes;
    int free = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const MarkerInfo* m = table.GetMarkerInfo(i);
        ASSERT_NE(m, nullptr);
        sizes.insert(m->markerSize);
        free += m->isFree;
        EXPECT_TRUE(m->markerTemplate) << m->name;
        EXPECT_EQ(m->markerTemplate.name, m->name);
        EXPECT_EQ(table.FindMarkerWithName(m->name), m);
    }
    EXPECT_EQ(sizes.size(), 5u);
    EXPECT_GT(free, 0);
    EXPECT_LT(free, 5);
    // The panel's default marker is the brush's starting size.
    EXPECT_EQ(table.GetMarkerInfo(2)->markerSize, 50);
    EXPECT_EQ(table.FindMarkerWithName("Bullet Marker"), nullptr);  // shown names are not asset names
}

TEST(PaintCatalogue, MarkerPenHoldsItsNibUpAtTheTipHeight) {
    const MarkerInfo* m = MarkerTable::Default().GetMarkerInfo(0);
    engine::GameObject* pen = m->markerTemplate.Instantiate({1, 2, -3}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetName(), m->name);
    engine::Transform* body = pen->transform()->Find("Pen");
    engine::Transform* tint = pen->transform()->Find("Tint");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(tint, nullptr);
    auto* sr = body->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(sr->sprite, nullptr) << "pen picture not found";
    // The picture's pivot is the nib's tip, placed at the tip height; the pen
    // runs down from it its length (the picture has a few texels of margin).
    EXPECT_FLOAT_EQ(body->Position().y - pen->transform()->Position().y, MarkerInfo::MARKER_TIP_HEIGHT);
    const engine::Bounds b = sr->WorldBounds();
    EXPECT_NEAR(b.Max().y, 2 + MarkerInfo::MARKER_TIP_HEIGHT, 0.06f);
    EXPECT_NEAR(b.Size().y, MarkerInfo::MARKER_LENGTH, 0.06f);
    EXPECT_LT(b.Min().y, 2.0f);  // below the finger: the nib points up

    MarkerInfo::TintMarker(pen, engine::Color(0, 0.5f, 1, 1));
    EXPECT_EQ(tint->gameObject()->GetComponent<engine::SpriteRenderer>()->color, engine::Color(0, 0.5f, 1, 1));
    engine::World::Clear();
}

}  // namespace
