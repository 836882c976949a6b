#pragma once
// Owner of every live GameObject and the per-frame component passes. The
// engine drives it; game code reaches it only through GameObject and Destroy.
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

class World {
public:
    // Every live object in creation order (snapshot-safe: iterate a copy if you create objects).
    static const std::vector<GameObject*>& AllObjects();
    static const std::vector<Transform*>& Roots();
    static std::vector<Transform*>& MutableRoots();
    static size_t ObjectCount();

    // Frame passes, in the engine's order.
    static void RunPendingStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    // Deletes everything queued by Destroy.
    static void FlushDestroyed();
    // Destroys every object not kept with DontDestroyOnLoad (scene change).
    static void DestroySceneObjects();
    // Destroys everything (end of run, tests).
    static void Clear();

    // Internal bookkeeping used by GameObject and Transform.
    static void Register(GameObject* go);
    static void RegisterComponent(Component* c);
    static void AddRoot(Transform* t);
    static void RemoveRoot(Transform* t);
    static void QueueDestroy(GameObject* go);
    static void QueueDestroy(Component* c);
    static void DestroyNow(GameObject* go);

private:
    static void Unlist(Component* c);
    static void EndComponent(Component* c);
};

}  // namespace engine
