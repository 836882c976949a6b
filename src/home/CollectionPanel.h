#pragma once
// The collection: kept pieces standing on ten shelves of five places, one
// shelf on screen, turning slowly. Swipe sideways to change shelf, tap a piece
// for its sell button. After a Keep the new piece is presented with an effect
// (on its own shelf, swiping there first) and, on the very first one, a
// tutorial points at the sell button. Pieces are read from their files a shelf
// at a time, as the shelf comes on screen.
// Lifecycle: CollectionPanel: Awake (latest piece's shelf), OnEnable (shows
// the shelf, starts loading), Update (swipes), OnDisable. ItemCollection: Update (turns).
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class CoinManger;
class ItemCollectionSell;

// One kept piece: turns about its axis while shown.
class ItemCollection : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 80.0f;
    void Update() override;

private:
    float angle_ = 0;
};

class CollectionPanel : public engine::Component {
public:
    enum class Direction { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    static constexpr int SHELVES = 10;
    static constexpr int PLACES = 50;
    static constexpr float WIDTH_OF_WOOD = 7.2f;
    static constexpr float HEIGHT_OF_WOOD = 9.2f;
    static constexpr float MAX_WIDTH_ON_SHELF = 0.77f;
    static inline const float MAX_HEIGHT_ON_SHELF = 0.77f * 9.2f / 7.2f;
    // World units between shelves, and interface units between their sell layers.
    static constexpr float SHELF_SPACING = 8.0f;
    static constexpr float UI_SHELF_SPACING = 800.0f;

    static CollectionPanel* Instance() { return instance_.Get(); }

    float distanceSwipeThreshold = 1.8f;
    float timeSwipeThreshold = 1.0f;

    // Scene-set.
    std::array<engine::Ref<engine::GameObject>, PLACES> itemList;
    std::array<engine::Ref<engine::GameObject>, SHELVES> shelveObjs;
    std::array<engine::Ref<engine::GameObject>, SHELVES> sellShelves;
    std::array<engine::Ref<engine::GameObject>, PLACES> loadingObjs;
    engine::Ref<engine::GameObject> collectionContainerObj, sellLayerObj, newItemEffect, sellItemTutorial;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Text> shelfTxt;
    // The home's side: hide or show the workshop decorations, navigation and
    // settings button while the collection is up; the tutorials after it closes.
    std::function<void(bool collectionShown)> SetHomeShown;
    std::function<void()> ShowTutorials;

    int curShelfIndex = 0;
    bool isShowingNewItem = false;
    bool isFullShelfWhenHavingNewItem = false;

    // Builds the collection (hidden): world objects under `world`, its sell
    // layer under `canvas`; coins of a sale fly with `coins` to `balance`.
    static CollectionPanel* Build(engine::Transform* world, engine::Transform* canvas, CoinManger* coins,
                                  engine::Text* balance);
    // Opens or closes the collection (the world part and the sell layer together).
    void EnableCollection(bool on);
    bool IsOpen() const;
    // Hides the piece of `place` (it was sold).
    void DisableItem(int place);
    void ShowNewItemEffect(std::function<void()> completed, float delay);
    void ShowSellItemTutorial();
    void DisableSellItemTutorial();
    static bool IsFirstItem();
    // Whether `place` has a piece on screen (loaded and shown).
    bool IsPieceShown(int place) const;
    ItemCollectionSell* SellAt(int place) const;
    // The next shelf, as a swipe to the left does.
    void SwipeToNext() { SwipeTo(curShelfIndex + 1, true); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Gesture from a press and a release (world points, seconds); None unless quick and long enough.
    Direction Classify(engine::Vector3 down, float downTime, engine::Vector3 up, float upTime) const;

private:
    engine::Routine LoadShelf(int shelf);
    engine::Routine LoadPlace(int place, bool waitForFiles);
    engine::Routine NewItemSequence(std::function<void()> completed, float delay);
    void ShowOnly(int shelf);
    void SwipeTo(int shelf, bool forward);
    void OnHome();
    void HandleSwipe();

    static inline engine::Ref<CollectionPanel> instance_;
    std::array<bool, PLACES> loaded_{};
    std::array<float, PLACES> pieceScale_{};
    bool afterKeep_ = false;
    engine::Vector3 fingerDownPos{}, fingerUpPos{};
    float fingerDownTime = -100, fingerUpTime = -100;
    bool swiping_ = false;
};

}  // namespace spindle
