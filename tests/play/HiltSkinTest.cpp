#include <gtest/gtest.h>

#include "data/HiltCatalog.h"
#include "data/PrefManager.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "lathe/TouchDragChisel.h"
#include "support/PlayFixture.h"

namespace spindle {
namespace {

using HiltSkinTest = testing_support::PlayTest;

// The skin in use decides the chisel's picture and its speed in the wood.
TEST_F(HiltSkinTest, SkinInUseReachesTheChisel) {
    for (int skin : {-1, 2, 5}) {
        PrefManager::SetInt(PrefManager::KEY_CUR_SELECTED_HILT, skin);
        LoadPlay(0);
        Tick(30);
        auto* drag = engine::GameObject::FindObjectOfType<TouchDragChisel>();
        ASSERT_NE(drag, nullptr) << skin;
        const HiltEntry* entry = HiltCatalog::Default().ForSkin(skin);
        EXPECT_FLOAT_EQ(drag->maxDragSpeedContact, entry->speed) << skin;
        auto* hilt = drag->transform()->GetChild(2)->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(hilt && hilt->sprite);
        EXPECT_EQ(hilt->sprite->GetTexture(), engine::AssetDatabase::LoadTexture(entry->image)) << skin;
    }
}

}  // namespace
}  // namespace spindle
