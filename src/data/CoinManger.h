#pragma once
// Coins flying from one point of the screen to another (a reward chest to the
// coin counter, say), with a callback once the last one has landed. The
// balance itself is PrefManager::Coin; callers update it and the counter text.
// Lifecycle: Awake fills the pool; OnDestroy ends the flights in progress.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/math/Math.h"

namespace spindle {

class CoinManger : public engine::Component {
public:
    // Scene settings; set them before the object is first active (or call
    // PrepareCoin again to top the pool up).
    // Makes one flying coin under `parent`. Unset: ImageCoinTemplate() under a
    // user interface, a bare object elsewhere.
    using CoinTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;
    CoinTemplate animateCoinTemplate;
    int maxCoin = 10;          // coins in the pool
    float minDuration = 0.5f;  // bounds of one coin's flight, seconds
    float maxDuration = 1.0f;
    engine::Ease easeType = engine::Ease::InBack;

    // Plays the collected-coin sound at a volume; the audio service installs it.
    static inline std::function<void(float volume)> PlayCollectedCoinSound;
    static constexpr float COLLECTED_COIN_VOLUME = 0.4f;
    static constexpr float DELAYED_COMPLETE_SECONDS = 0.25f;

    // A coin of the interface: an Image of `sprite`, `size` canvas units, that
    // lets touches through.
    static CoinTemplate ImageCoinTemplate(std::string sprite = "icon_coin", engine::Vector2 size = {96, 96});

    void Awake() override { PrepareCoin(); }
    void OnDestroy() override;

    // Creates coins until the pool holds maxCoin of them, inactive, as children.
    void PrepareCoin();
    // Flies up to `amount` coins from `startPosition` to `targetPosition` (world,
    // each keeping its own z), each for a random time between the bounds.
    // `onComplete` runs once, after the last coin that flew has landed (0.25 s
    // later with `isDelayComplete`). An amount of 0 does nothing.
    void Animate(const engine::Vector3& startPosition, const engine::Vector3& targetPosition, int amount,
                 std::function<void()> onComplete = {}, bool isDelayComplete = false);

    // Coins waiting in the pool.
    size_t PooledCoinCount() const { return coinsQueue.size(); }

private:
    struct Flight {
        std::function<void()> onComplete;
        int launched = 0;
        int arrived = 0;
        bool isDelayComplete = false;
    };
    void Land(const engine::Ref<engine::GameObject>& coin, const std::shared_ptr<Flight>& flight);
    void Finish(const std::shared_ptr<Flight>& flight);

    std::deque<engine::Ref<engine::GameObject>> coinsQueue;
    std::vector<engine::Ref<engine::GameObject>> allCoins_;  // pooled and flying
};

}  // namespace spindle
