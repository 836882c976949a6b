// Headless screenshots of scripted lathe work on the real play scene, to look
// at what sanding does: a finely carved vase before and after the sponge
// passes over its right end, and a piece turned down to a thin left end,
// sanded once at its right end, painted and judged (the results screen).
// Fails when the vase's far end moved or a sanded ring leaves its layout.
//   lathe_shots OUT_DIR [WIDTH HEIGHT]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/app/Screenshot.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "lathe/GridClip.h"
#include "lathe/ProfileRing.h"
#include "lathe/TurningController.h"
#include "lathe/TurningSponge.h"
#include "play/ColorPaintingState.h"
#include "play/GameManager.h"
#include "play/GrindingState.h"
#include "play/Painter.h"
#include "play/PlayScene.h"
#include "play/UIManager.h"

using namespace spindle;

namespace {

struct Shots {
    engine::Engine& eng;
    std::string dir;
    std::string pending;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Tick(1.0f / 60.0f);
    }
    void Shot(const std::string& name) {
        pending = dir + "/" + name + ".png";
        Frames(1);
        std::printf("wrote %s\n", (dir + "/" + name + ".png").c_str());
    }
};

GameManager* Gm() { return GameManager::Instance(); }
TurningController* Wood() { return Gm()->targetGo->GetComponent<TurningController>(); }
void Next(Shots& s) {
    UIManager::Instance()->OnNextClicked();
    s.Frames(45);
}

GridPath Rect(float x0, float y0, float x1, float y1) {
    GridPath r;
    for (const Vector2 p : {Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1), Vector2(x0, y1)})
        r.push_back(MathExtension::ToVector2i(p));
    return r;
}

// A vase with a belly, a narrow neck and fine rings turned into it.
GridPath Vase() {
    GridPath vase{{-6400, 0}};
    for (int i = 0; i <= 298; ++i) {
        const double x = -6400 + 12800.0 * i / 298, t = (x + 6400) / 12800;
        double r = 0.42 + 0.26 * std::sin(t * 3.3 + 0.2) - 0.18 * std::exp(-std::pow((t - 0.78) / 0.07, 2));
        r += 0.015 * std::sin(t * 120);  // fine rings
        vase.push_back({static_cast<ClipperLib::cInt>(x), -static_cast<ClipperLib::cInt>(r * 4000)});
    }
    vase.push_back({6400, 0});
    // As the clipping library leaves a ring: no vertex in line with its neighbours.
    for (size_t i = 1; i + 1 < vase.size();) {
        const GridPoint &a = vase[i - 1], &p = vase[i], &b = vase[i + 1];
        if ((p.X - a.X) * (b.Y - a.Y) == (p.Y - a.Y) * (b.X - a.X)) {
            vase.erase(vase.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return vase;
}

// The sponge pushed up under [x0, x0 + its width] for `frames` frames, a
// little further each frame, as a finger does.
void Sand(Shots& s, float x, int frames) {
    auto* grinding = Gm()->CurrentAs<GrindingState>();
    if (!grinding || !grinding->spongeObj) return;
    auto* sponge = grinding->spongeObj->GetComponent<TurningSponge>();
    // Its top edge starts 0.02 below the largest radius under it.
    float top = 0;
    for (const Vector2& e : Wood()->Edge())
        if (std::fabs(e.x - x) < 0.4f) top = std::max(top, e.y);
    const float startY = -(top + 0.02f) - 1.25f;
    sponge->ChangePosition({x, startY, 0});
    s.Frames(2);
    for (int i = 0; i < frames; ++i) {
        engine::Vector3 p = sponge->transform()->Position();
        sponge->transform()->SetPosition({x, p.y + 0.004f, 0});
        s.Frames(1);
    }
    sponge->ChangePosition({x, startY - 0.6f, 0});
    s.Frames(2);
}

bool LaidOut(const char* what) {
    const GridPath* ring = Wood()->Polygon();
    const char* fault = ring ? ProfileRing::LayoutFault(*ring, 0) : "no wood";
    std::printf("%s: %zu vertices, %s\n", what, ring ? ring->size() : 0u, fault ? fault : "laid out");
    return fault == nullptr;
}

bool VaseScene(Shots& s) {
    s.Frames(40);
    const GridPath vase = Vase();
    Wood()->SetPolygon(vase);
    s.Frames(10);
    s.Shot("vase_before_sanding");
    Next(s);
    Sand(s, 1.2f, 12);
    s.Shot("vase_after_sanding_right_end");
    bool ok = LaidOut("vase after sanding");
    size_t kept = 0, far = 0;
    for (const auto& p : vase)
        if (p.X < 2000) {
            ++far;
            for (const auto& q : *Wood()->Polygon()) kept += q == p;
        }
    std::printf("vase: %zu of %zu vertices left of x = 0.5 kept\n", kept, far);
    return ok && kept == far;
}

bool ThinEndScene(Shots& s) {
    engine::SceneManager::LoadScene(PlayScene::kSceneName);
    s.Frames(40);
    Wood()->Clip(Rect(-1.7f, -2, -1.1f, -0.014f));  // the left end down to radius 0.014
    Wood()->Clip(Rect(0.2f, -2, 0.6f, -0.55f));
    s.Frames(10);
    s.Shot("thin_end_turned");
    Next(s);
    Sand(s, 1.2f, 3);  // one light pass at the far right
    s.Shot("thin_end_sanded");
    bool ok = LaidOut("thin-ended piece after sanding");
    Next(s);
    Painter* painter = Gm()->painterGo->GetComponent<Painter>();
    const engine::Color colours[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    const float lift = Gm()->targetGo->transform()->Position().y;
    for (int band = 0; band < 3; ++band) {
        painter->color = colours[band];
        for (float x = -1.6f; x <= 1.6f; x += 0.04f) {
            painter->Paint({x, lift - 0.6f + 0.3f * static_cast<float>(band), -1});
            s.Frames(1);
        }
    }
    s.Shot("thin_end_painted");
    Next(s);
    s.Frames(240);
    s.Shot("thin_end_results");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc >= 2 ? argv[1] : "";
    if (first.empty() || first[0] == '-') {
        std::fprintf(stderr, "usage: lathe_shots OUT_DIR [WIDTH HEIGHT]\n");
        return first == "-h" || first == "--help" ? 0 : 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    const auto data = std::filesystem::temp_directory_path() / ("lathe-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Paths::SetOverride(data.string());
    engine::PreferenceStore::OpenDefault((data / "prefs.db").string());
    engine::Random::InitState(7);
    engine::PlatformConfig pc;
    pc.width = argc >= 4 ? std::atoi(argv[2]) : 540;
    pc.height = argc >= 4 ? std::atoi(argv[3]) : 960;
    pc.headless = true;
    engine::Engine eng(std::make_unique<engine::SdlPlatform>(pc));
    engine::SceneManager::Register(PlayScene::kSceneName, PlayScene::kBuildIndex, [] { PlayScene::Build(0); });
    Shots shots{eng, out, {}};
    eng.AddPhaseHook(engine::FramePhase::Render, [&](float) {
        if (shots.pending.empty()) return;
        auto& p = eng.GetPlatform();
        engine::Screenshot::CaptureFramebuffer(p.Width(), p.Height(), shots.pending);
        shots.pending.clear();
    });
    engine::SceneManager::LoadScene(PlayScene::kSceneName);
    engine::SceneManager::ProcessPendingLoad();
    const bool vase = VaseScene(shots);
    const bool thin = ThinEndScene(shots);
    engine::PreferenceStore::CloseDefault();
    std::filesystem::remove_all(data);
    return vase && thin ? 0 : 1;
}
