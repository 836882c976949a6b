#include "play/ChiselButtonGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lathe/ChiselTable.h"
#include "play/GameManager.h"
#include "play/TurningState.h"
#include "ui/AudioManager.h"

namespace spindle {

void ChiselButtonGroup::Awake() {
    chiselButtonDatas.clear();
    if (!chiselTabel) return;
    const size_t n = std::min(transform()->ChildCount(), static_cast<size_t>(chiselTabel->Count()));
    engine::Ref<ChiselButtonGroup> self(this);
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* button = transform()->GetChild(i)->gameObject();
        const ChiselInfo* info = chiselTabel->GetChiselInfoAtIndex(static_cast<int>(i));
        engine::Transform* pictureT = button->transform()->GetChild(0);
        if (auto* picture = pictureT ? pictureT->gameObject()->GetComponent<engine::Image>() : nullptr)
            if (auto tex = info->ButtonTexture()) {
                engine::SpriteFrame f;
                f.texture = tex;
                f.size = tex->ArtSize();
                picture->SetSprite(f);
            }
        if (auto* b = button->GetComponent<engine::Button>())
            b->onClick.Add([self, i] {
                AudioManager::ButtonClick();
                if (auto* s = self.Get()) s->SelectButton(static_cast<int>(i));
            });
        chiselButtonDatas.push_back({button->GetComponent<engine::Image>(), info->chiselTemplate});
    }
}

void ChiselButtonGroup::OnEnable() { SelectButton(0); }

void ChiselButtonGroup::SelectButton(int idx) {
    if (idx < 0 || idx >= static_cast<int>(chiselButtonDatas.size())) return;
    for (auto& data : chiselButtonDatas)
        if (data.layoutImage) data.layoutImage->SetColor(DIMMED);
    ChiselButtonData& chosen = chiselButtonDatas[static_cast<size_t>(idx)];
    if (chosen.layoutImage) chosen.layoutImage->SetColor(CHOSEN);
    selected = idx;
    SetChisel(chosen.chiselTemplate);
}

void ChiselButtonGroup::SetChisel(const engine::Prefab& chiselTemplate) {
    auto* gm = GameManager::Instance();
    if (auto* turning = gm ? gm->CurrentAs<TurningState>() : nullptr) turning->ReplaceChisel(chiselTemplate);
}

}  // namespace spindle
