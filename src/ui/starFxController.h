#pragma once
// Reveals star effects one by one with a delay between them.
// Lifecycle: Awake, Start, Update.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spindle {

class starFxController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> starFX;  // three used
    int ea = 3;                                           // stars to reveal
    float delay = 0.3f;                                   // seconds between reveals

    static inline starFxController* myStarFxController = nullptr;

    void Awake() override { myStarFxController = this; }
    void OnDestroy() override {
        if (myStarFxController == this) myStarFxController = nullptr;
    }
    void Start() override { Reset(); }
    void Update() override;
    void Reset();

    int currentEa = 0;
    float currentDelay = 0;
    bool isEnd = false;
    int idStar = 0;
};

}  // namespace spindle
