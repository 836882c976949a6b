#pragma once
// The three home tutorials that point at the shop, hilt shop and mission
// buttons once the first product is done. Each is offered at most once per
// installation: its done flag is written when it is shown, or when it is no
// longer needed (the player already owns what it would teach to buy). One
// home visit shows at most one; while one is showing the later ones wait.
// Once all three are done, DataManager::HasTutorialsDone opens the advert gate.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace spindle {

class TutorialPanel;

class HomeTutorials : public engine::Component {
public:
    // Sorting order of a pointer's canvas at rest: over the home's interface,
    // under the shared panels. Showing one raises it above the other two.
    static constexpr int BASE_ORDER = 50;
    // Scene data: the pointers, each on its own canvas.
    engine::Ref<TutorialPanel> shopBtnTutorial, hiltShopBtnTutorial, missionBtnTutorial;
    // Decoration counts checked for ownership (the catalogue's when unset).
    int tableCount = 0, flowerCount = 0, toyCount = 0;

    void ShowShopTutorial();
    void ShowHiltTutorial();
    void ShowMissionTutorial();
    // Shop, then hilt shop, then missions: at most one per visit.
    void ShowTutorials();
    // The highest sorting order of the three pointers' canvases.
    int GetMaxOrderTutorial() const;
    // Hides a pointer and puts its canvas back to BASE_ORDER (its target was pressed).
    static void HidePointer(TutorialPanel* pointer);

    // Builds the component on `parent` with one pointer per button, each on a
    // new canvas over the home (the hand over the button, the dim letting
    // touches through so the button can be pressed).
    static HomeTutorials* Build(engine::GameObject* parent, engine::Transform* shopBtn, engine::Transform* hiltShopBtn,
                                engine::Transform* missionBtn);

private:
    bool OwnsAnyDecoration() const;
    static bool OwnsAnyHilt();
    void Raise(TutorialPanel* pointer) const;
};

}  // namespace spindle
