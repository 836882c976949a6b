#include "lathe/ChiselTable.h"

#include <nlohmann/json.hpp>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "lathe/ChiselShape.h"
#include "lathe/TouchDragChisel.h"
#include "lathe/TurningChisel.h"

namespace spindle {

namespace {

// Throws when j is not an array or has fewer than two elements; further elements are ignored.
engine::Vector2 ReadVector(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// A picture turned half a turn (the art points down, the tool points up at
// the axis), pivoting on `anchor` given in image pixels from the top left.
engine::GameObject* Picture(const std::string& name, engine::Transform* parent,
                            const std::shared_ptr<engine::Sprite>& sprite, engine::Vector3 local) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    // The half turn is about the pivot, so the anchor pixel stays exactly at `local` and art
    // hanging below it ends up above it.
    go->transform()->SetLocalRotation(engine::Euler(0, 0, 180));
    go->AddComponent<engine::SpriteRenderer>(sprite);
    return go;
}

std::shared_ptr<engine::Sprite> AnchoredSprite(const std::string& image, engine::Vector2 anchor) {
    auto texture = engine::AssetDatabase::LoadTexture(image);
    if (!texture) return nullptr;
    const float w = texture->ArtSize().x, h = texture->ArtSize().y;
    return engine::Sprite::Create(texture, {}, {anchor.x / w, (h - anchor.y) / h}, ChiselTable::PIXELS_PER_UNIT);
}

// At 40 chips a second living at most 0.7 seconds, about 28 are alive at once, so the cap of 120
// leaves room to raise the rate. Raising rate or lifetime past that product needs a higher cap.
void ConfigureChips(engine::ParticleSystem& chips) {
    chips.playOnAwake = false;
    chips.looping = true;
    chips.duration = 1.0f;
    chips.rateOverTime = 40;
    chips.startLifetime = {0.35f, 0.7f};
    chips.startSpeed = {1.5f, 3.0f};
    chips.startSize = {0.05f, 0.11f};
    chips.startRotation = {0, 360};
    chips.angularVelocity = {-540, 540};
    chips.startColor = engine::Color::Bytes(214, 168, 112);
    chips.startColorMax = engine::Color::Bytes(168, 112, 62);
    chips.gravityModifier = 0.6f;
    chips.shape = engine::ParticleShape::Cone;
    chips.angle = 35;
    chips.radius = 0.05f;
    chips.simulationSpace = engine::ParticleSpace::World;
    chips.sizeOverLifetime = {1.0f, 0.6f};
    chips.maxParticles = 120;
}

}  // namespace

std::shared_ptr<engine::Texture2D> ChiselInfo::ButtonTexture() const {
    return engine::AssetDatabase::LoadTexture(buttonTexture);
}

const ChiselInfo* ChiselTable::FindChiselInfoWithName(const std::string& name) const {
    // The result points into the vector, so it is valid only until chiselInfos is changed or
    // destroyed.
    for (const auto& info : chiselInfos)
        if (info.name == name) return &info;
    return nullptr;
}

const ChiselInfo* ChiselTable::GetChiselInfoAtIndex(int idx) const {
    // The test must come before the cast: -1 converted to size_t would become a huge index.
    if (idx < 0 || idx >= Count()) return nullptr;
    return &chiselInfos[static_cast<size_t>(idx)];
}

ChiselTable ChiselTable::FromJson(const nlohmann::json& j) {
    ChiselTable table;
    // "name", "template" and the template's "points" are required, and a missing one throws and
    // abandons the whole table. The other keys fall back to defaults.
    for (const auto& e : j.at("chiselInfos")) {
        ChiselInfo info;
        info.name = e.at("name").get<std::string>();
        info.buttonTexture = e.value("buttonTexture", std::string());
        info.isFree = e.value("isFree", false);
        const auto& t = e.at("template");
        // `t` is const, and operator[] on a const json object must not be given an absent key, so
        // contains is asked first.
        if (t.contains("offset")) info.data.offset = ReadVector(t["offset"]);
        for (const auto& p : t.at("points")) info.data.points.push_back(ReadVector(p));
        // The field's own initial value serves as the default, so the 0.1 in ChiselTemplateData is
        // the single place to change it.
        info.data.dragRadius = t.value("dragRadius", info.data.dragRadius);
        info.data.blade = t.value("blade", std::string());
        if (t.contains("bladeTip")) info.data.bladeTip = ReadVector(t["bladeTip"]);
        if (t.contains("bladeSocket")) info.data.bladeSocket = ReadVector(t["bladeSocket"]);
        // Must follow the reads above: the template takes a copy of info.data, and later changes
        // to the entry would not reach it.
        info.chiselTemplate = MakeTemplate(info.name, info.data);
        table.chiselInfos.push_back(std::move(info));
    }
    return table;
}

const ChiselTable& ChiselTable::Default() {
    // Built on the first call and kept until exit. Without the asset the table is empty, so
    // Count() is 0 and lookups return nullptr; if FromJson throws, nothing is stored and the next
    // call tries again.
    static const ChiselTable table = [] {
        const auto json = engine::AssetDatabase::LoadJson("chisel_table");
        return json ? FromJson(*json) : ChiselTable{};
    }();
    return table;
}

std::shared_ptr<engine::Sprite> ChiselTable::HiltSprite(const std::string& image) {
    return AnchoredSprite(image, {HILT_SOCKET_X, HILT_SOCKET_Y});
}

engine::Prefab ChiselTable::MakeTemplate(const std::string& name, const ChiselTemplateData& data) {
    engine::Prefab prefab;
    prefab.name = name;
    // Captured by value because the build function outlives this call and the caller's data.
    prefab.build = [name, data](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetTag(TurningChisel::CHISEL_TAG);
        auto* shape = go->AddComponent<ChiselShape>();
        shape->offset = data.offset;
        shape->points = data.points;
        auto* drag = go->AddComponent<TouchDragChisel>();
        drag->dragRadius = data.dragRadius;
        auto* chisel = go->AddComponent<TurningChisel>();

        // Child 0: chips thrown from the tip, out of the wood towards the camera.
        engine::GameObject* chips = engine::GameObject::Create("Chips", go->transform());
        chips->transform()->SetLocalPosition({data.offset.x, data.offset.y, PICTURE_Z});
        chips->transform()->SetLocalRotation(engine::Euler(-150, 0, 0));  // cone axis: down and out
        auto* particles = chips->AddComponent<engine::ParticleSystem>();
        ConfigureChips(*particles);
        chips->AddComponent<engine::ParticleSystemRenderer>()->sprite =
            engine::AssetDatabase::LoadSprite("play/particles/chip_1");
        // Gives the cut component its direct pointer to the chips, which do not start by
        // themselves (playOnAwake is off).
        chisel->particleSystem = particles;

        // Child 1: the blade, its tip on the outline's origin.
        Picture("Blade", go->transform(), AnchoredSprite(data.blade, data.bladeTip),
                {data.offset.x, data.offset.y, PICTURE_Z});
        // Child 2: the hilt, on the blade's socket.
        const engine::Vector2 socket =
            data.offset + engine::Vector2(data.bladeTip.x - data.bladeSocket.x, data.bladeSocket.y - data.bladeTip.y) /
                              PIXELS_PER_UNIT;
        // The half turn reverses both axes: image y already counts downwards, so only the x
        // difference is written tip minus socket. With the tip at (40, 300) and the socket at (40,
        // 60) the offset is (0, -240) / 240, which puts the hilt one unit below the tip.
        Picture("Hilt", go->transform(), HiltSprite("play/hilts/hilt_0_beech"), {socket.x, socket.y, PICTURE_Z});
        return go;
    };
    return prefab;
}

}  // namespace spindle
