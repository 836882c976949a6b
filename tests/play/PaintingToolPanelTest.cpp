// The painting tool panel and the colour picker in the real play scene: the
// first choices, the tabs, unlocking a colour with an advert (earned or
// closed early, across a restart), the palette's per-level lock, and the
// picker's hex field, drags and Done.
#include <algorithm>
#include <chrono>
#include <thread>

#include "data/PrefManager.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "platform/ads/AdNetwork.h"
#include "play/ColorPaintingState.h"
#include "play/ColorTable.h"
#include "play/ColourPickerController.h"
#include "play/EvaluatingState.h"
#include "play/ItemColor.h"
#include "play/ItemMarker.h"
#include "play/MarkerInfo.h"
#include "play/PaintingToolPanel.h"
#include "play/PopupColourPicker.h"
#include "play/SVImageControl.h"
#include "services/AdsManager.h"
#include "services/LoadingRewardAd.h"
#include "support/PlayFixture.h"

using namespace spindle;
using engine::Color;
using engine::Vector2;

namespace {

// Shows nothing: the test closes the advert, watched to the end or not.
class AdPresenterStub : public platform::AdPresenter {
public:
    void Present(platform::AdFormat, float, std::function<void(bool)> onDone) override {
        ++shown;
        done = std::move(onDone);
    }
    void Close(bool earned) {
        auto d = std::move(done);
        done = nullptr;
        if (d) d(earned);
    }
    int shown = 0;
    std::function<void(bool)> done;
};

constexpr int kFirstLockedColour = 8;

// Texels hold bytes.
void ExpectNear(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 0.5f / 255);
    EXPECT_NEAR(got.g, want.g, 0.5f / 255);
    EXPECT_NEAR(got.b, want.b, 0.5f / 255);
}

class PaintingToolPanelTest : public testing_support::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        platform::AdNetwork::Get().Reset();
        platform::AdSettings s;
        s.latency = 0;
        platform::AdNetwork::Get().Configure(s);
        platform::AdNetwork::Get().SetPresenter(&presenter);
        engine::GameObject::Create("Ads")->AddComponent<AdsManager>()->InitSdk(true);
        ASSERT_TRUE(TickUntil([] { return AdsManager::Instance()->CanShowRewardAd(); }));
    }
    void TearDown() override {
        platform::AdNetwork::Get().SetPresenter(nullptr);
        platform::AdNetwork::Get().Reset();
        PlayTest::TearDown();
    }
    // The network answers from its own thread.
    bool TickUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Tick();
        }
        return pred();
    }
    void ToPainting() {
        LoadPlay(0);
        Next();
        Next(80);
        ASSERT_NE(Painting(), nullptr);
        ASSERT_NE(Painting()->MarkerObj(), nullptr);
    }
    ColorPaintingState* Painting() { return Gm()->CurrentAs<ColorPaintingState>(); }
    PaintingToolPanel* Panel() { return Ui()->paintingToolPanel->GetComponent<PaintingToolPanel>(); }
    template <typename T, typename Index>
    std::vector<T*> Items(Index T::*index) {
        auto all = engine::GameObject::FindObjectsOfType<T>(true);
        std::sort(all.begin(), all.end(), [index](T* a, T* b) { return a->*index < b->*index; });
        return all;
    }
    std::vector<ItemColor*> Colours() { return Items(&ItemColor::indexOfThisColor); }
    std::vector<ItemMarker*> Markers() { return Items(&ItemMarker::indexOfThisMarker); }
    std::vector<int> TickedColours() {
        std::vector<int> out;
        for (ItemColor* c : Colours())
            if (c->TickShown()) out.push_back(c->indexOfThisColor);
        return out;
    }
    const ColorInfo& Info(int i) { return *ColorTable::Default().GetColorInfo(i); }
    // Taps a colour once its button can be tapped (the indicator lets it go when an advert is ready).
    void ClickWhenReady(ItemColor* item) {
        auto* button = item->GetComponent<engine::Button>();
        ASSERT_TRUE(TickUntil([&] { return button->Interactable() && AdsManager::Instance()->CanShowRewardAd(); }));
        item->OnClickItem();
    }
    void CloseAdvert(bool earned) {
        ASSERT_TRUE(TickUntil([&] { return presenter.done != nullptr; }));
        presenter.Close(earned);
        // The next advert loads once this one's callbacks have all run.
        ASSERT_TRUE(TickUntil([] { return AdsManager::Instance()->CanShowRewardAd(); }));
        Tick();
    }
    PopupColourPicker* Popup() { return Panel()->colourPickerPopup.Get(); }
    ColourPickerController* Picker() { return Popup()->colourPickerController.Get(); }
    void OpenPicker() {
        Panel()->hasPaletteUnlocked = true;
        Panel()->OnClickPalette();
        ASSERT_TRUE(TickUntil([&] { return Popup()->CurrentShowState() == ShowState::Show; }));
        Tick();
    }
    static Vector2 At(engine::Component* widget, float fx, float fy) {
        const engine::Rect r = dynamic_cast<engine::RectTransform*>(widget->transform())->WorldRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    void Finger(engine::PointerAction action, Vector2 at) {
        engine::Input::Push({0, action, at});
        Tick();
    }
    size_t Step4Prompts() {
        size_t n = 0;
        for (const auto& e : Events("reward_prompt")) n += e["screen_name"] == "step_4";
        return n;
    }
    AdPresenterStub presenter;
};

