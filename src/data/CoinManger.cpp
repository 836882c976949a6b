/*
 * Runs a pool of reusable coin objects and the flights that borrow from it. PrepareCoin fills the
 * pool, Animate takes coins out and starts their tweens, Land puts each one back, and Finish runs
 * the callback after the last landing. The tweens of one Animate call share a Flight with its
 * counts, so overlapping calls finish independently while drawing on the same coins.
 */
#include "data/CoinManger.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace spindle {

CoinManger::CoinTemplate CoinManger::ImageCoinTemplate(std::string sprite, engine::Vector2 size) {
    // Sprite and size are captured by value because the template is called after this function has
    // returned.
    return [sprite = std::move(sprite), size](engine::Transform* parent) {
        engine::Image* image = engine::UiFactory::CreateImage(parent, "Coin", sprite, size, engine::Color::White(), 0);
        image->SetType(engine::ImageType::Simple);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        return image->gameObject();
    };
}

void CoinManger::PrepareCoin() {
    // Coins destroyed by someone else no longer count.
    const auto gone = [](const engine::Ref<engine::GameObject>& c) { return !c; };
    std::erase_if(coinsQueue, gone);
    std::erase_if(allCoins_, gone);
    CoinTemplate make = animateCoinTemplate;
    if (!make && dynamic_cast<engine::RectTransform*>(transform())) make = ImageCoinTemplate();
    if (!make) make = [](engine::Transform* parent) { return engine::GameObject::Create("Coin", parent); };
    // Flying coins count too: with maxCoin 10, six pooled and four in flight, nothing is created.
    // Lowering maxCoin does not remove existing coins.
    while (static_cast<int>(allCoins_.size()) < maxCoin) {
        engine::GameObject* coin = make(transform());
        // A template that yields nothing must end the loop, since the count would never grow.
        if (!coin) break;
        // A custom template may ignore its parent argument, but coins have to be children to go
        // away with this object.
        if (coin->transform()->Parent() != transform()) coin->transform()->SetParent(transform(), false);
        coin->SetActive(false);
        coinsQueue.emplace_back(coin);
        allCoins_.emplace_back(coin);
    }
}

void CoinManger::Animate(const engine::Vector3& startPosition, const engine::Vector3& targetPosition, int amount,
                         std::function<void()> onComplete, bool isDelayComplete) {
    // Unlike an empty pool, a zero or negative amount drops the callback without running it.
    if (amount <= 0) return;
    auto flight = std::make_shared<Flight>();
    flight->onComplete = std::move(onComplete);
    flight->isDelayComplete = isDelayComplete;

    std::vector<std::pair<engine::Ref<engine::GameObject>, float>> coins;
    // The pool caps the flight: asking for 15 with 10 free launches 10. A destroyed coin found in
    // the queue uses up one of the requested launches.
    for (int i = 0; i < amount && !coinsQueue.empty(); ++i) {
        engine::Ref<engine::GameObject> coin = coinsQueue.front();
        coinsQueue.pop_front();
        if (!coin) continue;
        coins.emplace_back(coin, engine::Random::Range(minDuration, maxDuration));
    }
    // Completion waits for the coins that really fly. With none free the
    // caller still gets its callback, so whatever it waits on goes on.
    flight->launched = static_cast<int>(coins.size());
    if (flight->launched == 0) {
        Finish(flight);
        return;
    }

    // The tween callback holds this reference instead of a raw pointer, so a landing after the
    // manager is destroyed does nothing.
    const engine::Ref<CoinManger> self(this);
    for (const auto& launch : coins) {
        const engine::Ref<engine::GameObject> coin = launch.first;
        const float duration = launch.second;
        engine::Transform* t = coin->transform();
        coin->SetActive(true);
        t->SetPosition(startPosition);
        t->SetLocalScale(engine::Vector3(1.0f));
        engine::Tweens::Scale(t, 0.5f, duration);
        // Read after SetPosition, so the coin stays at the start position's z while x and y travel
        // to the target.
        const engine::Vector3 to(targetPosition.x, targetPosition.y, t->Position().z);
        engine::Tweens::Move(t, to, duration)->SetEase(easeType).OnComplete([self, coin, flight] {
            if (CoinManger* m = self.Get()) m->Land(coin, flight);
        });
    }
}

void CoinManger::Land(const engine::Ref<engine::GameObject>& coin, const std::shared_ptr<Flight>& flight) {
    if (PlayCollectedCoinSound) PlayCollectedCoinSound(COLLECTED_COIN_VOLUME);
    // A coin that no longer exists is not pooled again, yet it still counts as arrived below;
    // otherwise the flight would never finish.
    if (coin) {
        coin->SetActive(false);
        coinsQueue.push_back(coin);
    }
    if (++flight->arrived == flight->launched) Finish(flight);
}

void CoinManger::Finish(const std::shared_ptr<Flight>& flight) {
    if (!flight->onComplete) return;
    if (!flight->isDelayComplete) {
        flight->onComplete();
        return;
    }
    // Tagging the delayed call with this object is what lets the Kill in OnDestroy cancel it.
    engine::Tweens::DelayedCall(DELAYED_COMPLETE_SECONDS, flight->onComplete)->SetTarget(this);
}

void CoinManger::OnDestroy() {
    // The coins go with this object; their tweens end quietly, as does a
    // pending delayed callback.
    engine::Tweens::Kill(this, false);
}

}  // namespace spindle
