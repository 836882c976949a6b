#include "shop/LeaderboardPanel.h"

#include <algorithm>
#include <climits>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "services/AnalyticsManager.h"
#include "shop/EditUsernamePanel.h"
#include "shop/ItemLeaderboard.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
constexpr const char* SCREEN = "leader_board";

void LogSelect(const char* buttonId) {
    AnalyticsManager::LogEvent(
        "select_content",
        {RankParameter(), {"screen_name", std::string(SCREEN)}, {"button_id", std::string(buttonId)}});
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void LeaderboardPanel::Awake() {
    if (confettiParticleSystem) confettiParticleSystem->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    if (scrollRect) scrollRectHeight = engine::UiFactory::Rect(scrollRect.Get())->GetRect().height;
    engine::Ref<LeaderboardPanel> self(this);
    auto bind = [self](const engine::Ref<engine::Button>& b, void (LeaderboardPanel::*fn)()) {
        if (b)
            b->onClick.Add([self, fn] {
                if (self) (self.Get()->*fn)();
            });
    };
    bind(closeBtn, &LeaderboardPanel::OnClickCloseBtn);
    bind(continueBtn, &LeaderboardPanel::OnClickContinueBtn);
    bind(editNameBtn, &LeaderboardPanel::OnClickEditNameBtn);
}

void LeaderboardPanel::OnEnable() {
    ShowHidable::OnEnable();
    ++opening_;
    SetActive(loadingObj, true);
    SetActive(playerContainerObj, false);
    SetActive(fetchDataSuccessContainerObj, false);
    if (engine::SkeletonAnimation* title = leaderboardSkeleton.Get(); title && title->HasSkeleton()) {
        title->SetAnimation("Appear", false);
        title->State().AddAnimation(0, "Loop", true, 0);
    }
    SetScrollHeight(normalHeightScrollRect);
    StartRoutine(FetchUserDataListRoutine(opening_), "Fetch");
    StartRoutine(DelayShowContent(0.5f), "DelayShowContent");
    AnalyticsManager::LogEvent("screen_view", {{"screen_name", std::string("leaderboard")}});
}

void LeaderboardPanel::OnDisable() {
    ShowHidable::OnDisable();
    StopAllRoutines();
    if (confettiParticleSystem) confettiParticleSystem->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
}

bool LeaderboardPanel::IsLoading() const { return loadingObj && loadingObj->ActiveSelf(); }

std::function<bool()> LeaderboardPanel::StillOpen() {
    engine::Ref<LeaderboardPanel> self(this);
    const uint64_t opening = opening_;
    return [self, opening] { return self && self->gameObject()->ActiveInHierarchy() && self->opening_ == opening; };
}

engine::Routine LeaderboardPanel::DelayShowContent(float seconds) {
    SetActive(contentContainerObj, false);
    co_await engine::Seconds(seconds);
    SetActive(contentContainerObj, true);
}

engine::Routine LeaderboardPanel::FetchUserDataListRoutine(uint64_t opening) {
    // Signed out: the loading indicator stays; close and continue still work.
    if (!Utility::IS_LOGGED_IN_GAMES_SERVICE) co_return;
    co_await engine::Seconds(1.0f);
    if (opening != opening_) co_return;
    auto open = StillOpen();
    engine::Ref<LeaderboardPanel> self(this);
    platform::GamesService::Get().LoadScores(GamesServiceIds::leaderboard_rankleaderboard,
                                             Utility::LEADERBOARD_ITEMS_COUNT,
                                             [open, self](const platform::LeaderboardScoreData& data) {
                                                 if (open() && data.valid) self->LoadAndDisplayUsers(data);
                                             });
}

void LeaderboardPanel::LoadAndDisplayUsers(const platform::LeaderboardScoreData& data) {
    std::vector<std::string> ids;
    ids.reserve(data.scores.size());
    for (const auto& s : data.scores) ids.push_back(s.userId);
    auto open = StillOpen();
    engine::Ref<LeaderboardPanel> self(this);
    platform::GamesService::Get().LoadUsers(ids, [open, self, data](const std::vector<platform::UserProfile>& users) {
        if (open() && !users.empty()) self->Display(data, users);
    });
}

const platform::UserProfile* LeaderboardPanel::FindUserById(const std::vector<platform::UserProfile>& profiles,
                                                            const std::string& id) {
    for (const auto& p : profiles)
        if (p.id == id) return &p;
    return nullptr;
}

void LeaderboardPanel::Display(const platform::LeaderboardScoreData& data,
                               const std::vector<platform::UserProfile>& profiles) {
    const std::string me = platform::GamesService::Get().UserId();
    const size_t limit = static_cast<size_t>(std::max(0, Utility::LEADERBOARD_ITEMS_COUNT));
    dataList.clear();
    for (const auto& score : data.scores) {
        if (const platform::UserProfile* p = FindUserById(profiles, score.userId)) {
            const int medal = static_cast<int>(std::clamp<int64_t>(score.value, INT_MIN, INT_MAX));
            dataList.push_back({p->userName, medal, !me.empty() && p->id == me, score.rank});
        }
        if (dataList.size() >= limit) break;
    }
    if (dataList.empty()) return;
    std::stable_sort(dataList.begin(), dataList.end(), [](const auto& a, const auto& b) { return a.Rank < b.Rank; });
    const auto mine = std::find_if(dataList.begin(), dataList.end(), [](const auto& d) { return d.IsPlayer; });
    if (HaveShowEffectRankInscreasing) {
        HaveShowEffectRankInscreasing = false;
        StartRoutine(ShowEffectRoutine(), "Effect");
    }
    if (mine != dataList.end()) {
        StartRoutine(DisplayCenterPlayerRankLeaderboardRoutine(static_cast<int>(mine - dataList.begin())), "Display");
        return;
    }
    ItemLeaderboardData player{platform::GamesService::Get().UserDisplayName(), PrefManager::GetCurrentRankIndex(),
                               true, INT_MAX};
    if (data.playerScore) {
        player.MedalIndex = static_cast<int>(std::clamp<int64_t>(data.playerScore->value, INT_MIN, INT_MAX));
        player.Rank = data.playerScore->rank;
    }
    StartRoutine(DisplayPlayerOutOfTopRankRoutine(player), "Display");
}

engine::Routine LeaderboardPanel::ShowEffectRoutine() {
    if (!confettiParticleSystem) co_return;
    confettiParticleSystem->Play();
    co_await engine::Seconds(5.0f);
    if (confettiParticleSystem) confettiParticleSystem->Stop();
}

engine::Routine LeaderboardPanel::DisplayPlayerOutOfTopRankRoutine(ItemLeaderboardData player) {
    UpdateData();
    if (playerItem) playerItem->SetUpData(player);
    co_await engine::NextFrame();
    SetActive(playerContainerObj, true);
    SetActive(loadingObj, false);
    SetActive(fetchDataSuccessContainerObj, true);
}

engine::Routine LeaderboardPanel::DisplayCenterPlayerRankLeaderboardRoutine(int index) {
    UpdateData();
    SetScrollHeight(heightScrollRectWhenPlayerInTopRank);
    // Laid out only while active: the list goes up under the loading
    // indicator so the rows can be measured.
    SetActive(fetchDataSuccessContainerObj, true);
    co_await engine::EndOfFrame();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0);
    co_await engine::EndOfFrame();
    const auto rows = Rows();
    if (scrollRect && index >= 0 && static_cast<size_t>(index) < rows.size())
        scrollRect->SetContentPosition(GetSnapToPosition(engine::UiFactory::Rect(rows[static_cast<size_t>(index)])));
    co_await engine::EndOfFrame();
    SetActive(loadingObj, false);
    SetActive(fetchDataSuccessContainerObj, true);
}

