#pragma once
// Drives frames of a headless engine (no GL) with a canvas, and injects touches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(1080, 1920); }
    void TearDown() override {
        engine_.reset();
        Input::Reset();
        Time::Reset();
    }

    void Start(int w, int h) {
        engine_.reset();
        Input::Reset();
        Time::Reset();
        engine_ = std::make_unique<Engine>(std::make_unique<NullPlatform>(w, h));
        canvasGo_ = GameObject::CreateWith<RectTransform>("Canvas");
        canvas_ = canvasGo_->AddComponent<Canvas>();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Tick(1.0f / 60.0f);
    }
    void Down(Vector2 p, int finger = 0) { Input::Push({finger, PointerAction::Down, p}); }
    void MoveTo(Vector2 p, int finger = 0) { Input::Push({finger, PointerAction::Move, p}); }
    void Up(Vector2 p, int finger = 0) { Input::Push({finger, PointerAction::Up, p}); }
    // A full tap: down, one frame, up, one frame.
    void Tap(Vector2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 8) {
        Down(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        Up(to);
        Frame();
    }

    RectTransform* Root() { return static_cast<RectTransform*>(canvasGo_->transform()); }
    // An object with a RectTransform at `pos` (centre, canvas units from the parent's centre) of `size`.
    GameObject* Node(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent : Root());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    Image* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        return Node(name, parent, pos, size)->AddComponent<Image>();
    }
    // Screen position of a canvas-space point (from the canvas centre) on the 1080 x 1920 test screen.
    static Vector2 Screen(Vector2 canvasPos) { return canvasPos + Vector2(540, 960); }

    std::unique_ptr<Engine> engine_;
    GameObject* canvasGo_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace uitest
