#include "lathe/TurningSponge.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "lathe/ChiselTable.h"
#include "lathe/ChiselShape.h"
#include "lathe/GridClip.h"
#include "lathe/LatheServices.h"
#include "ui/AudioManager.h"
#include "lathe/ScreenPoint.h"
#include "lathe/SpongeInfo.h"
#include "lathe/ToolPicture.h"

namespace spindle {

void TurningSponge::Awake() {
    intersection.reserve(4);
    clipPolygon.reserve(16);
}

void TurningSponge::Start() {
    mainCameraZPos = ScreenPoint::MainCameraZ();
    const Vector3 p = transform()->Position();
    prevPos = curPos = {p.x, p.y};
    chiselShape = GetComponent<ChiselShape>();
    UpdatePoints();
    EndContact();
    engine::Ref<TurningSponge> self(this);
    // Sand returns early while the sponge rests, so it can't end a contact then; the watchdog gets
    // the same moved mark, a contact test and EndContact for that case.
    StartRoutine(ContactWatchdog(
        transform(), moved, WATCHDOG_TIMEOUT, [self] { return self && self->contacting; },
        [self] {
            if (self) self->EndContact();
        }));
}

void TurningSponge::UpdatePoints() {
    basePolygon.clear();
    if (!chiselShape) return;
    float top = -3.4028235e38f;
    for (const auto& p : chiselShape->points) {
        basePolygon.push_back(p + chiselShape->offset);
        top = std::max(top, basePolygon.back().y);
    }
    // Lets the outline's highest point rise 0.001 past the workpiece's y: with the workpiece at 2
    // and top at 0.5 the ceiling is 1.501. Without a subject or points the former ceiling stays,
    // so the subject has to be set before this runs.
    if (subject && !basePolygon.empty()) clampSpongePosY = subject->transform()->Position().y - top + 0.001f;
}

void TurningSponge::ChangePosition(const Vector3& position) {
    transform()->SetPosition(position);
    // Setting the position marks the transform as moved, as the engine's
    // change flag would, even when it lands where the mark was last cleared.
    moved.Set();
    curPos = prevPos = {position.x, position.y};
}

void TurningSponge::Update() {
    if (const auto p = ScreenPoint::ToWorld(engine::Input::MousePosition(), -mainCameraZPos)) {
        const bool down = engine::Input::GetMouseButtonDown(0);
        Drag(down, engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonUp(0), {p->x, p->y},
             down && LatheServices::Get().IsPointerOverInterface(0));
    }
    Sand();
}

bool TurningSponge::IsOnSponge(Vector2 p) const {
    // Taken where it is drawn; one without a picture within dragRadius.
    if (ToolPicture::HasPicture(*transform())) return ToolPicture::Covers(*transform(), p);
    return glm::distance(Vector3(p, 0.0f), transform()->Position()) < dragRadius;
}

void TurningSponge::Drag(bool down, bool held, bool up, Vector2 p, bool overInterface) {
    if (down) {
        if (overInterface) {
            isTouched = false;
            return;
        }
        isTouched = IsOnSponge(p);
        if (isTouched) prevTouchPoint = p;
    }
    if (held && isTouched) {
        const Vector2 delta = MathExtension::LimitLength(p - prevTouchPoint, 1.0f);
        if (delta != Vector2(0, 0)) {
            Vector3 local = transform()->LocalPosition();
            local.x += delta.x;
            local.y = std::min(local.y + delta.y, clampSpongePosY);
            transform()->SetLocalPosition(local);
            prevTouchPoint = p;
        }
    }
    if (up) isTouched = false;
}

void TurningSponge::PlaceOutline() {
    clipPolygon.clear();
    bound = BoundingBox::Empty();
    for (const auto& v : basePolygon) {
        const Vector2 w = v + curPos;
        clipPolygon.push_back(MathExtension::ToVector2i(w));
        bound.Encapsulate(w);
    }
}

void TurningSponge::Sand() {
    // isChangedSize lets the step run without movement, as a resized outline can reach the wood
    // where it stands.
    if (!subject || !(moved.IsSet(*transform()) || isChangedSize)) return;
    moved.Clear(*transform());
    const Vector3 local = transform()->LocalPosition();
    curPos = {local.x, local.y};
    PlaceOutline();
    const GridPath* profile = subject->Polygon();
    // The bounds test comes first to spare the polygon clipping, and intersection is read below
    // only once Intersects has returned true.
    if (subject->OverlapChisel(bound) && profile && GridClip::Intersects(clipPolygon, *profile, intersection)) {
        if (isChangedSize) {
            Vector3 world = transform()->Position();
            world.y -= RESIZE_PUSH;
            transform()->SetPosition(world);
        } else {
            if (!contacting) StartContact();
            ClipperLib::cInt ymin = intersection.front().front().Y;
            for (const auto& q : intersection.front()) ymin = std::min(ymin, q.Y);
            // The lowest overlap point is the wood's underside as long as the sponge's bottom lies
            // below it. Taking off half the height puts the top edge there, and the constant adds
            // the overlap: an underside at 1.0 and a height of, say, 0.8 give a centre of 0.602
            // and a top at 1.002.
            curPos.y = static_cast<float>(ymin) / MathExtension::GridScale - 0.5f * SpongeInfo::HEIGHT_IN_WORLD_SPACE +
                       DISTANCE_Y_WHEN_CONTACTING_WITH_SUBJECT;
            transform()->SetLocalPosition({curPos.x, curPos.y, 0.0f});
            // The outline placed earlier belongs to the position before the snap; Grind is handed
            // the sponge itself, so the outline is placed again first.
            PlaceOutline();
            subject->Grind(*this);
        }
    } else if (contacting) {
        EndContact();
    }
    prevPos = curPos;
}

void TurningSponge::StartContact() {
    contacting = true;
    StartContactEffects(particleSystem.Get());
}

void TurningSponge::EndContact() {
    contacting = false;
    StopContactEffects(particleSystem.Get());
}

engine::Prefab TurningSponge::Template(const std::string& image) {
    engine::Prefab prefab;
    prefab.name = "Sponge";
    prefab.build = [image](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Sponge", parent);
        const float hw = 0.5f * SpongeInfo::WIDTH_IN_WORLD_SPACE, hh = 0.5f * SpongeInfo::HEIGHT_IN_WORLD_SPACE;
        auto* shape = go->AddComponent<ChiselShape>();
        shape->points = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        auto* sponge = go->AddComponent<TurningSponge>();

        engine::GameObject* dust = engine::GameObject::Create("Dust", go->transform());
        dust->transform()->SetLocalPosition({0, hh, ChiselTable::PICTURE_Z});
        dust->transform()->SetLocalRotation(engine::Euler(-150, 0, 0));
        auto* particles = dust->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->rateOverTime = 30;
        particles->startLifetime = {0.6f, 1.2f};
        particles->startSpeed = {0.3f, 0.8f};
        particles->startSize = {0.12f, 0.3f};
        particles->startColor = engine::Color::Bytes(236, 214, 178, 200);
        particles->startColorMax = engine::Color::Bytes(214, 186, 140, 160);
        particles->colorOverLifetime = {engine::Color::White(), engine::Color::White().WithAlpha(0)};
        particles->sizeOverLifetime = {0.6f, 1.4f};
        particles->shape = engine::ParticleShape::Cone;
        particles->angle = 60;
        particles->radius = hw;
        particles->simulationSpace = engine::ParticleSpace::World;
        particles->maxParticles = 80;
        sponge->particleSystem = particles;
        dust->AddComponent<engine::ParticleSystemRenderer>()->sprite =
            engine::AssetDatabase::LoadSprite("play/particles/dust");

        // The picture's grit face (240 x 170, the face along y 154) on the
        // outline's top edge, turned to face the wood above it.
        if (auto texture = engine::AssetDatabase::LoadTexture(image)) {
            const float h = texture->ArtSize().y;
            auto sprite = engine::Sprite::Create(texture, {}, {0.5f, (h - 154.0f) / h}, ChiselTable::PIXELS_PER_UNIT);
            engine::GameObject* picture = engine::GameObject::Create("Picture", go->transform());
            picture->transform()->SetLocalPosition({0, hh, ChiselTable::PICTURE_Z});
            picture->transform()->SetLocalRotation(engine::Euler(0, 0, 180));
            picture->AddComponent<engine::SpriteRenderer>(sprite);
        }
        return go;
    };
    return prefab;
}

}  // namespace spindle
