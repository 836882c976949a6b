#pragma once
// The top players of the rank leaderboard, each with the medal of their rank.
// The list centres on the player's row when the player is among the rows
// shown, else the player's own row sits below the list. Each opening loads
// the board again; answers that come after the panel closed, or for an
// earlier opening, are dropped.
// The close action handed over by the rank-up panel runs exactly once,
// whichever button closes the panel; Continue then opens the next order.
// Lifecycle: Awake (confetti off, buttons, scroll height), OnEnable (loading,
// title animation, fetch), OnDisable (stops the routines).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/games/GamesService.h"
#include "shop/ItemLeaderboardData.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class SkeletonAnimation;
}  // namespace engine

namespace spindle {

class EditUsernamePanel;
class ItemLeaderboard;

class LeaderboardPanel : public ShowHidable {
public:
    // Scene-set.
    engine::Ref<engine::SkeletonAnimation> leaderboardSkeleton;  // "Appear", then "Loop"
    engine::Ref<engine::ParticleSystem> confettiParticleSystem;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentRectTransform;  // holds the row objects
    engine::Ref<engine::GameObject> contentContainerObj, fetchDataSuccessContainerObj, loadingObj;
    engine::Ref<engine::GameObject> playerContainerObj;  // the player's row below the list
    engine::Ref<ItemLeaderboard> playerItem;
    engine::Ref<EditUsernamePanel> editUsernamePanel;
    engine::Ref<engine::Button> editNameBtn, continueBtn, closeBtn;
    float normalHeightScrollRect = 900;
    float heightScrollRectWhenPlayerInTopRank = 1100;

    // Play the confetti at the next display (a score report just succeeded).
    bool HaveShowEffectRankInscreasing = false;
    // Runs once when the panel is next closed by one of its buttons, then is cleared.
    std::function<void()> actionWhenClickCloseBtn;
    // Opens the customer orders (the home screen's ShowOffer); set by the home.
    static inline std::function<void()> ShowOfferAction;

    // Lays the panel and its name editor out under `parent` (a full-screen
    // rectangle of a canvas), hidden, with `rows` row objects.
    static LeaderboardPanel* Build(engine::Transform* parent, int rows = 25);

    const std::vector<ItemLeaderboardData>& DataList() const { return dataList; }
    bool IsLoading() const;

    void OnClickCloseBtn();
    void OnClickContinueBtn();
    void OnClickEditNameBtn();
    void UpdateData();
    void UpdatePlayerNameUI();
    // The content position that puts `row` in the middle of the view (never above the top).
    engine::Vector2 GetSnapToPosition(engine::RectTransform* row) const;
    // The first profile with `id`, or nullptr.
    static const platform::UserProfile* FindUserById(const std::vector<platform::UserProfile>& profiles,
                                                     const std::string& id);
    void LoadAndDisplayUsers(const platform::LeaderboardScoreData& data);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FetchUserDataListRoutine(uint64_t opening);
    engine::Routine DelayShowContent(float seconds);
    engine::Routine ShowEffectRoutine();
    engine::Routine DisplayPlayerOutOfTopRankRoutine(ItemLeaderboardData player);
    engine::Routine DisplayCenterPlayerRankLeaderboardRoutine(int index);
    void Display(const platform::LeaderboardScoreData& data, const std::vector<platform::UserProfile>& profiles);
    void SetScrollHeight(float height);
    std::vector<ItemLeaderboard*> Rows() const;
    // Hides the panel, then runs the handed-over action (once) and `then`.
    void CloseWith(std::function<void()> then);
    // A guard for answers: true only while this opening is on screen.
    std::function<bool()> StillOpen();

    std::vector<ItemLeaderboardData> dataList;
    float scrollRectHeight = 0;
    uint64_t opening_ = 0;  // bumped at each opening
};

}  // namespace spindle
