#pragma once
// A plain chisel row: one button per chisel of the catalogue, every chisel
// usable, the chosen one lit and the others dimmed. Choosing puts that chisel
// on the lathe during the turning stage.
// Lifecycle: Awake (buttons and pictures), OnEnable (the first chisel chosen).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
}

namespace spindle {

class ChiselTable;

class ChiselButtonGroup : public engine::Component {
public:
    static constexpr engine::Color DIMMED{0.35f, 0.35f, 0.35f, 0.6f};
    static constexpr engine::Color CHOSEN{1, 1, 1, 1};

    struct ChiselButtonData {
        engine::Ref<engine::Image> layoutImage;  // the button's own image
        engine::Prefab chiselTemplate;
    };

    // Scene-set: the catalogue (spelled so); child i of this object is the
    // button of entry i, its first child the picture.
    const ChiselTable* chiselTabel = nullptr;
    std::vector<ChiselButtonData> chiselButtonDatas;

    void Awake() override;
    void OnEnable() override;

    // Lights button `idx`, dims the rest and takes its chisel.
    void SelectButton(int idx);
    // Puts `chiselTemplate` on the lathe when the turning stage runs.
    void SetChisel(const engine::Prefab& chiselTemplate);
    int SelectedIndex() const { return selected; }

private:
    int selected = -1;
};

}  // namespace spindle