TEST_F(PaintingToolPanelTest, FirstEntryTicksColourZeroAndMarkerTwoAndTheTabsSwitch) {
    ToPainting();
    EXPECT_EQ(TickedColours(), std::vector<int>{0});
    EXPECT_EQ(Painting()->CurrentBrushColor(), Info(0).startColor);
    EXPECT_EQ(Painting()->MarkerObj()->GetName(), "marker_2");
    // Locked items carry the advert badge; usable ones do not.
    const auto colours = Colours();
    ASSERT_EQ(colours.size(), static_cast<size_t>(ColorTable::Default().Count()));
    for (ItemColor* c : colours) EXPECT_EQ(c->AdsBadgeShown(), !c->isFreeColor) << c->indexOfThisColor;
    EXPECT_FALSE(colours[kFirstLockedColour]->isFreeColor);
    const size_t colourPrompts = colours.size() - kFirstLockedColour;
    EXPECT_EQ(Step4Prompts(), 1 + colourPrompts);  // the palette and each locked colour

    PaintingToolPanel* panel = Panel();
    EXPECT_TRUE(panel->ColorTabSelected());
    EXPECT_FALSE(panel->markersContainer->ActiveSelf());
    EXPECT_FALSE(panel->colorTabMaskObj->ActiveSelf());
    EXPECT_TRUE(panel->markerTabMaskObj->ActiveSelf());
    panel->markerTabBtn->onClick.Invoke();
    Tick();
    EXPECT_FALSE(panel->colorsContainer->ActiveSelf());
    EXPECT_TRUE(panel->markersContainer->ActiveSelf());
    EXPECT_TRUE(panel->colorTabMaskObj->ActiveSelf());
    EXPECT_FALSE(panel->markerTabMaskObj->ActiveSelf());
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 5u);
    for (ItemMarker* m : markers) {
        EXPECT_EQ(m->TickShown(), m->indexOfThisMarker == 2);
        EXPECT_EQ(m->AdsBadgeShown(), !m->isFreeMarker);
    }
    EXPECT_EQ(Step4Prompts(), 1 + colourPrompts + markers.size());  // every marker, shown
    // The pen pictures outlive the asset cache's clean-up after a scene is built.
    engine::AssetDatabase::ReleaseUnused();
    for (ItemMarker* m : markers) {
        auto* pic = m->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(pic->GetSprite().texture.get(), engine::AssetDatabase::LoadTexture(m->markerInfo->image).get());
    }
    // Choosing the marker in hand again changes nothing.
    markers[2]->OnClickItem();
    EXPECT_FALSE(Painting()->IsReplacingMarker());
    markers[1]->OnClickItem();
    EXPECT_TRUE(Painting()->IsReplacingMarker());
    EXPECT_TRUE(markers[1]->TickShown());
    EXPECT_FALSE(markers[2]->TickShown());
    panel->colorTabBtn->onClick.Invoke();
    EXPECT_TRUE(panel->ColorTabSelected());
    EXPECT_FALSE(panel->markersContainer->ActiveSelf());
}

