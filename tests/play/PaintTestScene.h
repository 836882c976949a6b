#pragma once
// A small painting scene on one offscreen GL context per test program: a
// camera looking at a turned blank (1 long, radius 1, on the x axis at the
// origin) that carries the paint layer, and a brush aimed through the camera.
#include <memory>
#include <vector>

#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/SinCosTable.h"
#include "lathe/TurningMeshBuilder.h"
#include "play/PaintShaders.h"
#include "play/Painter.h"
#include "play/PaintingController.h"

namespace painttest {

inline void EnsureContext() {
    // Kept for the whole program: GL objects of finished tests may outlive their test.
    static auto* platform = new engine::SdlPlatform({.width = 64, .height = 64, .headless = true});
    (void)platform;
}

constexpr int kSegments = 50;
// Samples along the blank, so the rings in the middle of it are smooth ones.
constexpr int kSteps = 10;

// The blank's edge: up the left end, along the top in even steps, down the right end.
inline std::vector<engine::Vector2> BlankEdge() {
    std::vector<engine::Vector2> e{{-0.5f, 0.0f}};
    for (int i = 0; i <= kSteps; ++i) e.push_back({-0.5f + static_cast<float>(i) / kSteps, 1.0f});
    e.push_back({0.5f, 0.0f});
    return e;
}

inline std::shared_ptr<engine::Mesh> BlankMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    spindle::SinCosTable::Calculate(kSegments);
    std::vector<spindle::TurningMeshBuilder::EdgeVertexProp> rings;
    spindle::TurningMeshBuilder::Build(*mesh, BlankEdge(), 0, 0, 1, 1, kSegments, rings);
    return mesh;
}

struct Scene {
    engine::Camera* camera = nullptr;
    engine::GameObject* workpiece = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    spindle::PaintingController* layer = nullptr;
    spindle::Painter* painter = nullptr;
    // Camera to the blank's front (the surface point facing it), in world units.
    float frontDistance = 5.0f;

    // First texture coordinate of the front point (x 0, facing -z), on the unturned blank.
    engine::Vector2 FrontUV() const { return {0.5f, 0.4f}; }
    // Side vertices away from the ends and the seam, spread around the blank.
    std::vector<int> SampleSideVertices() const {
        // Ring k of the edge's top (after the left end's two rings) at several angles.
        std::vector<int> out;
        for (int k : {4, 6, 9})
            for (int idx : {3, 12, 20, 25, 31, 40, 47}) out.push_back(k * (kSegments + 1) + idx);
        return out;
    }
};

inline Scene BuildScene(int textureSize) {
    Scene s;
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -6});
    s.camera = camGo->AddComponent<engine::Camera>();

    s.workpiece = engine::GameObject::Create("Workpiece");
    s.mesh = BlankMesh();
    s.workpiece->AddComponent<engine::MeshFilter>(s.mesh);
    s.workpiece->AddComponent<engine::MeshRenderer>(spindle::PaintShaders::CreateWorkpieceMaterial());
    s.layer = s.workpiece->AddComponent<spindle::PaintingController>(textureSize);

    engine::GameObject* brush = engine::GameObject::Create("Painter");
    s.painter = brush->AddComponent<spindle::Painter>();
    s.painter->uvSpaceMaterial = spindle::PaintShaders::CreateUVSpaceMaterial();
    s.painter->subject = s.layer;
    return s;
}

}  // namespace painttest
