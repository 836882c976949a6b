#include "ui/widgets/WidgetFixture.h"
#include "engine/core/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTweens.h"

namespace uitest {

using LayoutTest = UiFixture;

struct ScreenCase {
    int w, h;
    float scale;         // screen pixels per canvas unit
    Vector2 canvasSize;  // canvas units
};

TEST_F(LayoutTest, AnchorsAndPivotsAtOtherWindowSizes) {
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},  // the reference
        {540, 960, 0.5f, {1080, 1920}},    // the default window: same shape
        {1080, 2400, 1.0f, {1080, 2400}},  // a tall phone: width fits, the canvas grows taller
        {1536, 2048, 2048.0f / 1920, {1536 * 1920.0f / 2048, 1920}},  // a tablet: height fits, wider canvas
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Start(c.w, c.h);
        EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(Root()->Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(Root()->Size().y, c.canvasSize.y, 1e-2f);
        const Rect screen = Root()->WorldRect();
        EXPECT_NEAR(screen.width, c.w, 1e-2f);
        EXPECT_NEAR(screen.height, c.h, 1e-2f);

        // A 200 x 100 badge in the top-right corner, 20 units in from both edges.
        auto* badge = static_cast<RectTransform*>(Node("badge", nullptr, {0, 0}, {200, 100})->transform());
        badge->Place({1, 1}, {-20, -20}, {200, 100});
        const Rect b = badge->WorldRect();
        EXPECT_NEAR(b.xMax(), c.w - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(b.yMax(), c.h - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(b.width, 200 * c.scale, 1e-2f);

        // A bar stretched along the bottom with 40-unit side margins, 120 tall, pivot at its bottom.
        auto* bar = static_cast<RectTransform*>(Node("bar", nullptr, {0, 0}, {0, 0})->transform());
        bar->SetAnchors({0, 0}, {1, 0});
        bar->SetPivot({0.5f, 0});
        bar->SetSizeDelta({-80, 120});
        bar->SetAnchoredPosition({0, 30});
        const Rect r = bar->WorldRect();
        EXPECT_NEAR(r.xMin(), 40 * c.scale, 1e-2f);
        EXPECT_NEAR(r.width, (c.canvasSize.x - 80) * c.scale, 1e-1f);
        EXPECT_NEAR(r.yMin(), 30 * c.scale, 1e-2f);

        // A child of the bar, centred, with a pivot at its left: the pivot sits on the bar's centre.
        auto* icon = static_cast<RectTransform*>(Node("icon", bar, {0, 0}, {50, 50})->transform());
        icon->SetPivot({0, 0.5f});
        icon->SetAnchoredPosition({0, 0});
        const Rect ir = icon->WorldRect();
        EXPECT_NEAR(ir.xMin(), r.center().x, 1e-2f);
        EXPECT_NEAR(ir.center().y, r.center().y, 1e-2f);
        EXPECT_TRUE(icon->ContainsScreenPoint({ir.center().x, ir.center().y}));
        EXPECT_FALSE(icon->ContainsScreenPoint({ir.xMin() - 2, ir.center().y}));
    }
}

TEST_F(LayoutTest, AnchoredPositionSurvivesResizeAndFollowsLocalMoves) {
    auto* badge = static_cast<RectTransform*>(Node("badge", nullptr, {0, 0}, {100, 100})->transform());
    badge->Place({1, 1}, {-50, -50}, {100, 100});
    EXPECT_NEAR(badge->WorldRect().xMax(), 1080 - 50, 1e-3f);
    // The window changes shape: the corner badge stays in the corner.
    Canvas::SetScreenSizeOverride({1080, 2400});
    EXPECT_NEAR(badge->WorldRect().yMax(), 2400 - 50, 1e-3f);
    EXPECT_EQ(badge->AnchoredPosition(), Vector2(-50, -50));
    Canvas::SetScreenSizeOverride({0, 0});

    // A tween of the local position moves the anchored position with it.
    Tweens::LocalMoveX(badge, badge->LocalPosition().x - 100, 0.5f);
    Frame(40);
    EXPECT_NEAR(badge->AnchoredPosition().x, -150, 1e-3f);

    // Offsets: stretch with insets, then read them back.
    auto* panel = static_cast<RectTransform*>(Node("panel", nullptr, {0, 0}, {0, 0})->transform());
    panel->SetPivot({0.3f, 0.8f});
    panel->Stretch(10, 20, 30, 40);
    EXPECT_NEAR(panel->OffsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(panel->OffsetMin().y, 20, 1e-4f);
    EXPECT_NEAR(panel->OffsetMax().x, -30, 1e-4f);
    EXPECT_NEAR(panel->OffsetMax().y, -40, 1e-4f);
    const Rect pr = panel->WorldRect();
    EXPECT_NEAR(pr.xMin(), 10, 1e-3f);
    EXPECT_NEAR(pr.yMax(), 1920 - 40, 1e-3f);

    // Reparenting with the world pose kept leaves it where it was on screen.
    auto* holder = static_cast<RectTransform*>(Node("holder", nullptr, {100, 100}, {300, 300})->transform());
    const Rect before = badge->WorldRect();
    badge->SetParent(holder, true);
    const Rect after = badge->WorldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

}  // namespace uitest

namespace uitest {

TEST_F(LayoutTest, LayoutGroupStacksRowsAndFitsTheContent) {
    GameObject* list = Node("list", nullptr, {0, 0}, {400, 10});
    auto* rt = static_cast<RectTransform*>(list->transform());
    rt->SetPivot({0.5f, 1});
    auto* group = list->AddComponent<LayoutGroup>();
    group->SetAxis(LayoutAxis::Vertical);
    group->SetSpacing(10);
    group->SetPadding({20, 5, 20, 15});
    group->SetControlCrossSize(true);
    group->SetFitContent(true);
    std::vector<RectTransform*> rows;
    rows.reserve(4);
    for (int i = 0; i < 4; ++i)
        rows.push_back(static_cast<RectTransform*>(Node("row", list->transform(), {0, 0}, {50, 100})->transform()));
    rows[2]->gameObject()->SetActive(false);  // inactive rows take no room
    Frame();
    EXPECT_NEAR(rt->Size().y, 15 + 3 * 100 + 2 * 10 + 5, 1e-3f);
    const Rect top = rt->WorldRect();
    float expectTop = top.yMax() - 15;
    for (RectTransform* row : {rows[0], rows[1], rows[3]}) {
        const Rect r = row->WorldRect();
        EXPECT_NEAR(r.yMax(), expectTop, 1e-3f);
        EXPECT_NEAR(r.xMin(), top.xMin() + 20, 1e-3f) << "stretched across, inside the padding";
        EXPECT_NEAR(r.width, 360, 1e-3f);
        expectTop -= 110;
    }

    // Anchored-position tweens move the rectangle, not its anchors.
    UiTweens::AnchorPosX(rt, 200, 0.25f)->SetEase(Ease::Linear);
    Frame(8);
    EXPECT_NEAR(rt->AnchoredPosition().x, 200 * 8 / 15.0f, 0.5f);
    Frame(20);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 200);
}

}  // namespace uitest
