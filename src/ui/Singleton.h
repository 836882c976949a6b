#pragma once
// Base of the services of which exactly one lives for the whole run. The first
// instance wins and is kept across scene loads; a later copy loses its whole
// object as soon as it is created. Instance never creates anything: the
// start-up scene holds every service object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace spindle {

template <typename T>
class Singleton : public engine::Component {
public:
    // The live instance, or nullptr.
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            engine::DontDestroyOnLoad(gameObject());
            OnInit();
        } else if (instance_.Get() != this) {
            engine::Destroy(gameObject());
        }
    }

protected:
    // Services initialise themselves here, once, on the winning instance.
    virtual void OnInit() {}

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace spindle