TEST_F(PaintingToolPanelTest, AdvertWatchedUnlocksAColourForGoodClosedEarlyLeavesItLocked) {
    ToPainting();
    const std::string key = std::string(PrefManager::KEY_IS_OWNED_COLOR) + std::to_string(kFirstLockedColour);
    ItemColor* locked = Colours()[kFirstLockedColour];

    ClickWhenReady(locked);
    CloseAdvert(false);
    EXPECT_FALSE(locked->isFreeColor);
    EXPECT_FALSE(PrefManager::HasKey(key));
    EXPECT_EQ(TickedColours(), std::vector<int>{0});
    EXPECT_EQ(Events("reward_show").size(), 1u);
    EXPECT_TRUE(Events("reward_complete").empty());

    ClickWhenReady(locked);
    CloseAdvert(true);
    ASSERT_TRUE(TickUntil([&] { return locked->isFreeColor; }));
    EXPECT_TRUE(PrefManager::GetBool(key, false));
    EXPECT_EQ(TickedColours(), std::vector<int>{kFirstLockedColour});
    EXPECT_FALSE(locked->AdsBadgeShown());
    EXPECT_EQ(Painting()->CurrentBrushColor(), Info(kFirstLockedColour).startColor);
    EXPECT_FALSE(locked->loadingRewardAd->IsStartable());
    EXPECT_EQ(Events("reward_complete").back()["reward_id"], "color_9");

    // A new launch: the store read afresh, the scene built anew.
    engine::PreferenceStore::CloseDefault();
    engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
    ToPainting();
    const auto colours = Colours();
    EXPECT_TRUE(colours[kFirstLockedColour]->isFreeColor);
    EXPECT_FALSE(colours[kFirstLockedColour]->AdsBadgeShown());
    EXPECT_TRUE(colours[kFirstLockedColour]->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(colours[kFirstLockedColour + 1]->isFreeColor);
}

TEST_F(PaintingToolPanelTest, ThePaletteIsUnlockedForOneLevelOnly) {
    ToPainting();
    PaintingToolPanel* panel = Panel();
    EXPECT_TRUE(panel->palettAdIconObj->ActiveSelf());
    panel->OnClickPalette();
    CloseAdvert(false);
    EXPECT_FALSE(panel->hasPaletteUnlocked);
    EXPECT_FALSE(Popup()->Showing());

    panel->OnClickPalette();
    CloseAdvert(true);
    ASSERT_TRUE(TickUntil([&] { return panel->hasPaletteUnlocked; }));
    EXPECT_TRUE(Popup()->Showing());
    EXPECT_FALSE(panel->palettAdIconObj->ActiveSelf());
    Popup()->closeBtn->onClick.Invoke();
    ASSERT_TRUE(TickUntil([&] { return !Popup()->Showing(); }));
    // Paid for: it opens again without an advert.
    const int adverts = presenter.shown;
    panel->OnClickPalette();
    EXPECT_TRUE(Popup()->Showing());
    EXPECT_EQ(presenter.shown, adverts);
    Popup()->Hide(false);

    // A replay from the results locks it again and shows the colours tab.
    panel->markerTabBtn->onClick.Invoke();
    Next();
    ASSERT_NE(Gm()->CurrentAs<EvaluatingState>(), nullptr);
    Gm()->ResetState();
    EXPECT_FALSE(panel->hasPaletteUnlocked);
    EXPECT_TRUE(panel->palettAdIconObj->ActiveSelf());
    EXPECT_TRUE(panel->ColorTabSelected());
    Next();
    Next(80);
    ASSERT_NE(Painting(), nullptr);
    EXPECT_EQ(TickedColours(), std::vector<int>{0});
    panel->markerTabBtn->onClick.Invoke();
    EXPECT_TRUE(Markers()[2]->TickShown());
}

TEST_F(PaintingToolPanelTest, HexFieldTakesSixOrEightDigitsAndShowsTheColourAgainOnAnythingElse) {
    ToPainting();
    OpenPicker();
    ColourPickerController* picker = Picker();
    engine::InputField* hex = picker->hexInputField.Get();
    EXPECT_EQ(hex->GetText(), "000000");  // starts black
    hex->SetText("00FF00");
    picker->OnColourHexInputFieldEndEdit();
    EXPECT_NEAR(picker->CurHue, 1 / 3.0f, 1e-5f);
    EXPECT_EQ(picker->CurSat, 1.0f);
    EXPECT_EQ(picker->CurVal, 1.0f);
    EXPECT_NEAR(picker->hueSlider->Value(), 1 / 3.0f, 1e-5f);
    EXPECT_EQ(hex->GetText(), "00FF00");
    EXPECT_EQ(picker->OutputTexture()->GetPixel(0, 7), Color(0, 1, 0, 1));
    ExpectNear(picker->SVTexture()->GetPixel(15, 15), Color::HSVToRGB(1 / 3.0f, 15 / 16.0f, 15 / 16.0f));
    for (const char* bad : {"#12345", "12345G", "", " #123456", "0x123456", "F00", "lime"}) {
        hex->SetText(bad);
        picker->OnColourHexInputFieldEndEdit();
        EXPECT_EQ(picker->CurColor(), Color(0, 1, 0, 1)) << '"' << bad << '"';
        EXPECT_EQ(hex->GetText(), "00FF00") << '"' << bad << '"';
    }
    hex->SetText("#3dad5580");  // a '#' and an alpha are fine; the brush stays opaque
    picker->OnColourHexInputFieldEndEdit();
    EXPECT_EQ(hex->GetText(), "3DAD55");
    EXPECT_EQ(picker->CurColor().a, 1.0f);
}

TEST_F(PaintingToolPanelTest, DraggingTheSquareAndTheStripFollowsTheFingerAndKeepsTheLastValue) {
    ToPainting();
    OpenPicker();
    ColourPickerController* picker = Picker();
    SVImageControl* square = picker->svImageControl.Get();
    auto* ring = dynamic_cast<engine::RectTransform*>(square->pickerImg->transform());
    Finger(engine::PointerAction::Down, At(square, 0.5f, 0.5f));
    EXPECT_NEAR(picker->CurSat, 0.5f, 0.01f);
    EXPECT_NEAR(picker->CurVal, 0.5f, 0.01f);
    Finger(engine::PointerAction::Move, At(square, 0.75f, 0.25f));
    EXPECT_NEAR(picker->CurSat, 0.75f, 0.01f);
    EXPECT_NEAR(picker->CurVal, 0.25f, 0.01f);
    // Past the top-right corner, then let go out there.
    Finger(engine::PointerAction::Move, At(square, 1.3f, 1.2f));
    Finger(engine::PointerAction::Up, At(square, 1.3f, 1.2f));
    EXPECT_EQ(picker->CurSat, 1.0f);
    EXPECT_EQ(picker->CurVal, 1.0f);
    const engine::Rect r = dynamic_cast<engine::RectTransform*>(square->transform())->WorldRect();
    const engine::Rect k = ring->WorldRect();
    EXPECT_NEAR(k.center().x, r.xMax(), 1.0f);
    EXPECT_NEAR(k.center().y, r.yMax(), 1.0f);
    Finger(engine::PointerAction::Down, At(square, 0.3f, 0.3f));
    Finger(engine::PointerAction::Move, At(square, -0.4f, -0.2f));
    Finger(engine::PointerAction::Up, At(square, -0.4f, -0.2f));
    EXPECT_EQ(picker->CurSat, 0.0f);
    EXPECT_EQ(picker->CurVal, 0.0f);

    engine::Slider* strip = picker->hueSlider.Get();
    Finger(engine::PointerAction::Down, At(strip, 0.5f, 0.5f));
    EXPECT_NEAR(picker->CurHue, 0.5f, 0.02f);
    Finger(engine::PointerAction::Move, At(strip, 0.5f, 0.25f));
    EXPECT_NEAR(picker->CurHue, 0.25f, 0.02f);
    ExpectNear(picker->SVTexture()->GetPixel(15, 15), Color::HSVToRGB(picker->CurHue, 15 / 16.0f, 15 / 16.0f));
    Finger(engine::PointerAction::Move, At(strip, 3.0f, -0.5f));  // off to the side and below
    Finger(engine::PointerAction::Up, At(strip, 3.0f, -0.5f));
    EXPECT_EQ(picker->CurHue, 0.0f);
    Tick(5);
    EXPECT_EQ(picker->CurHue, 0.0f);
    EXPECT_TRUE(Popup()->Showing());  // nothing underneath took the release
}

TEST_F(PaintingToolPanelTest, DoneClearsTheTicksAndPaintsThePickedColour) {
    ToPainting();
    OpenPicker();
    ColourPickerController* picker = Picker();
    picker->hexInputField->SetText("3DAD55");
    picker->OnColourHexInputFieldEndEdit();
    const Color picked = picker->CurColor();
    Popup()->doneBtn->onClick.Invoke();
    ASSERT_TRUE(TickUntil([&] { return !Popup()->Showing(); }));
    EXPECT_TRUE(TickedColours().empty());
    // The pen went out of sight, not onto the camera's plane where it would stay clipped.
    const float penZ = Painting()->MarkerObj()->transform()->Position().z;
    engine::Camera* cam = engine::Camera::Main();
    EXPECT_GT(penZ - cam->transform()->Position().z, cam->nearClipPlane);
    // A constant colour: the sweep stays on it while painting.
    const Vector2 onWood(540, 1100);
    engine::Input::Push({0, engine::PointerAction::Down, onWood});
    for (int f = 0; f < 70; ++f) {
        Tick();
        EXPECT_EQ(Painting()->CurrentBrushColor(), picked);
    }
    engine::Input::Push({0, engine::PointerAction::Up, onWood});
    Tick();
    // A colour item brings its pair back.
    Colours()[3]->OnClickItem();
    EXPECT_EQ(TickedColours(), std::vector<int>{3});
    Tick(70);
    EXPECT_NE(Painting()->CurrentBrushColor(), picked);
}

}  // namespace
