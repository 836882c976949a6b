// The tips jar's payout when the scene goes while its coins are still flying:
// the panel's wait and the flight both hold the "landed" flag, and each lets
// go of it once (a sanitizer build catches a second release). The jar shows
// emptied once its bar has drained.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/TipPanel.h"
#include "support/EngineFixture.h"

namespace spindle {
namespace {

class TipPanelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("spindle-tip-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(TipPanelTest, APayoutCutShortByTheSceneClosingPaysOnceAndLeavesCleanly) {
    PrefManager::SetCoin(5);
    PrefManager::SetCoinTip(1000);
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Home");
    engine::Text* balance = engine::UiFactory::CreateText(canvas->transform(), "Balance", "5", 40, {200, 60});
    auto* coins = engine::GameObject::Create("Flights", canvas->transform())->AddComponent<CoinManger>();
    TipPanel* tip = TipPanel::Build(canvas->transform(), coins, balance);
    tip->Show(false);
    Tick(5);
    tip->StartPayout();
    Tick(72);  // past the pause and the drain: the coins fly, the panel waits for them
    EXPECT_EQ(PrefManager::Coin(), 1005);
    EXPECT_EQ(PrefManager::CoinTip(), 0);
    EXPECT_LT(coins->PooledCoinCount(), static_cast<size_t>(coins->maxCoin)) << "coins in the air";
    EXPECT_TRUE(tip->Showing());
    EXPECT_EQ(tip->jarImg->SourceSprite(), engine::LoadUiSprite("home/tips_jar_empty")) << "emptied with its bar";
    engine::Destroy(canvas->gameObject());  // the scene goes, flight and wait with it
    Tick(3);
    EXPECT_EQ(PrefManager::Coin(), 1005);
}

}  // namespace
}  // namespace spindle
