#pragma once
// The sponge's nominal size in world units; the snap uses the height.
namespace spindle {

struct SpongeInfo {
    static constexpr float WIDTH_IN_WORLD_SPACE = 0.8f;
    static constexpr float HEIGHT_IN_WORLD_SPACE = 2.5f;
};

}  // namespace spindle
