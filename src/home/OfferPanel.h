#pragma once
// The order screen: customers come one after another, each showing the
// outline of the piece they want and the coins it pays. Three normal orders
// and one best order (a VIP pattern behind a rewarded advert) are drawn once
// per home visit; Next cycles through the four, Accept starts the level.
// Shown and hidden without animation.
// Lifecycle: Awake (the four patterns, buttons), Start (the best reward, once
// per home scene; ShowPanel starts it early when needed).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonAnimation;
class Sprite;
class Text;
}  // namespace engine

namespace spindle {

class PatternShape;

class OfferPanel : public ShowHidable {
public:
    // Entry i is the reward of order i; the last is redrawn (400-500) per home scene.
    static inline std::array<int, 4> REWARD_COINS = {100, 150, 200, 220};
    static constexpr int NORMAL_PATTERNS_COUNT = 3;
    static constexpr int BEST_OFFER_INDEX = 3;
    static constexpr int BEST_REWARD_MIN = 400, BEST_REWARD_MAX = 500;

    std::vector<PatternShape*> curPatterns;
    int curOfferIndex = 0;
    engine::Ref<engine::SkeletonAnimation> curNpcObj;

    // Scene data.
    engine::Ref<engine::Image> patternImg;  // the outline view
    engine::Ref<engine::GameObject> patternConatainerObj, normalOfferContainerObj, bestOfferContainerObj;
    engine::Ref<engine::Text> rewardCoinNormalOfferTxt, rewardCoinBestOfferTxt;
    engine::Ref<engine::Button> nextOfferNormalBtn, nextOfferBestBtn, acceptNormalOfferBtn, acceptBestOfferBtn,
        closeNormalOfferBtn, closeBestOfferBtn;
    engine::Ref<engine::GameObject> bottomNavObj;

    // Shows the panel at order 1 with a new customer.
    void ShowPanel();
    void OnClickNext();
    void OnClickClose();
    void OnClickAcceptNormal();
    void OnClickAcceptBest();

    // The customer change is playing (cards hidden).
    bool Changing() const { return changing_; }
    // The outline picture of the order on screen.
    const std::shared_ptr<engine::Sprite>& OutlineSprite() const { return outline_; }

    void Awake() override;
    void Start() override;

private:
    void Begin();
    void UpdateReward();
    void UpdatePattern();
    void ShowNewOffer();
    void ChooseCustomer();
    void BringIn(engine::Transform* t, engine::Vector3 offset, engine::Vector3 scale);
    void StartLevel(const char* offerType);
    engine::Routine ChangeCustomer();

    bool begun_ = false;
    bool changing_ = false;
    std::vector<std::shared_ptr<engine::Sprite>> outlines_;  // per order, drawn once
    std::shared_ptr<engine::Sprite> outline_;
    std::vector<engine::Vector3> restPositions_;  // per customer, as placed in the scene
    std::vector<engine::Vector3> restScales_;
    engine::Vector2 normalCardRest_{0}, bestCardRest_{0};  // anchored positions
};

}  // namespace spindle
