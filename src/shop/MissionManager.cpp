#include "shop/MissionManager.h"

#include <climits>

#include "data/DateTime.h"
#include "data/PrefManager.h"
#include "engine/core/Time.h"
#include "play/EvaluatingPanel.h"
#include "shop/MissionBuyProductInShop.h"
#include "shop/MissionCompleteAllDailyTask.h"
#include "shop/MissionCompleteProduct.h"
#include "shop/MissionFirstLoginInDay.h"
#include "shop/MissionLoginContinuous.h"
#include "shop/MissionOnline.h"
#include "shop/MissionSpendCoin.h"

namespace spindle {

namespace {
std::function<void()> FindAction(MissionSpec::Go go) {
    // Looked up when pressed: the home screen installs them after the lists exist.
    switch (go) {
        case MissionSpec::Go::Offers:
            return [] {
                if (MissionManager::ShowOfferAction) MissionManager::ShowOfferAction();
            };
        case MissionSpec::Go::Shop:
            return [] {
                if (MissionManager::ShowShopAction) MissionManager::ShowShopAction();
            };
        case MissionSpec::Go::None: break;
    }
    return {};
}
}  // namespace

void MissionManager::CountShopPurchase() {
    const int count = PrefManager::ProductsBoughtInShopCount();
    if (count < INT_MAX) PrefManager::SetProductsBoughtInShopCount(count + 1);
}

void MissionManager::OnInit() {
    CountLogin();
    MissionOnline::MarkRunStart();
    if (const auto& catalogue = MissionCatalogue::Default()) Build(*catalogue);
    productToken_ = EvaluatingPanel::ProductCompleted.Add([this](int n, int pct) { OnProductCompleted(n, pct); });
    spendToken_ = PrefManager::CoinSpent.Add([this](int spent) { OnCoinSpent(spent); });
    listening_ = true;
}

void MissionManager::CountLogin() {
    const DateTime today = DateTime::Today();
    const DateTime first = PrefManager::GetDate(PrefManager::KEY_FIRST_LOGIN_DATE, today);
    const int day = DateTime::CalendarDaysBetween(first, today);
    keyLoginTimesCountInDay = PrefManager::Key(PrefManager::KEY_LOGIN_TIMES_COUNT_IN_DAY, day);
    const int stored = PrefManager::GetInt(keyLoginTimesCountInDay, 0);
    loginTimesCountInDay = stored < INT_MAX ? stored + 1 : stored;
    PrefManager::SetInt(keyLoginTimesCountInDay, loginTimesCountInDay);
}

void MissionManager::Build(const MissionCatalogue& catalogue) {
    dailyMissions.clear();
    achievementMissions.clear();
    for (const auto& spec : catalogue.daily) dailyMissions.push_back(Make(spec, &dailyMissions));
    for (const auto& spec : catalogue.achievements) achievementMissions.push_back(Make(spec, &dailyMissions));
}

std::unique_ptr<Mission> MissionManager::Make(const MissionSpec& s, const MissionList* dailyList) const {
    auto go = FindAction(s.go);
    if (s.kind == "MissionFirstLoginInDay")
        return std::make_unique<MissionFirstLoginInDay>(s.description, s.rewardCoin, go);
    if (s.kind == "MissionOnline")
        return std::make_unique<MissionOnline>(s.type, s.description, s.rewardCoin, s.seconds, go);
    if (s.kind == "MissionCompleteProduct")
        return std::make_unique<MissionCompleteProduct>(s.type, s.description, s.rewardCoin, s.products, s.percent, go);
    if (s.kind == "MissionSpendCoin")
        return std::make_unique<MissionSpendCoin>(s.type, s.description, s.rewardCoin, s.coins, go);
    if (s.kind == "MissionCompleteAllDailyTask")
        return std::make_unique<MissionCompleteAllDailyTask>(s.description, s.rewardCoin, dailyList, go);
    if (s.kind == "MissionLoginContinuous")
        return std::make_unique<MissionLoginContinuous>(s.description, s.rewardCoin, s.days, go);
    return std::make_unique<MissionBuyProductInShop>(s.description, s.rewardCoin, s.products, go);
}

bool MissionManager::HasCompleteMission() const {
    for (const auto* list : {&dailyMissions, &achievementMissions})
        for (const auto& m : *list)
            if (IsClaimable(*m)) return true;
    return false;
}

int MissionManager::Claim(Mission& mission) {
    if (!IsClaimable(mission)) return 0;
    // The coins and the claim reach the disk together or not at all. A
    // commit that is only held in memory still counts: it is retried.
    PrefManager::Transaction tx;
    PrefManager::SetCoin(PrefManager::AddCoins(PrefManager::Coin(), mission.RewardCoin()));
    mission.SetIsRewardReceived(true);
    tx.Commit();
    return mission.RewardCoin();
}

int MissionManager::ClaimAll(MissionType type, std::vector<int>* claimed) {
    long long total = 0;
    const MissionList& list = Missions(type);
    PrefManager::Transaction tx;
    // In list order: "Complete all Daily Quests" is last and sees the others claimed.
    for (size_t i = 0; i < list.size(); ++i) {
        Mission& m = *list[i];
        if (!IsClaimable(m)) continue;
        m.SetIsRewardReceived(true);
        total += m.RewardCoin();
        if (claimed) claimed->push_back(static_cast<int>(i));
    }
    if (total > 0) PrefManager::SetCoin(PrefManager::AddCoins(PrefManager::Coin(), total));
    tx.Commit();
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

void MissionManager::SaveAllStates() {
    for (const auto* list : {&dailyMissions, &achievementMissions})
        for (const auto& m : *list) m->SaveState();
}

void MissionManager::Update() {
    // An online goal is written down once reached, so quitting without a
    // focus change keeps it.
    const float now = engine::Time::RealtimeSinceStartup();
    if (now < nextOnlineCheck_) return;
    nextOnlineCheck_ = now + 1.0f;
    for (const auto* list : {&dailyMissions, &achievementMissions})
        for (const auto& m : *list)
            if (auto* online = dynamic_cast<MissionOnline*>(m.get())) online->SaveState();
}

void MissionManager::OnDestroy() {
    // Only the instance that won listens; a losing copy has nothing to save.
    if (!listening_) return;
    SaveAllStates();
    EvaluatingPanel::ProductCompleted.Remove(productToken_);
    PrefManager::CoinSpent.Remove(spendToken_);
    listening_ = false;
}

void MissionManager::OnProductCompleted(int count, int accuracyPercent) {
    for (const auto* list : {&dailyMissions, &achievementMissions})
        for (const auto& m : *list)
            if (auto* product = dynamic_cast<MissionCompleteProduct*>(m.get()))
                product->UpdateCompleteProductCount(count, static_cast<float>(accuracyPercent));
}

void MissionManager::OnCoinSpent(int spent) {
    for (const auto& m : dailyMissions)
        if (auto* spend = dynamic_cast<MissionSpendCoin*>(m.get())) spend->UpdateSpendCoin(spent);
}

}  // namespace spindle
