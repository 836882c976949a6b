#include "bot/MissionErrands.h"

#include <cstdio>

#include "bot/HomeErrands.h"
#include "bot/PlayerBot.h"
#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "home/HomeUiController.h"
#include "shop/ItemMission.h"
#include "shop/LeaderboardPanel.h"
#include "shop/MissionManager.h"
#include "shop/MissionPanel.h"

namespace spindle::bot {

namespace {

engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<engine::Button>& b) {
    return engine::Ref<engine::GameObject>(b ? b->gameObject() : nullptr);
}

MissionPanel* Missions() {
    HomeUiController* home = HomeUiController::Instance();
    return home ? dynamic_cast<MissionPanel*>(home->missionPanel.Get()) : nullptr;
}

LeaderboardPanel* Board() {
    HomeUiController* home = HomeUiController::Instance();
    return home ? dynamic_cast<LeaderboardPanel*>(home->leaderboardPanel.Get()) : nullptr;
}

// Shown and done animating in.
bool Up(ShowHidable* p) { return p && p->Showing() && p->CurrentShowState() == ShowState::Show; }

// The first claimable row of the visible tab, or none.
engine::Ref<engine::GameObject> FirstClaim(MissionPanel* panel, MissionType type) {
    engine::GameObject* list =
        (type == MissionType::Daily ? panel->itemDailyMissionContainerObj : panel->itemAchievementContainerObj).Get();
    for (size_t i = 0; list && i < list->transform()->ChildCount(); ++i) {
        auto* row = list->transform()->GetChild(i)->gameObject()->GetComponent<ItemMission>();
        if (row && row->gameObject()->ActiveInHierarchy() && row->claimBtn && row->claimBtn->gameObject()->ActiveSelf())
            return ObjectOf(row->claimBtn);
    }
    return {};
}

engine::Routine ClaimAllDaily(PlayerBot& bot, MissionPanel* panel) {
    const engine::Ref<MissionPanel> ref(panel);
    if (!ref->completeAllBtn || !ref->completeAllBtn->Interactable()) co_return;
    const int before = PrefManager::Coin();
    bool tapped = false;
    co_await bot.Tap(ObjectOf(ref->completeAllBtn), 120, &tapped);
    const int after = PrefManager::Coin();
    std::fprintf(stderr, "bot: missions: claim all daily quests, +%d coins (balance %d -> %d)\n", after - before,
                 before, after);
    co_await bot.Wait(70);  // the coins fly to the counter
}

engine::Routine ClaimOneAchievement(PlayerBot& bot, MissionPanel* panel) {
    const engine::Ref<MissionPanel> ref(panel);
    bool tapped = false;
    co_await bot.Tap(ObjectOf(ref->inactiveAchievementTitleBtn), 120, &tapped);
    co_await bot.Wait(10);
    if (!ref) co_return;
    const engine::Ref<engine::GameObject> claim = FirstClaim(ref.Get(), MissionType::Achievement);
    if (!claim) co_return;
    const int before = PrefManager::Coin();
    co_await bot.Tap(claim, 120, &tapped);
    std::fprintf(stderr, "bot: missions: claim one achievement, +%d coins (balance %d)\n", PrefManager::Coin() - before,
                 PrefManager::Coin());
    co_await bot.Wait(80);
}

engine::Routine MissionErrand(PlayerBot& bot, int levelIndex) {
    (void)levelIndex;
    HomeUiController* home = HomeUiController::Instance();
    MissionManager* manager = MissionManager::Instance();
    if (!home || !manager || !manager->HasCompleteMission() || !Missions()) co_return;
    bool tapped = false;
    co_await bot.Tap(ObjectOf(home->missionBtn), 120, &tapped);
    bool up = false;
    co_await bot.WaitUntil([] { return Up(Missions()); }, 180, &up);
    if (!up) co_return;
    bot.Screenshot("missions");
    co_await ClaimAllDaily(bot, Missions());
    if (MissionPanel* p = Missions()) co_await ClaimOneAchievement(bot, p);
    if (MissionPanel* p = Missions()) co_await bot.Tap(ObjectOf(p->closeBtn), 120, &tapped);
    co_await bot.WaitUntil([] { return !Missions() || !Missions()->Showing(); }, 180, nullptr);
}

engine::Routine LeaderboardErrand(PlayerBot& bot, int levelIndex) {
    // Every other visit: a look at the board, then close.
    HomeUiController* home = HomeUiController::Instance();
    if (levelIndex % 2 == 0 || !home || !Board()) co_return;
    bool tapped = false;
    co_await bot.Tap(ObjectOf(home->leaderboardBtn), 120, &tapped);
    co_await bot.WaitUntil([] { return Up(Board()); }, 180, nullptr);
    // Signed out the board keeps loading; it is closed either way.
    bool loaded = false;
    co_await bot.WaitUntil([] { return Board() && !Board()->IsLoading(); }, 300, &loaded);
    bot.Screenshot("leaderboard");
    std::fprintf(stderr, "bot: leaderboard: %s\n", loaded ? "shown" : "still loading (signed out)");
    if (LeaderboardPanel* b = Board()) co_await bot.Tap(ObjectOf(b->closeBtn), 120, &tapped);
    co_await bot.WaitUntil([] { return !Board() || !Board()->Showing(); }, 180, nullptr);
}

}  // namespace

void MissionErrands::Register() {
    HomeErrands::Add("missions", MissionErrand);
    HomeErrands::Add("leaderboard", LeaderboardErrand);
}

}  // namespace spindle::bot
