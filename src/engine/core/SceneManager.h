#pragma once
// Scenes are builder functions registered by name and build index. Loading
// takes effect at the end of the frame: every object not kept with
// DontDestroyOnLoad is destroyed, then the builder creates the new scene.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, int buildIndex, Builder builder);
    static bool Has(const std::string& name);
    // Queues a scene change for the end of this frame; false for an unknown scene.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static bool HasPendingLoad();
    // Engine only: performs a queued change.
    static void ProcessPendingLoad();
    // Raised after a scene is built.
    static inline Event<const Scene&> sceneLoaded;
    static void ClearRegistry();
};

}  // namespace engine
