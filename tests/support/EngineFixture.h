#pragma once
// A headless engine with no window and no GL, ticking at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::SceneManager::ClearRegistry();
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>());
    }
    void TearDown() override {
        eng.reset();
        engine::Time::Reset();
    }
    void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) eng->Tick(dt);
    }
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace testing_support
