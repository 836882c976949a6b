#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Never freed, so renderers destroyed during program exit can still unlist themselves.
std::vector<Renderer*>& List() {
    static auto* l = new std::vector<Renderer*>;
    return *l;
}

uint64_t listVersion = 0;

}  // namespace

Renderer::~Renderer() {
    std::erase(List(), this);
    ++listVersion;
}

uint64_t Renderer::ListVersion() { return listVersion; }

uint64_t Renderer::Mix(uint64_t h, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Mix(h, static_cast<uint64_t>(bits));
}

uint64_t Renderer::Mix(uint64_t h, const Color& c) { return Mix(Mix(Mix(Mix(h, c.r), c.g), c.b), c.a); }

uint64_t Renderer::DrawStateHash() const {
    uint64_t h = Mix(Mix(static_cast<uint64_t>(0x51ed), static_cast<uint64_t>(static_cast<uint32_t>(sortingOrder))),
                     static_cast<uint64_t>(static_cast<uint32_t>(sortingLayer)));
    h = Mix(h, static_cast<uint64_t>(staticScenery));
    for (const auto& m : materials_) h = Mix(h, static_cast<const void*>(m.get()));
    return h;
}

uint64_t Renderer::ContentHash() const {
    uint64_t h = DrawStateHash();
    for (const auto& m : materials_)
        if (m) h = Mix(h, m->ContentHash());
    return h;
}

const std::vector<Renderer*>& Renderer::All() { return List(); }

void Renderer::OnEnable() {
    // Enabling twice must not list a renderer twice, or it would appear twice in All.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    ++listVersion;
}

void Renderer::OnDisable() {
    std::erase(List(), this);
    ++listVersion;
}

int Renderer::Queue() const {
    auto m = SharedMaterial();
    return m ? m->RenderQueue() : RenderQueue::Geometry;
}

Bounds Renderer::WorldBounds() const { return Bounds{transform()->Position(), Vector3(0)}; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    ownsInstance_ = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // Clones once and puts the copy in slot 0, so later calls return that same copy.
    if (!ownsInstance_) {
        materials_[0] = materials_[0]->Clone();
        ownsInstance_ = true;
    }
    return materials_[0];
}

}  // namespace engine
