#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DataTestFixture.h"
#include "data/DateTime.h"
#include "data/ModelExporter.h"
#include "data/PrefManager.h"
#include "home/CollectionStore.h"
#include "home/DailyRewardRules.h"
#include "home/RankRewardRules.h"
#include "home/TipJarRules.h"
#include "shop/ItemShopType.h"

namespace spindle {
namespace {

namespace fs = std::filesystem;
using ProgressionTest = test::DataTest;

DateTime Day(const char* ymd) { return *DateTime::Parse(std::string(ymd) + " 10:00:00"); }

TEST_F(ProgressionTest, DailyGiftsAreTakenOnePerCalendarDayInOrder) {
    PrefManager::SetCoin(0);
    // Three starts a week apart take days 1, 2 and 3: a missed day does not reset the calendar.
    const char* starts[] = {"2026-01-01", "2026-01-08", "2026-01-15"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(DailyRewardRules::ShouldOffer(false, true, Day(starts[i]))) << i;
        const auto gift = DailyRewardRules::Receive(1, Day(starts[i]));
        EXPECT_EQ(gift.day, i + 1);
        // The same day again: nothing more is offered.
        EXPECT_FALSE(DailyRewardRules::ShouldOffer(false, true, Day(starts[i])));
    }
    EXPECT_EQ(PrefManager::Coin(), 100 + 150);
    // Day 3 gives toy 8, owned and chosen, and no coins.
    EXPECT_TRUE(PrefManager::GetBool(ShopKeys::IsBoughtItem(ItemShopType::TOY, 8), false));
    EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(ItemShopType::TOY), 0), 8);
    EXPECT_EQ(DailyRewardRules::CurDay(), 4);
}

TEST_F(ProgressionTest, DailyGiftOfferRules) {
    const DateTime today = Day("2026-03-10");
    // Never on a first run, nor when the home was not entered from start-up.
    EXPECT_FALSE(DailyRewardRules::ShouldOffer(true, true, today));
    EXPECT_FALSE(DailyRewardRules::ShouldOffer(false, false, today));
    // A gift closed without taking it is offered again at the next start, even the same day.
    EXPECT_TRUE(DailyRewardRules::ShouldOffer(false, true, today));
    EXPECT_TRUE(DailyRewardRules::ShouldOffer(false, true, today));
    // Tripled coins on a coin day.
    PrefManager::SetCoin(10);
    EXPECT_EQ(DailyRewardRules::Receive(3, today).coins, 300);
    EXPECT_EQ(PrefManager::Coin(), 310);
    // A damaged stored day reads as absent (yesterday): offered the next day, not crashing.
    PrefManager::SetString(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE, "not a date");
    EXPECT_TRUE(DailyRewardRules::ShouldOffer(false, true, today));
    // After day 7 the calendar is done for good.
    PrefManager::SetCurDayReceivedDailyReward(7);
    PrefManager::SetDate(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE, Day("2026-03-09"));
    EXPECT_EQ(DailyRewardRules::Receive(1, today).toy, 9);
    EXPECT_EQ(PrefManager::CurDayReceivedDailyReward(), 8);
    EXPECT_FALSE(DailyRewardRules::ShouldOffer(false, true, Day("2027-01-01")));
    EXPECT_EQ(DailyRewardRules::Receive(1, Day("2027-01-01")).day, 0);
}

TEST_F(ProgressionTest, TipJarFillsToExactlyAThousandAndPaysOnlyWhenFull) {
    PrefManager::SetCoin(500);
    PrefManager::SetCoinTip(990);
    EXPECT_EQ(TipJarRules::AddTip(50), 1000);
    PrefManager::SetCoinTip(999);
    EXPECT_FALSE(TipJarRules::IsFull());
    EXPECT_EQ(TipJarRules::Payout(), -1);
    EXPECT_EQ(PrefManager::Coin(), 500);
    EXPECT_EQ(TipJarRules::AddTip(1), 1000);
    const int spentBefore = PrefManager::TotalCoinSpent();
    EXPECT_EQ(TipJarRules::Payout(), 1500);
    EXPECT_EQ(PrefManager::Coin(), 1500);
    EXPECT_EQ(PrefManager::CoinTip(), 0);
    EXPECT_EQ(PrefManager::TotalCoinSpent(), spentBefore);  // a rising balance is no spending
    // Stored nonsense stays within the jar.
    PrefManager::SetCoinTip(-40);
    EXPECT_EQ(TipJarRules::AddTip(10), 10);
}

TEST_F(ProgressionTest, RankRewardRowsUnlockOnLeavingTheirRank) {
    struct Case {
        int products;
        int claimableUpTo;  // rows 0..n-1 claimable, the rest locked
    };
    for (const Case c : {Case{9, 0}, Case{10, 1}, Case{300, 9}, Case{799, 9}, Case{800, 10}}) {
        PrefManager::SetCurrentLevel(c.products + 1);
        for (int i = 0; i < RankRewardRules::RANKS; ++i)
            EXPECT_EQ(RankRewardRules::StateOf(i),
                      i < c.claimableUpTo ? RankRewardRules::State::Claimable : RankRewardRules::State::Locked)
                << c.products << " products, row " << i;
    }
    // Claiming row 3 owns and chooses curtain 5; a second claim does nothing.
    PrefManager::SetCurrentLevel(301);
    EXPECT_TRUE(RankRewardRules::Claim(3));
    EXPECT_EQ(RankRewardRules::StateOf(3), RankRewardRules::State::Claimed);
    EXPECT_TRUE(PrefManager::GetBool(ShopKeys::IsBoughtItem(ItemShopType::CURTAIN, 5), false));
    EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(ItemShopType::CURTAIN), 0), 5);
    EXPECT_FALSE(RankRewardRules::Claim(3));
    EXPECT_FALSE(RankRewardRules::Claim(9));  // locked until 800
    EXPECT_EQ(RankRewardRules::MissionText(0).find("{0}"), std::string::npos);
}

