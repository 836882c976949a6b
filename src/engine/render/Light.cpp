/*
 * Keeps the enabled lights in the order they were enabled and publishes the front one to the
 * shader globals. Disabling that one hands the role to the next, and enabling it again puts it
 * last.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Allocated once and never freed, so a light destroyed during program exit can still unlist
// itself.
std::vector<Light*>& List() {
    static auto* l = new std::vector<Light*>;
    return *l;
}

}  // namespace

Light* Light::Main() { return List().empty() ? nullptr : List().front(); }

void Light::ApplyGlobals() {
    const Light* l = Main();
    if (l) {
        Shader::SetGlobalVector("_LightDir", Vector4(glm::normalize(l->transform()->Forward()), 0));
        Shader::SetGlobalColor("_LightColor", l->color * l->intensity);
        Shader::SetGlobalColor("_AmbientColor", l->ambient);
        return;
    }
    Shader::SetGlobalVector("_LightDir", Vector4(glm::normalize(Vector3(0.4f, -0.6f, 0.7f)), 0));
    Shader::SetGlobalColor("_LightColor", kDefaultColor);
    Shader::SetGlobalColor("_AmbientColor", kDefaultAmbient);
}

void Light::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Light::OnDisable() { std::erase(List(), this); }

// Covers a light destroyed while still listed; erasing an absent pointer does nothing.
Light::~Light() { std::erase(List(), this); }

}  // namespace engine