engine::Vector2 LeaderboardPanel::GetSnapToPosition(engine::RectTransform* row) const {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* content = contentRectTransform.Get();
    if (!scroll || !content || !row) return {};
    // Both measured at their pivots in the scroll view's space (the corners
    // bring the rectangles up to date first).
    engine::Transform* view = scroll->transform();
    const auto pivotY = [view](engine::RectTransform* r) {
        engine::Vector3 c[4];
        r->GetWorldCorners(c);
        const float bottom = view->InverseTransformPoint(c[0]).y, top = view->InverseTransformPoint(c[1]).y;
        return bottom + (top - bottom) * r->Pivot().y;
    };
    const float contentY = pivotY(content);
    const float rowY = pivotY(row);
    // The view as it is now (its height changes with the player's row).
    const float current = engine::UiFactory::Rect(scroll)->GetRect().height;
    const float viewHeight = current > 0 ? current : scrollRectHeight;
    float y = std::max(0.0f, contentY - rowY - viewHeight / 2);
    const float furthest = content->GetRect().height - viewHeight;
    if (furthest > 0) y = std::min(y, furthest);
    return {scroll->ContentPosition().x, y};
}

std::vector<ItemLeaderboard*> LeaderboardPanel::Rows() const {
    std::vector<ItemLeaderboard*> rows;
    if (engine::RectTransform* content = contentRectTransform.Get())
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* row = content->GetChild(i)->gameObject()->GetComponent<ItemLeaderboard>()) rows.push_back(row);
    return rows;
}

void LeaderboardPanel::UpdateData() {
    const auto rows = Rows();
    const size_t n = std::min(rows.size(), dataList.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < n) rows[i]->SetUpData(dataList[i]);
        rows[i]->gameObject()->SetActive(i < n);
    }
}

void LeaderboardPanel::UpdatePlayerNameUI() {
    const std::string name = EditUsernamePanel::StoredName();
    const auto rows = Rows();
    for (size_t i = 0; i < dataList.size() && i < rows.size(); ++i)
        if (dataList[i].IsPlayer) {
            rows[i]->UpdateNameTxt(name);
            break;
        }
    if (playerItem && playerItem->itemLeaderboardData.IsPlayer) playerItem->UpdateNameTxt(name);
}

void LeaderboardPanel::SetScrollHeight(float height) {
    if (scrollRect)
        engine::UiFactory::Rect(scrollRect.Get())->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

void LeaderboardPanel::CloseWith(std::function<void()> then) {
    // Taken now, so a second press while the panel hides cannot run it again.
    auto action = std::move(actionWhenClickCloseBtn);
    actionWhenClickCloseBtn = nullptr;
    Hide(true, [action = std::move(action), then = std::move(then)] {
        if (action) action();
        if (then) then();
    });
}

void LeaderboardPanel::OnClickCloseBtn() {
    AudioManager::ButtonClick();
    CloseWith({});
    LogSelect("leader_board_x");
}

void LeaderboardPanel::OnClickContinueBtn() {
    AudioManager::ButtonClick();
    CloseWith([] {
        if (ShowOfferAction) ShowOfferAction();
    });
    LogSelect("continue");
}

void LeaderboardPanel::OnClickEditNameBtn() {
    AudioManager::ButtonClick();
    if (editUsernamePanel) editUsernamePanel->Show(true);
    LogSelect("edit_name");
}

}  // namespace spindle
