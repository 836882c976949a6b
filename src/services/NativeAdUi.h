#pragma once
// The home screen's native advert view. With a native advert held it shows
// the advert's icon, ad-choices logo, headline and call to action; without
// one, a placeholder of the game's own: a promotional clip with a headline and
// a call to action that open its page. It switches to the real advert as soon
// as one arrives; the remote switch can turn the whole view off.
//
//   NativeAdUi* view = NativeAdUi::Build(nativeAdObj->transform(), {600, 150});
//
// Lifecycle: Awake (collects the touch areas), OnEnable (real advert or
// placeholder, listens for new adverts), Update (touch areas off under other
// interface), OnDisable.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "services/MarketingVideoData.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class NativeAdVideoPlayer;

class NativeAdUi : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> containerObj;
    engine::Ref<engine::GameObject> realComponentsContainerObj;
    engine::Ref<engine::Image> iconAdImg, choiceAdImg;
    engine::Ref<engine::Text> headlineTxt, callToActionTxt;
    engine::Ref<engine::Button> realAdBtn;  // the real advert's touch area
    engine::Ref<engine::GameObject> placeholderComponentsContainerObj;
    engine::Ref<engine::Button> placeholderAdBtn, placeholderChoiceAdBtn, placeholderVideoAdBtn, placeholderHeadlineBtn,
        placeholderCallToActionBtn;
    engine::Ref<engine::Text> placeholderHeadlineTxt, placeholderCallToActionTxt;
    engine::Ref<NativeAdVideoPlayer> nativeAdVideoPlayer;

    // The view with the game's two promotional clips, under `parent`, scaled
    // to fit `fit` (its design size is 1000 x 330).
    static NativeAdUi* Build(engine::Transform* parent, engine::Vector2 fit);

    void ShowRealNativeAd();
    void HideRealNativeAd();
    void ShowPlaceholderNativeAd();
    void HidePlaceHolderNativeAd();
    void OnNativeAdLoaded();
    void OpenMarketingUrl();
    // The pointer is over interface that is not this view's.
    bool IsPointerOverUi() const;
    void SetActiveForAllColliders(bool active);
    const std::optional<MarketingVideoData>& VideoData() const { return videoData; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPlaceholderClicked();
    void OnRealAdClicked();
    bool InView(const engine::GameObject* go) const;
    std::optional<MarketingVideoData> videoData;
    std::vector<engine::Ref<engine::Button>> allColliders;
    engine::Event<>::Token loadedToken_ = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event<>::Token>> connections_;
};

}  // namespace spindle
