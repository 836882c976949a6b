#pragma once
// GLSL ES 3.00 programs with their render state, one per pass.
//
// Sources may start with "#version 300 es"; otherwise the version and
// precision lines are added. Vertex inputs bound by name: a_Position (vec3),
// a_Normal (vec3), a_UV0, a_UV1 (vec2), a_Color (vec4). Uniforms filled by the
// engine when a shader declares them: _ObjectToWorld, _WorldToObject,
// _MatrixMVP, _MatrixMV, _MatrixV, _MatrixP, _MatrixVP (mat4),
// _WorldSpaceCameraPos (vec3), _Time (t/20, t, 2t, 3t), _ScreenParams
// (w, h, 1 + 1/w, 1 + 1/h). Every other uniform comes from the material, else
// from the globals, else from the shader's defaults; an unset sampler reads white.
//
// A compile or link error throws ShaderError naming the shader, the pass, the
// stage and the source line.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Texture;

enum class BlendMode { Off, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { Off, Back, Front };
enum class CompareFunc { Always, Never, Less, LEqual, Equal, GEqual, Greater };

struct RenderState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    CompareFunc depthTest = CompareFunc::LEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    bool operator==(const RenderState&) const = default;
    // Alpha-blended, both faces, depth tested but not written (sprites, UI, effects).
    static RenderState Transparent() { return {BlendMode::Alpha, CullMode::Off, CompareFunc::LEqual, false, true}; }
    // No depth at all, both faces, no blending (full-target passes).
    static RenderState Overwrite() { return {BlendMode::Off, CullMode::Off, CompareFunc::Always, false, true}; }
};

class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A property value: float (ints too), vector (colours too), matrix, texture.
using ShaderValue = std::variant<float, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

struct ShaderPassSource {
    std::string name;
    std::string vertex;
    std::string fragment;
    RenderState state;
};

struct ShaderDesc {
    std::string name;
    std::vector<ShaderPassSource> passes;
    // Values a new material starts with (e.g. "_Color" white).
    std::vector<std::pair<std::string, ShaderValue>> defaults;
    int renderQueue = 2000;
};

// Draw order queues: below 2500 is opaque (drawn by queue), from 2500 transparent (back to front).
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int TransparentFrom = 2500;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader : public Object {
public:
    // Compiles now when a device is present (throws ShaderError), else on first use.
    static std::shared_ptr<Shader> Create(ShaderDesc desc);
    static std::shared_ptr<Shader> Create(const std::string& name, const std::string& vertex,
                                          const std::string& fragment, RenderState state = {},
                                          int renderQueue = RenderQueue::Geometry);
    ~Shader() override;

    // A built-in ("Sprites/Default", "Unlit/Texture", "Unlit/Color",
    // "Unlit/Transparent", "Diffuse", "Hidden/Blit") or registered shader; nullptr if unknown.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static void Register(std::shared_ptr<Shader> shader);

    // Property names to small ids, stable for the run.
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);

    // Values every material falls back to.
    static void SetGlobalFloat(const std::string& name, float v);
    static void SetGlobalVector(const std::string& name, const Vector4& v);
    static void SetGlobalColor(const std::string& name, const Color& c) { SetGlobalVector(name, c.ToVec4()); }
    static void SetGlobalMatrix(const std::string& name, const Matrix4x4& m);
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t);
    static const ShaderValue* GetGlobal(int id);

    const std::string& Name() const override { return desc_.name; }
    int PassCount() const { return static_cast<int>(desc_.passes.size()); }
    // Index of the pass with this name, or -1.
    int FindPass(const std::string& name) const;
    int DefaultRenderQueue() const { return desc_.renderQueue; }
    const RenderState& PassState(int pass) const { return desc_.passes[static_cast<size_t>(pass)].state; }
    const std::vector<std::pair<int, ShaderValue>>& Defaults() const { return defaults_; }
    // Compiles every pass now (throws ShaderError); false without a device.
    bool Compile();

    // Engine use: a linked pass, compiled on first use.
    struct Uniform {
        int id;         // property id
        unsigned type;  // GL type
        int location;
        int unit;     // texture unit for samplers, else -1
        int builtin;  // one of Builtin, 0 for material properties
    };
    enum Builtin { None = 0, Model, WorldToObject, MVP, MV, View, Proj, ViewProj, CameraPos, Time, ScreenParams };
    struct Program {
        unsigned program = 0;
        std::vector<Uniform> uniforms;
    };
    // nullptr when the pass is out of range, has no device, or failed to build (reported once).
    const Program* GetProgram(int pass);

private:
    explicit Shader(ShaderDesc desc);
    Program Build(size_t pass) const;
    void ReleasePrograms();
    ShaderDesc desc_;
    std::vector<std::pair<int, ShaderValue>> defaults_;
    std::vector<Program> programs_;
    uint64_t generation_ = 0;
    bool failed_ = false;
};

}  // namespace engine
