#pragma once
// One real offscreen GL ES 3 context for the whole test program.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/SdlPlatform.h"
#include "engine/core/World.h"

namespace rendertest {

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        platform =
            std::make_unique<engine::SdlPlatform>(engine::PlatformConfig{.width = 64, .height = 64, .headless = true});
    }
    void TearDown() override { platform.reset(); }
    static inline std::unique_ptr<engine::SdlPlatform> platform;
};

// Clears the scene after each test.
class SceneTest : public ::testing::Test {
protected:
    void TearDown() override { engine::World::Clear(); }
};

}  // namespace rendertest
