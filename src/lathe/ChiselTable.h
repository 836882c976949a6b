#pragma once
// The chisel kinds in picker order, loaded once from assets/data and shared
// read-only. Each entry's template builds a chisel object tagged "Chisel":
// its outline (ChiselShape), the cut (TurningChisel) and the drag
// (TouchDragChisel), with child 0 the chips, child 1 the blade picture and
// child 2 the hilt picture (the turning stage swaps the hilt's sprite).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lathe/ChiselInfo.h"

namespace engine {
class Sprite;
}

namespace spindle {

class ChiselTable {
public:
    // Pictures are drawn at this many pixels per world unit.
    static constexpr float PIXELS_PER_UNIT = 240.0f;
    // Hilt pictures: 120 x 380, the blade's shank enters at (60, 350).
    static constexpr float HILT_SOCKET_X = 60.0f, HILT_SOCKET_Y = 350.0f;
    // The pictures stand this far in front of the chisel (towards the camera),
    // so the tool shows over the spinning wood.
    static constexpr float PICTURE_Z = -1.0f;

    std::vector<ChiselInfo> chiselInfos;

    int Count() const { return static_cast<int>(chiselInfos.size()); }
    // The first entry with that name, or nullptr.
    const ChiselInfo* FindChiselInfoWithName(const std::string& name) const;
    // The entry at `idx`, or nullptr outside 0..Count() - 1.
    const ChiselInfo* GetChiselInfoAtIndex(int idx) const;

    static ChiselTable FromJson(const nlohmann::json& j);
    // The game's table from the asset folder, loaded on first use.
    static const ChiselTable& Default();
    // The template of one chisel kind.
    static engine::Prefab MakeTemplate(const std::string& name, const ChiselTemplateData& data);
    // A hilt picture laid out for child 2: pivot on its socket, pointing down
    // from it once turned with the blade.
    static std::shared_ptr<engine::Sprite> HiltSprite(const std::string& image);
};

}  // namespace spindle
