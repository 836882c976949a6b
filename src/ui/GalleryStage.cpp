/*
 * Registers a callback with UiGallery that decorates its stage with an animated customer and a
 * particle effect. Nothing is built at registration; the objects are created when the callback
 * runs and receives the gallery's parts, and they are parented to the stage.
 */
#include "ui/GalleryStage.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiParticles.h"
#include "ui/UiGallery.h"

namespace spindle {

void GalleryStage::AddToUiGallery() {
    UiGallery::AddExtra([](const UiGallery::Parts& parts) {
        // Without a stage there is no parent for the extras, so none are created.
        if (!parts.stage) return;
        engine::Transform* stage = parts.stage->transform();
        // A customer chatting at the counter, lower left.
        engine::GameObject* npc = engine::UiFactory::CreateObject("Customer", stage, {10, 10});
        engine::UiFactory::Rect(npc)->Place({0, 0}, {190, 40}, {10, 10});
        npc->transform()->SetLocalScale(engine::Vector3(0.62f));
        auto* skeleton = npc->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetUseCanvas(true);
        // The animation is set only once the skeleton has loaded; if loading fails, the object
        // stays on the stage without one.
        if (skeleton->LoadSkeleton("customer_lily")) skeleton->SetAnimation("talk", true);
        // Sparkles rising beside her.
        engine::GameObject* fx = engine::UiFactory::CreateObject("Sparkles", stage, {200, 200});
        engine::UiFactory::Rect(fx)->Place({0, 0}, {420, 60}, {200, 200});
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        ps->rateOverTime = 24;
        ps->startLifetime = engine::RandomRange(1.0f, 1.6f);
        ps->startSpeed = engine::RandomRange(120.0f, 220.0f);
        ps->startSize = engine::RandomRange(28.0f, 56.0f);
        ps->angle = 30;
        ps->radius = 40;
        ps->gravityModifier = -2;
        ps->startColor = engine::Color::Bytes(255, 214, 90);
        ps->startColorMax = engine::Color::Bytes(255, 255, 220);
        // Comes after the settings above so that the simulated time uses them. At 24 particles a
        // second, 1.2 seconds emit about 29, and those with lifetimes near 1 second have already
        // begun to expire.
        ps->Simulate(1.2f);  // already in full flow in the first frame
        fx->AddComponent<engine::UiParticles>()->SetSprite(engine::LoadUiSprite("play/particles/sparkle"));
    });
}

}  // namespace spindle
