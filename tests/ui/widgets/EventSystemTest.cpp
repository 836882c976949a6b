/*
 * Checks which UI object a screen point hits, and whether a finger is over the UI. The tests lay
 * out overlapping boxes, run a frame, then change one property at a time and ask again, so each
 * answer builds on the changes before it. Screen turns a canvas point measured from the centre
 * into the screen position that the event system takes. The last test sends touches instead, with
 * a frame after each one before the answer is read.
 */
#include <vector>

#include "ui/widgets/WidgetFixture.h"
#include "engine/ui/EventSystem.h"

namespace uitest {

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, PicksTopmostAndSkipsNonTargetsAndInactiveObjects) {
    // Three overlapping boxes; later siblings draw on top.
    Image* back = Box("back", nullptr, {0, 0}, {400, 400});
    Image* middle = Box("middle", nullptr, {0, 0}, {300, 300});
    Image* front = Box("front", nullptr, {0, 0}, {200, 200});
    GameObject* panel = Node("panel", nullptr, {0, 0}, {100, 100});
    Image* inPanel = Box("inPanel", panel->transform(), {0, 0}, {100, 100});
    Frame();
    // The centre lies inside all the boxes, so only drawing order and the switches below decide
    // the hit.
    const Vector2 centre = Screen({0, 0});

    EXPECT_EQ(EventSystem::RaycastTop(centre), inPanel->gameObject());
    panel->SetActive(false);  // an inactive parent hides its children from hits
    EXPECT_EQ(EventSystem::RaycastTop(centre), front->gameObject());
    front->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::RaycastTop(centre), middle->gameObject());
    // Disabling the component must take it out of hit testing just as clearing its raycast flag
    // did for the front box.
    middle->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastTop(centre), back->gameObject());
    // Outside the middle box but inside the back one.
    EXPECT_EQ(EventSystem::RaycastTop(Screen({180, 0})), back->gameObject());
    // The back box reaches 200 units from the centre, so at 250 nothing is left to hit.
    EXPECT_EQ(EventSystem::RaycastTop(Screen({250, 0})), nullptr);

    std::vector<RaycastResult> all;
    front->SetRaycastTarget(true);
    // The middle box is still disabled and the panel inactive, so two hits remain, topmost first.
    EventSystem::RaycastAll(centre, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, front->gameObject());
    EXPECT_EQ(all[1].gameObject, back->gameObject());
}

TEST_F(EventSystemTest, SortingOrderGroupsAndMasksDecideHits) {
    Image* low = Box("low", nullptr, {0, 0}, {300, 300});
    GameObject* topGo = GameObject::CreateWith<RectTransform>("TopCanvas");
    auto* top = topGo->AddComponent<Canvas>();
    top->SetSortingOrder(5);
    Image* high = Box("high", topGo->transform(), {0, 0}, {100, 100});
    Frame();
    const Vector2 centre = Screen({0, 0});
    EXPECT_EQ(EventSystem::RaycastTop(centre), high->gameObject());
    top->SetSortingOrder(-5);  // now drawn first, so beneath
    EXPECT_EQ(EventSystem::RaycastTop(centre), low->gameObject());

    top->SetSortingOrder(5);
    auto* group = topGo->AddComponent<CanvasGroup>();
    // The group sits on the canvas object yet lets hits through to the other canvas, so it must
    // apply to the children below it.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::RaycastTop(centre), low->gameObject());
    // Restored because the masked window below hangs under the same group and would otherwise
    // never be hit.
    group->SetBlocksRaycasts(true);

    // A mask clips hits as well as drawing: the child sticks out of a small masked parent.
    GameObject* window = Node("window", topGo->transform(), {300, 0}, {100, 100});
    window->AddComponent<RectMask2D>();
    Image* wide = Box("wide", window->transform(), {0, 0}, {400, 100});
    EXPECT_EQ(EventSystem::RaycastTop(Screen({300, 0})), wide->gameObject());
    // The child spans x 100 to 500 but its window only 250 to 350, so 420 is on the child and
    // outside the mask. The low box ends at 150, so nothing else can answer.
    EXPECT_EQ(EventSystem::RaycastTop(Screen({420, 0})), nullptr);
}

TEST_F(EventSystemTest, PointerOverUiFollowsTheFinger) {
    Box("button", nullptr, {0, 0}, {200, 200});
    Frame();
    EventSystem* es = EventSystem::Current();
    ASSERT_NE(es, nullptr);
    EXPECT_FALSE(es->IsPointerOverUI(0));  // no finger down
    Down(Screen({0, 0}));
    Frame();
    EXPECT_TRUE(es->IsPointerOverUI(0));
    EXPECT_TRUE(es->IsPointerOverUI(-1));  // the mouse is finger 0
    EXPECT_FALSE(es->IsPointerOverUI(3));
    // The finger stays down but leaves the box, which ends at 100. The answer must follow its
    // present position, not where the press began.
    MoveTo(Screen({400, 400}));
    Frame();
    EXPECT_FALSE(es->IsPointerOverUI(0));
    Up(Screen({400, 400}));
    Frame();
    Frame();
    EXPECT_FALSE(es->IsPointerOverUI(0));
}

}  // namespace uitest
