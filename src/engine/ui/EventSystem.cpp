/*
 * Turns each frame's touches into pointer events on UI objects. Update keeps one record per
 * finger: Press chooses the objects that take the press and a possible drag, Move follows the
 * finger and starts the drag, and Release ends both and clears the targets. The object under a
 * finger is found by testing graphics from front to back, and UpdateEnter sends enter and exit
 * events when it changes. A finger is ignored until its Began arrives, and one that is cancelled
 * or lost is released without a click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Ref<EventSystem> g_current;

// Lists the object first and then its ancestors up to the root; null gives an empty list.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) out.push_back(t->gameObject());
    return out;
}
}  // namespace

void EventSystem::Awake() {
    if (!g_current) g_current = this;
}

void EventSystem::OnDisable() {
    // Fingers held while the system goes away are let go without a click.
    auto held = pointers_;
    // Goes through a copy, so a handler that changes pointers_ cannot upset the loop.
    for (auto& [id, p] : held) Release(p, true);
    pointers_.clear();
}

void EventSystem::OnDestroy() {
    // A spare instance being destroyed must not unseat the current one.
    if (g_current.Get() == this) g_current.Reset();
}

EventSystem* EventSystem::Current() {
    if (!g_current) {
        // The first one still alive takes over (say, after the current one was destroyed).
        for (EventSystem* e : GameObject::FindObjectsOfType<EventSystem>())
            if (!e->gameObject()->IsDestroyed()) {
                g_current = e;
                break;
            }
    }
    return g_current.Get();
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* e = Current()) return e;
    GameObject* go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    auto* e = go->AddComponent<EventSystem>();
    g_current = e;
    return e;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    const auto canvases = Canvas::DrawOrder();
    std::vector<UiDrawItem> items;
    // DrawOrder runs back to front, so both loops go in reverse and the first hit is the topmost.
    // With canvases at orders 0 and 10, the one at 10 is tested first, starting from its last
    // drawn graphic.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        items.clear();
        (*it)->Collect(items);
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            const UiDrawItem& d = items[static_cast<size_t>(i)];
            // Either the groups above or the graphic itself can let the pointer through to
            // whatever lies behind.
            if (!d.raycastable || !d.graphic->RaycastTarget()) continue;
            if (d.clipped && !d.clip.Contains(screen)) continue;
            if (!d.graphic->Raycast(screen)) continue;
            out.push_back({d.graphic->gameObject(), d.graphic, *it, (*it)->SortingOrder(), i, screen});
        }
    }
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    // Any negative id stands for finger 0. A finger with no touch this frame is over nothing.
    if (fingerId < 0) fingerId = 0;
    for (const Touch& t : Input::Touches())
        if (t.fingerId == fingerId) return RaycastTop(t.position) != nullptr;
    return false;
}

// The result points into the live record, so it must not be kept past the finger's release, when
// the record is erased.
const PointerEventData* EventSystem::Pointer(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // Stored before the handlers run, so they see the new selection, and one that selects the same
    // object again stops at the check above.
    selected_ = go;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    const std::vector<Touch> touches = Input::Touches();  // copy: handlers may push events
    for (const Touch& t : touches) {
        auto found = pointers_.find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // A Began for a finger still on record means its end never came. Releasing it first
            // gives the old target its pointer-up before the record is overwritten.
            if (found != pointers_.end()) Release(found->second, true);
            PointerEventData p;
            p.pointerId = t.fingerId;
            p.position = t.position;
            pointers_[t.fingerId] = p;
            // Works on the record in the map, not on the local p, so the targets chosen here are
            // there for later frames.
            Press(pointers_[t.fingerId]);
            continue;
        }
        if (found == pointers_.end()) continue;  // went down before this system existed
        PointerEventData& p = found->second;
        // Must come before the position is overwritten, or the delta would be zero.
        p.delta = t.position - p.position;
        p.position = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(p, t.phase == TouchPhase::Canceled);
            pointers_.erase(t.fingerId);
        } else {
            Move(p);
        }
    }
    // Fingers that vanished without an end (input reset) are let go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool live =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        if (live) {
            ++it;
            continue;
        }
        Release(it->second, true);
        it = pointers_.erase(it);
    }
}

// Only objects outside the shared part of the two chains hear about the change. Moving from C in
// A/B/C to D in A/D sends exit to C and then B, and enter to D, while A gets neither.
void EventSystem::UpdateEnter(PointerEventData& p, GameObject* now) {
    GameObject* before = p.pointerEnter.Get();
    if (before == now) return;
    const auto oldChain = Chain(before), newChain = Chain(now);
    for (GameObject* go : oldChain)
        if (std::find(newChain.begin(), newChain.end(), go) == newChain.end())
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    // Set between the two loops, so exit handlers still see the old object and enter handlers see
    // the new one.
    p.pointerEnter = now;
    for (GameObject* go : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), go) == oldChain.end())
            ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Press(PointerEventData& p) {
    std::vector<RaycastResult> hits;
    RaycastAll(p.position, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    GameObject* hit = p.pointerCurrentRaycast.gameObject;
    p.pressPosition = p.position;
    p.delta = {0, 0};
    p.eligibleForClick = true;
    p.dragging = false;
    // On by default for each press; the potential-drag handler at the end of Press gets the record
    // and can turn it off.
    p.useDragThreshold = true;
    UpdateEnter(p, hit);

    // Pressing somewhere else ends the current selection.
    GameObject* select = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (select != selected_.Get()) SetSelectedGameObject(select);

    // An object that handles pointer-down is preferred. Without one, the click handler becomes the
    // press target, so that Release has something to compare with.
    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (press)
        ExecuteEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    else
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::UnscaledTime();
    if (press && press == p.pointerPress.Get() && now - p.clickTime < 0.3f)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = press;
    p.rawPointerPress = hit;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Only a candidate at this point: dragging stays false until Move starts the drag.
    p.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(PointerEventData& p) {
    GameObject* hit = RaycastTop(p.position);
    p.pointerCurrentRaycast.gameObject = hit;
    p.pointerCurrentRaycast.screenPosition = p.position;
    UpdateEnter(p, hit);
    GameObject* drag = p.pointerDrag.Get();
    if (!drag) return;
    if (!p.dragging) {
        // Measured from the press point, not from the last frame, so slow movement adds up. With a
        // threshold of 10, going from (100, 100) to (106, 108) is a distance of exactly 10 and
        // counts as far enough.
        const bool far = glm::length(p.position - p.pressPosition) >= dragThreshold_;
        if (p.useDragThreshold && !far) return;
        if (p.delta == Vector2(0, 0) && p.useDragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after OnBeginDrag, so that handler still sees dragging as false. OnDrag can follow
        // in the same call.
        p.dragging = true;
        // A drag handled elsewhere (a scroll view) takes the press away from the pressed widget.
        if (GameObject* press = p.pointerPress.Get(); press && press != drag) {
            // The pressed widget gets its pointer-up now, and with its target cleared Release will
            // not send another. When one object handles both press and drag, this block is skipped
            // and the object can still be clicked after the drag.
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress.Reset();
            p.rawPointerPress.Reset();
        }
    }
    if (p.dragging && p.delta != Vector2(0, 0))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, bool canceled) {
    // A cancelled release counts as over nothing, so it cannot produce a click.
    GameObject* hit = canceled ? nullptr : RaycastTop(p.position);
    p.pointerCurrentRaycast.gameObject = hit;
    if (GameObject* press = p.pointerPress.Get()) {
        // Pointer-up is sent wherever the finger ends, so a pressed widget can always leave its
        // pressed state; the click, if any, comes after it.
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // A click needs the release over the very object that took the press.
        if (!canceled && p.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == press)
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    // End of drag goes only to an object that was sent OnBeginDrag; a candidate that never moved
    // far enough hears nothing.
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
    p.dragging = false;
    p.eligibleForClick = false;
    // Sends the exit events for everything the finger was over. It comes last, so the up, click
    // and end-drag handlers run while the object still counts as entered.
    UpdateEnter(p, nullptr);
}

}  // namespace engine
