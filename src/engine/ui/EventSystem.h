#pragma once
// Routes touches to widgets. Each frame (Update) every touch of engine::Input
// is ray-cast against the canvases: the topmost raycast-target graphic under
// the finger is hit, and the handlers found from it up the hierarchy get
// pointer down, up, click (released over the object that was pressed),
// enter/exit and drag (after a small threshold; starting a drag takes the
// press away from a button inside a scroll view). Pressing selects the nearest
// ISelectHandler (an InputField), pressing anywhere else deselects it.
// A canvas creates one when none exists.
// Lifecycle: Awake (becomes Current), Update (dispatch), OnDestroy.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // position in its canvas's draw order
    Vector2 screenPosition;
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;     // object under the finger
    Ref<GameObject> pointerPress;     // object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // object hit at the press
    Ref<GameObject> pointerDrag;      // drag handler found at the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag
    int clickCount = 0;
    float clickTime = 0;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

// Handler interfaces; a component implements the ones it wants.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem : public Component {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The live event system, or nullptr.
    static EventSystem* Current();
    // Creates one (kept across scene loads) unless one exists.
    static EventSystem* EnsureExists();

    // Whether the finger (0 is the mouse; -1 means it too) is over a raycast target now.
    bool IsPointerOverUI(int fingerId) const;
    bool IsPointerOverGameObject(int fingerId = -1) const { return IsPointerOverUI(fingerId); }
    // Every raycast target under the screen point, topmost first.
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // The topmost raycast target under the point, or nullptr.
    static GameObject* RaycastTop(Vector2 screen);

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // Movement in screen pixels before a press becomes a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float px) { dragThreshold_ = px; }
    // The pointer state of a finger while it is down (nullptr otherwise).
    const PointerEventData* Pointer(int fingerId) const;

private:
    void Press(PointerEventData& p);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p, bool canceled);
    void UpdateEnter(PointerEventData& p, GameObject* now);

    std::unordered_map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 12;
};

// Finding and calling handlers on an object and its ancestors.
namespace ExecuteEvents {
// Calls `f` on every active, enabled component of `go` implementing H; false when there was none.
template <typename H, typename F>
bool Execute(GameObject* go, F&& f);
// The first object from `go` upward with a component implementing H.
template <typename H>
GameObject* GetEventHandler(GameObject* go);
}  // namespace ExecuteEvents

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine::ExecuteEvents {

template <typename H, typename F>
bool Execute(GameObject* go, F&& f) {
    if (!go || go->IsDestroyed() || !go->ActiveInHierarchy()) return false;
    bool any = false;
    // Index loop over a snapshot of pointers: a handler may add components.
    std::vector<H*> handlers;
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) handlers.push_back(h);
    for (H* h : handlers) {
        f(*h);
        any = true;
    }
    return any;
}

template <typename H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        for (const auto& c : t->gameObject()->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return t->gameObject();
    return nullptr;
}

}  // namespace engine::ExecuteEvents
