/*
 * Times out a tool's contact when it rests, and switches the particles, sound and vibration that
 * go with contact on and off.
 */
#include "lathe/ToolMotion.h"

#include "engine/fx/ParticleSystem.h"
#include "ui/AudioManager.h"

#include "engine/core/Time.h"

namespace spindle {

engine::Routine ContactWatchdog(engine::Ref<engine::Transform> tool, const MovedMark& mark, float timeout,
                                std::function<bool()> contacting, std::function<void()> endContact) {
    float countdown = timeout;
    engine::Vector3 seen = tool ? tool->Position() : engine::Vector3(0);
    // The reference turns false once the tool is gone, which ends the routine.
    while (tool) {
        const engine::Vector3 now = tool->Position();
        if (mark.IsSet(*tool) || now != seen) countdown = timeout;
        seen = now;
        countdown -= engine::Time::DeltaTime();
        // The countdown stays below zero while the tool rests, so the contacting test is what
        // keeps endContact from running again each frame.
        if (countdown < 0 && contacting()) endContact();
        co_await engine::NextFrame();
    }
}

void StartContactEffects(engine::ParticleSystem* particles) {
    if (particles) particles->Play();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayCravingSound();
        audio->Vibrate();
    }
}

void StopContactEffects(engine::ParticleSystem* particles) {
    if (particles) particles->Stop();
    if (AudioManager* audio = AudioManager::Instance()) audio->StopCravingSound();
}

}  // namespace spindle
