// The bot at home: it waits out the start-up screen and the return sequence,
// runs the home errands, presses Play, reads the order panel and accepts an
// order (at once, after Next, or the best order through its advert).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bot/HomeErrands.h"
#include "bot/PlayerBot.h"
#include "bot/ScreenTargets.h"
#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/HomeUiController.h"
#include "home/OfferPanel.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"
#include "play/GameManager.h"
#include "play/TurningState.h"
#include "ui/LoadingPanel.h"
#include "ui/SharedUIManager.h"

namespace spindle::bot {

namespace {

std::vector<std::pair<std::string, HomeErrands::Errand>>& Errands() {
    static std::vector<std::pair<std::string, HomeErrands::Errand>> list;
    return list;
}

// Times Next is pressed before accepting, by level: none, once, and round to
// the best order (the fourth), which pays through a rewarded advert.
// Frames into the customer's reaction, and into the tip's flight, of their pictures.
constexpr int kShotAfterFrames = 14;
constexpr int kComeInFrames = 24;

int NextsFor(int index) {
    static constexpr int kNexts[] = {0, 1, OfferPanel::BEST_OFFER_INDEX};
    return kNexts[static_cast<size_t>(index) % 3];
}

OfferPanel* ShownOffer() {
    HomeUiController* home = HomeUiController::Instance();
    OfferPanel* p = home ? home->offerPanel.Get() : nullptr;
    return p && p->gameObject()->ActiveInHierarchy() ? p : nullptr;
}

// The card on screen has settled and its buttons answer.
bool OfferReady(OfferPanel* p, bool best) {
    if (!p || p->Changing()) return false;
    const auto& accept = best ? p->acceptBestOfferBtn : p->acceptNormalOfferBtn;
    return ScreenTargets::TapPoint(accept.Get()).has_value();
}

// "+150" as 150, the way a player reads the card.
int ReadReward(const engine::Ref<engine::Text>& text) {
    if (!text) return 0;
    const std::string& s = text->GetText();
    return std::atoi(s.c_str() + (s.empty() || s[0] != '+' ? 0 : 1));
}

}  // namespace

void HomeErrands::Add(const std::string& name, Errand errand) {
    for (auto& [n, e] : Errands())
        if (n == name) {
            e = std::move(errand);
            return;
        }
    Errands().emplace_back(name, std::move(errand));
}

const std::vector<std::pair<std::string, HomeErrands::Errand>>& HomeErrands::All() { return Errands(); }

bool PlayerBot::HomeSettled() {
    HomeUiController* home = HomeUiController::Instance();
    if (!home || engine::SceneManager::GetActiveScene().name != "Home") return false;
    if (SharedUIManager* shared = SharedUIManager::Instance())
        if (LoadingPanel* curtain = shared->loadingPanel.Get(); curtain && curtain->Showing()) return false;
    return !home->SequenceRunning() || ShownOffer();
}

engine::Routine PlayerBot::LastVisitHome() {
    // The last level's return (its kept piece presented, say) is played out
    // too; errands only look (level -1) so nothing moves after the last report.
    bool home = false;
    std::function<bool()> settled = HomeSettled;
    co_await WaitUntil(settled, 900, &home);
    if (!home || ShownOffer()) co_return;
    for (const auto& errand : HomeErrands::All()) co_await errand.second(*this, -1);
}

void PlayerBot::NoteSold(int slot) {
    if (level_) level_->soldSlots.push_back(slot);
}

engine::Routine PlayerBot::AtHome(int index) {
    // Home is up and its return sequence (reaction, tip) has played out, or
    // it went straight on to the next order.
    int reactionFrames = 0, flyingFrames = 0;
    std::function<bool()> settled = [this, &reactionFrames, &flyingFrames] {
        // Pictures of the return sequence: the customer's reaction, the tip on its way.
        HomeUiController* home = HomeUiController::Instance();
        if (home && home->SequenceRunning() && home->NpcContainerObj() && home->NpcContainerObj()->ActiveSelf()) {
            CoinManger* tips = home->tipCoinManager.Get();
            const bool flying = tips && tips->PooledCoinCount() < static_cast<size_t>(tips->maxCoin);
            if (++(flying ? flyingFrames : reactionFrames) == kShotAfterFrames)
                Screenshot(flying ? "return_tip" : "return_reaction");
        }
        return HomeSettled();
    };
    co_await WaitUntil(settled, -1, nullptr);
    if (ShownOffer()) co_return;
    if (level_) level_->coinsAtHome = PrefManager::Coin();
    Screenshot("home");
    for (const auto& errand : HomeErrands::All()) co_await errand.second(*this, index);
    HomeUiController* home = HomeUiController::Instance();
    if (!home) co_return;
    const engine::Ref<engine::GameObject> play(home->playBtn ? home->playBtn->gameObject() : nullptr);
    std::function<bool()> ordering = [] { return ShownOffer() != nullptr; };
    co_await TapUntil(play, ordering, 3, nullptr);
}

engine::Routine PlayerBot::EnterLevel(int index) {
    co_await AtHome(index);
    std::function<bool()> first = [] { return OfferReady(ShownOffer(), false); };
    co_await WaitUntil(first, 600, nullptr);
    for (int n = 0; n < NextsFor(index) && ShownOffer(); ++n) {
        OfferPanel* p = ShownOffer();
        const engine::Ref<engine::GameObject> next(p->nextOfferNormalBtn ? p->nextOfferNormalBtn->gameObject()
                                                                         : nullptr);
        const int from = p->curOfferIndex;
        const engine::Ref<OfferPanel> ref(p);
        std::function<bool()> moved = [ref, from] { return ref && ref->curOfferIndex != from; };
        co_await TapUntil(next, moved, 3, nullptr);
        const bool best = ref && ref->curOfferIndex == OfferPanel::BEST_OFFER_INDEX;
        std::function<bool()> ready = [ref, best] { return ref && OfferReady(ref.Get(), best); };
        co_await WaitUntil(ready, 600, nullptr);
    }
    // The customer and the card come in over 0.3 s: read the order once they stand.
    co_await Wait(kComeInFrames);
    OfferPanel* p = ShownOffer();
    if (!p) co_return;
    const bool vip = p->curOfferIndex == OfferPanel::BEST_OFFER_INDEX;
    Screenshot(vip ? "order_best" : "order");
    level_->vip = vip;
    // The balance as the order is taken (a first run gets its coins at start-up).
    level_->coinsBefore = PrefManager::Coin();
    level_->offer = ReadReward(vip ? p->rewardCoinBestOfferTxt : p->rewardCoinNormalOfferTxt);
    const size_t i = static_cast<size_t>(p->curOfferIndex);
    level_->patternId = i < p->curPatterns.size() && p->curPatterns[i] ? p->curPatterns[i]->id : 0;
    const auto& accept = vip ? p->acceptBestOfferBtn : p->acceptNormalOfferBtn;
    const engine::Ref<engine::GameObject> acceptGo(accept ? accept->gameObject() : nullptr);
    const int loads = sceneLoads_;
    std::function<bool()> leaving = [this, loads] { return sceneLoads_ > loads || Game() != nullptr; };
    // A best order waits for its advert; one that is not ready does nothing yet.
    bool entered = false;
    co_await TapUntil(acceptGo, leaving, vip ? 6 : 3, &entered);
    if (vip && !entered) {
        // No advert came (none filled, or the network is down): decline the
        // best order as a player would and take the first order of a new visit.
        std::fprintf(stderr, "bot: best order: no advert, taking the first order instead\n");
        OfferPanel* shown = ShownOffer();
        const engine::Ref<engine::GameObject> close(
            shown && shown->closeBestOfferBtn ? shown->closeBestOfferBtn->gameObject() : nullptr);
        std::function<bool()> closed = [] { return ShownOffer() == nullptr; };
        co_await TapUntil(close, closed, 3, nullptr);
        HomeUiController* home = HomeUiController::Instance();
        const engine::Ref<engine::GameObject> play(home && home->playBtn ? home->playBtn->gameObject() : nullptr);
        std::function<bool()> ordering = [] { return ShownOffer() != nullptr; };
        co_await TapUntil(play, ordering, 3, nullptr);
        co_await WaitUntil(first, 600, nullptr);
        co_await Wait(kComeInFrames);
        if (OfferPanel* q = ShownOffer()) {
            level_->vip = false;
            level_->offer = ReadReward(q->rewardCoinNormalOfferTxt);
            const size_t k = static_cast<size_t>(q->curOfferIndex);
            level_->patternId = k < q->curPatterns.size() && q->curPatterns[k] ? q->curPatterns[k]->id : 0;
            const engine::Ref<engine::GameObject> normal(q->acceptNormalOfferBtn ? q->acceptNormalOfferBtn->gameObject()
                                                                                 : nullptr);
            co_await TapUntil(normal, leaving, 3, nullptr);
        }
    }
    std::function<bool()> turning = [this, loads] {
        GameManager* gm = Game();
        return sceneLoads_ > loads && gm && gm->CurrentAs<TurningState>();
    };
    co_await WaitUntil(turning, -1, nullptr);
}

}  // namespace spindle::bot
