// Aiming at the interface: the bot's finger taps what a player can see and
// reach, waits out what is covered, and finds an overlay's close button.
#include "bot/BotFixture.h"
#include "bot/ScreenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace spindle::bot::test {
namespace {

using engine::UiFactory;
using engine::Vector2;

// Adds a HUD canvas and a log of clicked button names to the bot fixture, so a test can compare
// where ScreenTargets says to tap with what the interface really received.
class ScreenTargetsTest : public BotTest {
protected:
    void SetUp() override {
        // The engine has to exist before the event system and the canvas are created in it.
        BotTest::SetUp();
        engine::EventSystem::EnsureExists();
        hud = UiFactory::CreateCanvas("HUD", 10)->transform();
    }
    // The position is an offset from the parent's centre. The callback keeps its own copy of the
    // name because it runs long after this call has returned.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
        engine::Button* b = UiFactory::CreateButton(parent, name, "", "", size);
        UiFactory::Rect(b)->Place({0.5f, 0.5f}, pos, size);
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // A plain image is enough to take touches from whatever lies beneath it. Added to the HUD
    // after a button's parent, it ends up above that button.
    engine::Image* Cover(engine::Transform* parent, Vector2 pos, Vector2 size) {
        engine::Image* i = UiFactory::CreateImage(parent, "Cover", "", size, engine::Color::White());
        UiFactory::Rect(i)->Place({0.5f, 0.5f}, pos, size);
        return i;
    }
    // Taps through the finger as the bot does: down, a frame, up, a frame.
    void TapAt(Vector2 p) {
        finger.Press(p);
        // Press and release need a frame each, otherwise the interface would not see the finger
        // down before it lifts.
        Tick();
        finger.Release();
        Tick();
    }
    engine::Transform* hud = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScreenTargetsTest, TheFingerClicksWhatItAimsAt) {
    engine::Button* play = MakeButton("Play", hud, {0, 0}, {300, 120});
    MakeButton("Other", hud, {0, 400}, {300, 120});
    Tick();
    const auto at = ScreenTargets::TapPoint(play);
    ASSERT_TRUE(at.has_value());
    EXPECT_TRUE(ScreenTargets::Reaches(play->gameObject(), *at));
    TapAt(*at);
    // An exact match, so it also shows that the button named Other was left alone.
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // A drag that slides off the button before lifting clicks nothing.
    finger.Press(*at);
    Tick();
    finger.MoveTo(*at + Vector2(0, 300));
    Tick();
    finger.Release();
    Tick();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScreenTargetsTest, OnlyShownReachableInteractableWidgetsAreTapped) {
    struct Case {
        const char* what;
        std::function<void(engine::Button*)> arrange;
        bool tappable;
    };
    const Case cases[] = {
        {"plain", [](engine::Button*) {}, true},
        {"centre covered by a badge",
         [this](engine::Button*) {
             // A 60 x 60 badge in the middle of a 300 x 120 button leaves 120 units free on either
             // side, so TapPoint has to look beyond the centre.
             Cover(hud, {0, 0}, {60, 60});
         },
         true},
        {"wholly covered",
         [this](engine::Button*) {
             // Reaches 50 units past the button at each side and 40 at top and bottom, so no point
             // of it is left free.
             Cover(hud, {0, 0}, {400, 200});
         },
         false},
        {"not interactable", [](engine::Button* b) { b->SetInteractable(false); }, false},
        {"hidden", [](engine::Button* b) { b->gameObject()->SetActive(false); }, false},
        {"off screen",
         [](engine::Button* b) {
             UiFactory::Rect(b)->SetAnchoredPosition({3000, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The button sits in a box of its own, so a cover that a case adds to the HUD becomes a
        // later sibling of the box and lies over the button.
        engine::GameObject* box = UiFactory::CreateObject("Box", hud, {1080, 1920});
        UiFactory::Rect(box)->Stretch();
        engine::Button* b = MakeButton("Target", box->transform(), {0, 0}, {300, 120});
        c.arrange(b);
        Tick();
        const auto at = ScreenTargets::TapPoint(b);
        EXPECT_EQ(at.has_value(), c.tappable);
        // Having a point is not enough: a tap there must click the target itself and nothing else.
        if (at) {
            clicks.clear();
            TapAt(*at);
            EXPECT_EQ(clicks, std::vector<std::string>{"Target"});
        }
        // Each case on a clean canvas.
        for (engine::Transform* t : std::vector<engine::Transform*>(hud->Children())) engine::Destroy(t->gameObject());
        // A whole frame passes before the next case builds its box, so the destroyed objects are
        // out of its way.
        Tick();
    }
}

TEST_F(ScreenTargetsTest, AnOverlayIsKnownByTheCloseButtonOverTheMiddle) {
    // A close button in a corner of the HUD is not an overlay.
    engine::Button* corner = MakeButton("CloseBanner", hud, {-400, -850}, {100, 100});
    Tick();
    EXPECT_EQ(ScreenTargets::OverlayCloseButton(), nullptr);
    ASSERT_TRUE(ScreenTargets::TapPoint(corner).has_value());

    // Order 1000 against the HUD's 10 puts this canvas on top.
    engine::Canvas* overlay = UiFactory::CreateCanvas("AdOverlay", 1000);
    engine::Image* screen = UiFactory::CreateImage(overlay->transform(), "Screen", "", {1080, 1920});
    UiFactory::Rect(screen)->Stretch();
    engine::Button* close = MakeButton("CloseButton", overlay->transform(), {430, 860}, {120, 120});
    close->SetInteractable(false);  // still counting down
    Tick();
    // The button is found even while it cannot be pressed. The bot can thus tell that an overlay
    // is up, while TapPoint stays empty until a tap would work.
    EXPECT_EQ(ScreenTargets::OverlayCloseButton(), close);
    EXPECT_FALSE(ScreenTargets::TapPoint(close).has_value());
    EXPECT_FALSE(ScreenTargets::TapPoint(corner).has_value()) << "the overlay covers the HUD";
    close->SetInteractable(true);
    const auto at = ScreenTargets::TapPoint(close);
    ASSERT_TRUE(at.has_value());
    TapAt(*at);
    EXPECT_EQ(clicks, std::vector<std::string>{"CloseButton"});
    overlay->gameObject()->SetActive(false);
    Tick();
    EXPECT_EQ(ScreenTargets::OverlayCloseButton(), nullptr);
}

TEST_F(ScreenTargetsTest, WorldPointsRoundTripAndFreePointsAvoidTheInterface) {
    const Vector2 s = *ScreenTargets::FromWorld({1.25f, -0.5f, 0});
    const auto w = ScreenTargets::ToWorld(s);
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(w->x, 1.25f, 1e-4f);
    EXPECT_NEAR(w->y, -0.5f, 1e-4f);
    // A screen position carries no depth; ToWorld puts this one back on the plane z = 0, where the
    // point started.
    EXPECT_NEAR(w->z, 0.0f, 1e-4f);

    // A panel over the lower part of the screen: a free point near it lies above.
    engine::Image* panel = Cover(hud, {0, -800}, {1080, 320});
    Tick();
    const engine::Rect r = static_cast<engine::RectTransform*>(panel->transform())->WorldRect();
    // Five pixels below the panel's top edge, so a free point lies just above it, well within the
    // 40 pixel search.
    const Vector2 inside(270, r.y + r.height - 5);
    ASSERT_FALSE(ScreenTargets::OverNoInterface(inside));
    const auto free = ScreenTargets::FreePointNear(inside, 40);
    ASSERT_TRUE(free.has_value());
    EXPECT_TRUE(ScreenTargets::OverNoInterface(*free));
    EXPECT_LE(glm::length(*free - inside), 40.0f + 1e-3f);
    // From the panel's middle the nearest edge is farther than 20 pixels; even at half scale the
    // 320 unit panel reaches 80 pixels each way. The search must give up and not return a covered
    // point.
    EXPECT_FALSE(ScreenTargets::FreePointNear({270, r.y + r.height * 0.5f}, 20).has_value());
}

}  // namespace
}  // namespace spindle::bot::test