void KeepPieceIn(int slot, int price) {
    ASSERT_TRUE(ModelExporter::WriteStringToFile("1 2 3 m|m|m|m|",
                                                 ModelExporter::FullPath(ModelExporter::MeshRelativePath(slot))));
    PrefManager::SetInt(PrefManager::Key(PrefManager::KEY_ITEM_COLLECTION_PRICE, slot), price);
}

TEST_F(ProgressionTest, SellingFreesThePlaceAndPaysOnce) {
    for (int s = 0; s < 6; ++s) KeepPieceIn(s, 90 + s);
    EXPECT_EQ(CollectionStore::ShelfOf(5), 1);
    EXPECT_EQ(CollectionStore::FirstSlotOf(1), 5);
    PrefManager::SetCoin(0);
    EXPECT_EQ(CollectionStore::Sell(2), 92);
    EXPECT_EQ(PrefManager::Coin(), 92);
    EXPECT_FALSE(CollectionStore::Sell(2));  // gone: never paid twice
    EXPECT_EQ(PrefManager::Coin(), 92);
    EXPECT_EQ(ModelExporter::FindFreeSlot(), 2);  // the next keep takes the lowest free place
    EXPECT_FALSE(CollectionStore::Sell(-1));
    EXPECT_FALSE(CollectionStore::Sell(50));
}

// A death at each step of a sale (piece taken aside, paid) or none: after the
// next start the piece is on its shelf and unpaid, or gone and paid exactly
// once, with nothing left aside; a second start pays nothing more.
TEST_F(ProgressionTest, ASaleCutShortIsFinishedAtTheNextStartAndPaidOnce) {
    const std::string db = (dir / "prefs.db").string();
    for (const char* step : {"aside", "paid", ""}) {
        SCOPED_TRACE(*step ? step : "no death");
        fs::remove_all(dir / "model");
        KeepPieceIn(3, 85);
        PrefManager::SetCoin(100);
        engine::PreferenceStore::CloseDefault();  // no connection carried across fork
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::PreferenceStore::OpenDefault(db);
            CollectionStore::stepHook = [step](const char* now) {
                if (std::string(now) == step) kill(getpid(), SIGKILL);
            };
            CollectionStore::Sell(3);
            engine::PreferenceStore::CloseDefault();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(WIFSIGNALED(status), *step != 0);
        engine::PreferenceStore::OpenDefault(db);
        for (int start = 0; start < 2; ++start) {
            CollectionStore::RecoverAtStart();
            EXPECT_FALSE(fs::exists(dir / "model" / "3"));
            EXPECT_EQ(PrefManager::Coin(), 185);
        }
        size_t left = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "model")) ++left;
        EXPECT_EQ(left, 0u) << "nothing left aside";
    }
}

// Makes renames inside `dir` fail: read-only for a normal user, immutable for root.
bool Freeze(const fs::path& dir, bool on) {
    if (::geteuid() != 0) return ::chmod(dir.c_str(), on ? 0555 : 0755) == 0;
    return std::system(("chattr " + std::string(on ? "+i " : "-i ") + dir.string() + " 2>/dev/null").c_str()) == 0;
}

TEST_F(ProgressionTest, APieceThatCannotBeTakenAwayIsNotPaidFor) {
    KeepPieceIn(4, 120);
    PrefManager::SetCoin(7);
    const fs::path models = dir / "model";
    if (!Freeze(models, true)) GTEST_SKIP() << "cannot make the folder read-only here";
    const auto paid = CollectionStore::Sell(4);
    Freeze(models, false);
    EXPECT_FALSE(paid);
    EXPECT_EQ(PrefManager::Coin(), 7);
    EXPECT_TRUE(fs::is_directory(models / "4"));
    EXPECT_EQ(CollectionStore::Sell(4), 120);  // once it can go, it sells
}

}  // namespace
}  // namespace spindle

namespace spindle {
namespace {

TEST_F(ProgressionTest, AFolderWithoutAReadableMeshIsAFreePlace) {
    KeepPieceIn(0, 90);
    KeepPieceIn(1, 90);
    // Place 2's folder lost its mesh (only a texture is left), place 3's mesh is cut short.
    fs::create_directories(dir / "model/2");
    std::ofstream(dir / "model/2/renderer_texture_item") << "x";
    KeepPieceIn(3, 90);
    std::ofstream(dir / "model/3/mesh_item.mesh", std::ios::trunc) << "1 2";
    EXPECT_FALSE(ModelExporter::HoldsPiece(2));
    EXPECT_FALSE(ModelExporter::HoldsPiece(3));
    EXPECT_TRUE(ModelExporter::HoldsPiece(1));
    EXPECT_EQ(ModelExporter::FindFreeSlot(), 2);
}

}  // namespace
}  // namespace spindle
