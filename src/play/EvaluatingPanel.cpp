#include "play/EvaluatingPanel.h"

#include "data/Utility.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"

namespace spindle {

void EvaluatingPanel::Awake() {
    engine::Ref<EvaluatingPanel> self(this);
    if (nextButton)
        nextButton->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnNextClicked();
        });
    if (replayButton)
        replayButton->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnReplayClicked();
        });
}

void EvaluatingPanel::StartEvaluating(float a) {
    accuracy = a;
    const int p = Utility::AccuracyPercent(a);
    if (accuracyText) accuracyText->SetText(std::to_string(p) + "%");
    if (accuracyBar) accuracyBar->SetFillAmount(engine::Clamp01(a));
}

void EvaluatingPanel::OnNextClicked() {
    AudioManager::ButtonClick();
    auto next = [] {
        if (engine::SceneManager::Has("Home"))
            Utility::LoadScene("Home");
        else if (auto* gm = GameManager::Instance())
            gm->CreateOrChangeToNextState();
    };
    if (auto* ads = AdsManager::Instance())
        ads->ShowInterAd(nullptr, next);
    else
        next();
}

void EvaluatingPanel::OnReplayClicked() {
    AudioManager::ButtonClick();
    auto replay = [] {
        if (auto* gm = GameManager::Instance()) gm->ResetState();
    };
    if (auto* ads = AdsManager::Instance())
        ads->ShowInterAd(nullptr, replay);
    else
        replay();
}

}  // namespace spindle
