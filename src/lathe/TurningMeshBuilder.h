#pragma once
// Sweeps the workpiece's profile edge around the lathe axis into a solid of
// revolution: one ring of vertices per edge vertex (two at a sharp corner, for
// a crease), quads between neighbouring rings and a fan at each end. The
// texture coordinates lay the turned surface out in u 0.1..0.9, v 0..0.8 and
// the end caps as discs about (0.1, 0.9) and (0.9, 0.9); the second channel's
// v is the relative radius, which the wood shader reads.
// Lifecycle: Awake (mesh into the object's MeshFilter, listener, sine
// table), OnDestroy (listener).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "lathe/TurningController.h"

namespace spindle {

// Which grain a stretch of the turned surface shows: side grain only (the
// surface faces out from the axis), end grain only (it faces along the axis;
// the caps), or both blended.
enum class Grain : uint8_t { Both, Side, End };

// A run of the mesh's indices that shows one kind of grain.
struct GrainRun {
    int firstIndex = 0;
    int count = 0;
    Grain grain = Grain::Both;
    bool operator==(const GrainRun&) const = default;
};

class TurningMeshBuilder : public engine::Component {
public:
    struct EdgeVertexProp {
        Vector2 baseNormal{0, 0};  // perpendicular of the adjacent segment (not read by the mesh)
        int edgeIndex = 0;         // edge vertex this ring sweeps
        int skip = 0;              // 1: second ring of a sharp corner, no quads to the ring before
    };

    // The mesh shown by the object; rebuilt in full on every shape change.
    const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }
    // Rebuilds from the controller's current edge.
    void UpdateMesh();
    // The mesh's indices in order, split where the grain it shows changes (one
    // run of Grain::Both when the mesh is too broken up to be worth splitting),
    // and the mesh version they were worked out for.
    const std::vector<GrainRun>& GrainRuns() const { return grainRuns; }
    uint64_t GrainRunsVersion() const { return grainRunsVersion; }

    void Awake() override;
    void OnDestroy() override;

    // The rebuild itself, for any edge: fills `mesh` from `edge` with the
    // given frame (x0, y0) and blank size. `rings` is scratch, reused.
    static void Build(engine::Mesh& mesh, const std::vector<Vector2>& edge, float x0, float y0, float width,
                      float height, int segments, std::vector<EdgeVertexProp>& rings,
                      std::vector<GrainRun>* grainRuns = nullptr);

private:
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<TurningController> controller;
    TurningController::Listener listener = 0;
    std::vector<EdgeVertexProp> rings;  // reused between rebuilds
    std::vector<GrainRun> grainRuns;
    uint64_t grainRunsVersion = 0;
};

}  // namespace spindle
