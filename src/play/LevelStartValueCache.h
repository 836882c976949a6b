#pragma once
// Where things stand when a level starts, and the painter's brush texture.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Texture;
}

namespace spindle {

class LevelStartValueCache : public engine::Component {
public:
    engine::Ref<engine::Transform> targetSpawnTransform;
    engine::Ref<engine::Transform> chiselSpawnTransform;
    engine::Ref<engine::Transform> spongeSpawnTransfrom;
    engine::Ref<engine::Transform> paintbrushSpawnTransform;
    std::shared_ptr<engine::Texture> painterTexture;
};

}  // namespace spindle
