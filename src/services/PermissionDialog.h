#pragma once
// The system's permission question as the desktop shows it ("Allow Spindle
// to send you notifications?"), answered with Allow or Don't allow.
// Lifecycle: Awake (builds it, installs itself), OnDestroy.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/device/Permissions.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace spindle {

class PermissionDialog : public engine::Component, public platform::PermissionPresenter {
public:
    static constexpr int CANVAS_ORDER = 470;
    static PermissionDialog* EnsureCreated();
    static PermissionDialog* Instance() { return instance_; }

    void PresentPermission(const std::string& permission, std::function<void(bool)> done) override;
    bool Showing() const { return showing_; }
    engine::Button* AllowButton() const { return allow_.Get(); }
    engine::Button* DenyButton() const { return deny_.Get(); }
    void Answer(bool granted);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Button> allow_, deny_;
    std::function<void(bool)> done_;
    bool showing_ = false;
    static inline PermissionDialog* instance_ = nullptr;
};

}  // namespace spindle
