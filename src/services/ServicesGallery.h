#pragma once
// The "ServicesGallery" scene: every advert format in place, the consent and
// privacy forms, the rating prompt, the store's review dialog and the native
// advert view, one page after another (`spindle --scene ServicesGallery`;
// `--services-page N` stays on one page). Not part of the game's flow; it
// shows adverts to a new player too and touches no saved progress (only the
// advert clocks, which every start resets).
// Lifecycle: Start (the page routine).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace spindle {

class NativeAdUi;

class ServicesGallery : public engine::Component {
public:
    static constexpr const char* kSceneName = "ServicesGallery";
    static constexpr int kBuildIndex = 110;
    static inline int startPage = -1;  // -1: every page in turn
    static constexpr float PAGE_SECONDS = 4.0f;

    static void Build();
    static int PageCount();
    static const char* PageName(int page);
    int Page() const { return page_; }

    void Start() override;

private:
    engine::Routine Pages();
    engine::Routine ShowPage(int page);
    engine::Routine WaitForNetwork();
    void ClearPage();
    engine::Ref<engine::Text> title_;
    engine::Ref<NativeAdUi> native_;
    int page_ = 0;
};

}  // namespace spindle
