#include "play/PaintShaders.h"

#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace spindle {

namespace PaintShaders {

namespace {

// Every vertex goes to its first texture coordinate over the whole target;
// the surface point's clip position rides along and is divided per texel, so
// the screen position stays exact inside each triangle.
constexpr const char* kUVSpaceVertex = R"(#version 300 es
in vec3 a_Position;
in vec2 a_UV0;
uniform mat4 _PMatrix;
uniform mat4 _MVMatrix;
out vec2 v_UV;
out vec4 v_Clip;
void main() {
    v_UV = a_UV0;
    v_Clip = _PMatrix * (_MVMatrix * vec4(a_Position, 1.0));
    // Row 0 of the target is v = 0: no flip (see PaintShaders.h).
    gl_Position = vec4(a_UV0 * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The stamps of one draw laid over one another in order, as premultiplied
// colour; the device blends the result over the layer (one, one minus source
// alpha), which is the same as laying each stamp over the layer in turn.
// Stamp k is "_Stamps[k]": column 0 the brush square (x0, y0, w, h), column 1
// its clamp (x0, y0, x1, y1), column 2 the colour, all in normalised screen
// coordinates from the lower left.
constexpr const char* kUVSpaceFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2D;
in vec2 v_UV;
in vec4 v_Clip;
uniform sampler2D _BrushTex;
uniform mat4 _Stamps[8];
uniform float _StampCount;
out vec4 o_Color;
void main() {
    if (v_Clip.w <= 0.0) discard;  // behind the camera
    vec2 screen = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
    int count = int(_StampCount);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 8; ++k) {
        if (k >= count) break;
        mat4 stamp = _Stamps[k];
        vec4 rect = stamp[0];
        vec4 bounds = stamp[1];
        vec4 colour = stamp[2];
        // Sampled before the test: the brush lookup keeps its derivatives.
        vec2 brushUV = clamp((screen - rect.xy) / rect.zw, 0.0, 1.0);
        float weight = texture(_BrushTex, brushUV).a * colour.a;
        bool inside = all(greaterThanEqual(screen, bounds.xy)) && all(lessThanEqual(screen, bounds.zw));
        weight = inside ? weight : 0.0;
        sum = vec4(colour.rgb * weight, weight) + sum * (1.0 - weight);
    }
    if (sum.a <= 0.0) discard;
    o_Color = sum;
}
)";

// The layer back to straight alpha for files; bare texels are (1, 1, 1, 0)
// as they were when the layer itself was kept that way.
constexpr const char* kStraightVertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 _MatrixMVP;
void main() { gl_Position = _MatrixMVP * vec4(a_Position, 1.0); }
)";

constexpr const char* kStraightFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2D;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 p = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    o_Color = p.a > 0.0 ? vec4(min(p.rgb / p.a, vec3(1.0)), p.a) : vec4(1.0, 1.0, 1.0, 0.0);
}
)";

constexpr const char* kWorkpieceVertex = R"(#version 300 es
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV0;
in vec2 a_UV1;
uniform mat4 _MatrixMVP;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
out vec3 v_ObjPos;
out vec3 v_ObjNormal;
out vec3 v_WorldPos;
out vec3 v_WorldNormal;
out vec2 v_UV0;
out vec2 v_UV1;
void main() {
    v_ObjPos = a_Position;
    v_ObjNormal = a_Normal;
    v_WorldPos = (_ObjectToWorld * vec4(a_Position, 1.0)).xyz;
    v_WorldNormal = transpose(mat3(_WorldToObject)) * a_Normal;
    v_UV0 = a_UV0;
    v_UV1 = a_UV1;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
)";

// Value noise and the two slow wood fields, shared by the workpiece shader
// and the bake of those fields, so both compute the same numbers.
constexpr const char* kWoodNoise = R"(
float Hash(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

float Noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    vec3 u = f * f * (3.0 - 2.0 * f);
    float a = mix(Hash(i), Hash(i + vec3(1, 0, 0)), u.x);
    float b = mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), u.x);
    float c = mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), u.x);
    float d = mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), u.x);
    return mix(mix(a, b, u.y), mix(c, d, u.y), u.z);
}

float Fbm(vec3 p) {
    float sum = 0.0;
    float amp = 0.5;
    for (int k = 0; k < 4; ++k) {
        sum += amp * Noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        amp *= 0.5;
    }
    return sum / 0.9375;
}

// The tree was never perfectly round: the rings wander a little around the
// axis and slowly along it (-0.5 to 0.5).
float RingWarp(vec3 p) { return Fbm(vec3(p.x * 0.22, p.y * 1.3, p.z * 1.3) + 3.0) - 0.5; }
// Broad variation of tone along the blank (0 to 1).
float BroadTone(vec3 p) { return Fbm(vec3(p.x * 0.35, p.y * 0.8, p.z * 0.8) + 11.0); }
)";

// Both slow fields change little from texel to texel, so they are baked once
// on a grid over the blank (x along the axis, y and z across it) and read back
// with linear filtering. Slice i of the grid is a square tile of the atlas;
// tile i holds slices i and i + 1 (RingWarp + 0.5 and BroadTone of each), so
// one bilinear lookup and a mix along x give both fields.
constexpr int FIELD_SLICES = 49;  // along x
constexpr int FIELD_SIDE = 81;    // across, each way
constexpr int FIELD_TILES_X = 8;
constexpr int FIELD_ATLAS_W = FIELD_TILES_X * FIELD_SIDE;
constexpr int FIELD_ATLAS_H = (FIELD_SLICES - 1 + FIELD_TILES_X - 1) / FIELD_TILES_X * FIELD_SIDE;

std::string FieldLayout() {
    // The box covers the play scene's blank (3.2 long, radius 0.8) with a margin.
    return "const float FIELD_X = 1.65;\n"
           "const float FIELD_R = 0.85;\n"
           "const int FIELD_SLICES = " +
           std::to_string(FIELD_SLICES) + ";\n" + "const int FIELD_SIDE = " + std::to_string(FIELD_SIDE) + ";\n" +
           "const int FIELD_TILES_X = " + std::to_string(FIELD_TILES_X) + ";\n" + "const vec2 FIELD_ATLAS = vec2(" +
           std::to_string(FIELD_ATLAS_W) + ".0, " + std::to_string(FIELD_ATLAS_H) + ".0);\n" +
           "const vec3 FIELD_STEP = vec3(2.0 * FIELD_X / float(FIELD_SLICES - 1), "
           "vec2(2.0 * FIELD_R / float(FIELD_SIDE - 1)));\n"
           "const vec3 FIELD_ORIGIN = vec3(-FIELD_X, -FIELD_R, -FIELD_R);\n";
}

const std::string& FieldBakeFragment() {
    static const std::string src = std::string(R"(#version 300 es
precision highp float;
out vec4 o_Color;
)") + kWoodNoise + FieldLayout() + R"(
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    ivec2 tileAt = t / FIELD_SIDE;
    int tile = tileAt.y * FIELD_TILES_X + tileAt.x;
    if (tile >= FIELD_SLICES - 1) {
        o_Color = vec4(0.0);
        return;
    }
    vec2 across = vec2(t - tileAt * FIELD_SIDE);
    vec3 p0 = FIELD_ORIGIN + vec3(float(tile), across) * FIELD_STEP;
    vec3 p1 = p0 + vec3(FIELD_STEP.x, 0.0, 0.0);
    o_Color = vec4(RingWarp(p0) + 0.5, BroadTone(p0), RingWarp(p1) + 0.5, BroadTone(p1));
}
)";
    return src;
}

constexpr const char* kFieldBakeVertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 _MatrixMVP;
void main() { gl_Position = _MatrixMVP * vec4(a_Position, 1.0); }
)";

// Wood. The blank is a log section turned about its pith, so the growth rings
// are cylinders about the lathe axis: a surface at relative radius r shows the
// ring that r falls in, and every cut that changes the radius crosses rings
// and shows them as bands. Long fibres run along the axis (streaks on the
// turned surface); where the surface faces along the axis it shows end grain:
// the rings as circles, pores and radial rays, and a darker tone.
std::string WorkpieceFragment(bool bakedFields, Grain grain = Grain::Both) {
    const char* only = grain == Grain::Side  ? "#define SIDE_GRAIN_ONLY 1\n"
                       : grain == Grain::End ? "#define END_GRAIN_ONLY 1\n"
                                             : "";
    return std::string("#version 300 es\n") + (bakedFields ? "#define BAKED_FIELDS 1\n" : "") + only + R"(
precision highp float;
precision mediump sampler2D;
in vec3 v_ObjPos;
in vec3 v_ObjNormal;
in vec3 v_WorldPos;
in vec3 v_WorldNormal;
in vec2 v_UV0;
in vec2 v_UV1;
uniform sampler2D _PaintTex;
uniform sampler2D _WoodField;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform float _WoodRadius;
uniform vec3 _WorldSpaceCameraPos;
out vec4 o_Color;

const float RINGS = 7.0;  // growth rings from the pith to the blank's surface
)" + kWoodNoise +
           FieldLayout() + R"(
// RingWarp and BroadTone at p, from the baked grid (the box's edge beyond it)
// or worked out here. Only one of the two is compiled: a software rasteriser
// runs both sides of a branch.
vec2 SlowFields(vec3 p) {
#ifdef BAKED_FIELDS
    vec3 last = vec3(float(FIELD_SLICES - 1), vec2(float(FIELD_SIDE - 1)));
    vec3 q = clamp((p - FIELD_ORIGIN) / FIELD_STEP, vec3(0.0), last);
    float slice = min(floor(q.x), float(FIELD_SLICES - 2));
    int tile = int(slice);
    vec2 corner = vec2(float(tile % FIELD_TILES_X), float(tile / FIELD_TILES_X)) * float(FIELD_SIDE);
    vec4 t = textureLod(_WoodField, (corner + q.yz + 0.5) / FIELD_ATLAS, 0.0);
    return vec2(mix(t.r, t.b, q.x - slice) - 0.5, mix(t.g, t.a, q.x - slice));
#else
    return vec2(RingWarp(p), BroadTone(p));
#endif
}

vec3 Wood(vec3 p, float rel, float endness) {
    // The rings' wander draws long flames on the turned surface where it runs
    // close to a ring boundary.
    vec2 slow = SlowFields(p);
    float ring = rel * RINGS + slow.x * 0.45;
    float f = fract(ring);
    // Pale earlywood darkens slowly into a narrow latewood band that ends sharply.
    float late = pow(smoothstep(0.3, 0.97, f), 2.5) * (1.0 - smoothstep(0.97, 1.0, f));

    vec3 earlywood = vec3(0.84, 0.67, 0.49);
    vec3 latewood = vec3(0.56, 0.37, 0.23);
    // Heartwood towards the pith is a little deeper in tone.
    vec3 base = mix(earlywood * vec3(0.88, 0.80, 0.74), earlywood, smoothstep(0.15, 0.6, rel));
    vec3 col = mix(base, latewood, late * 0.6);

    // Side grain: fibres along the axis, in long streaks and fine lines. Each
    // grain is worked out only where it shows (most of the surface shows one).
    // A software rasteriser runs both sides of a branch, so the variants drawn
    // only where endness is exactly 0 or 1 leave the other grain out; the
    // result is the same to the bit.
    float side = 1.0;
#ifndef END_GRAIN_ONLY
    if (endness < 1.0) {
        float streak = Fbm(vec3(p.x * 0.5, p.y * 14.0, p.z * 14.0)) - 0.5;
        float fine = Noise(vec3(p.x * 1.5, p.y * 80.0, p.z * 80.0)) - 0.5;
        side = 1.0 + streak * 0.16 + fine * 0.16;
    }
#endif

    // End grain: pores, radial rays and a darker, more absorbent surface.
    float endg = 1.0;
#ifndef SIDE_GRAIN_ONLY
    if (endness > 0.0) {
        vec2 dir = normalize(p.yz + vec2(1e-5));
        float pores = smoothstep(0.74, 0.92, Noise(p * 120.0 + 7.0));
        float rays = smoothstep(0.78, 0.95, Noise(vec3(dir * 34.0, rel * 1.2 + p.x * 0.2)));
        endg = 0.82 * (1.0 - pores * 0.18) * (1.0 + rays * 0.1);
    }
#endif

    col *= mix(side, endg, endness);
    col *= 0.94 + 0.12 * slow.y;
    return col;
}

// The paint is addressed by the first texture coordinate; lookups are kept a
// texel inside the atlas regions so bilinear filtering never mixes in the bare
// texels around them (which would draw a seam where the turned surface closes).
vec2 PaintUV(vec2 uv) {
    vec2 texel = 1.0 / vec2(textureSize(_PaintTex, 0));
    if (uv.y <= 0.805) return clamp(uv, vec2(0.1, 0.0) + texel, vec2(0.9, 0.8) - texel);
    vec2 centre = vec2(uv.x < 0.5 ? 0.1 : 0.9, 0.9);
    vec2 d = uv - centre;
    float len = length(d);
    float maxLen = 0.09 - 1.5 * texel.x;
    return len > maxLen ? centre + d * (maxLen / len) : uv;
}

void main() {
    bool cap = v_UV0.y > 0.805;
    vec3 objN = normalize(v_ObjNormal);
    float endness = cap ? 1.0 : smoothstep(0.55, 0.92, abs(objN.x));
    // The turned surface carries its relative radius; cap vertices do not, so
    // there it comes from the distance to the axis.
    float rel = cap ? length(v_ObjPos.yz) / max(_WoodRadius, 1e-4) : v_UV1.y;
    vec3 albedo = Wood(v_ObjPos, rel, endness) * _Color.rgb;

    // Premultiplied paint: filtering never mixes in the colour of bare texels.
    vec4 paint = texture(_PaintTex, PaintUV(v_UV0));
    albedo = albedo * (1.0 - paint.a) + paint.rgb;

    vec3 n = normalize(v_WorldNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(_WorldSpaceCameraPos - v_WorldPos);
    vec3 l = normalize(_LightDir.xyz);
    vec3 keyColour = vec3(1.0, 0.95, 0.86);
    // Soft, wrapped key and a bright warm fill: a friendly workshop look in
    // which the underside of the blank still reads as wood.
    float diffuse = max((dot(n, l) + 0.45) / 1.45, 0.0) * 0.8;
    vec3 ambient = mix(vec3(0.42, 0.36, 0.30), vec3(0.56, 0.54, 0.50), n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    // Bare wood is satin; marker ink has a little more gloss.
    float gloss = mix(16.0, 48.0, paint.a);
    float spec = pow(max(dot(n, h), 0.0), gloss) * mix(0.12, 0.3, paint.a);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.16;

    vec3 col = albedo * (ambient + diffuse * keyColour) + spec * keyColour +
               rim * vec3(1.0, 0.86, 0.68) * (albedo * 0.6 + 0.25);
    o_Color = vec4(col, 1.0);
}
)";
}

std::shared_ptr<engine::Shader> Register(const std::string& name, const char* vertex, const char* fragment,
                                         engine::RenderState state,
                                         std::vector<std::pair<std::string, engine::ShaderValue>> defaults) {
    engine::ShaderDesc desc;
    desc.name = name;
    desc.passes.push_back({name, vertex, fragment, state});
    desc.defaults = std::move(defaults);
    auto shader = engine::Shader::Create(std::move(desc));
    engine::Shader::Register(shader);
    return shader;
}

// The slow wood fields baked on the device by the same code the workpiece
// shader runs, and read back so the texture survives a new context; nullptr
// without a device or when the bake does not compile (the shader then works
// the fields out itself).
std::shared_ptr<engine::Texture2D> BakeWoodField() {
    if (!engine::Graphics::DeviceAvailable()) return nullptr;
    engine::ShaderDesc desc;
    desc.name = "Spindle/WoodFieldBake";
    desc.passes.push_back({desc.name, kFieldBakeVertex, FieldBakeFragment(), engine::RenderState::Overwrite()});
    auto shader = engine::Shader::Create(std::move(desc));
    try {
        if (!shader->Compile()) return nullptr;
    } catch (const engine::ShaderError&) { return nullptr; }
    engine::Material bake(shader);
    engine::RenderTexture target(FIELD_ATLAS_W, FIELD_ATLAS_H);
    if (!target.Create()) return nullptr;
    engine::Texture2D unused(1, 1);
    engine::Graphics::Blit(unused, &target, &bake);
    auto image = engine::Graphics::ReadPixels(target);
    target.Release();
    if (!image || image->width != FIELD_ATLAS_W || image->height != FIELD_ATLAS_H) return nullptr;
    auto field = std::make_shared<engine::Texture2D>(std::move(*image), false);
    field->SetName("WoodField");
    field->SetFilterMode(engine::FilterMode::Bilinear);
    field->SetWrapMode(engine::TextureWrapMode::Clamp);
    return field;
}

// Baked the first time a device is there to do it.
std::shared_ptr<engine::Texture2D> WoodField() {
    static std::shared_ptr<engine::Texture2D> field;
    static bool failed = false;
    if (!field && !failed && engine::Graphics::DeviceAvailable()) {
        field = BakeWoodField();
        failed = !field;
    }
    return field;
}

}  // namespace

const char* UVSpaceVertexSource() { return kUVSpaceVertex; }
const char* UVSpaceFragmentSource() { return kUVSpaceFragment; }
const char* WorkpieceVertexSource() { return kWorkpieceVertex; }
const char* WorkpieceFragmentSource() {
    static const std::string baked = WorkpieceFragment(true);
    return baked.c_str();
}

std::shared_ptr<engine::Shader> UVSpaceShader() {
    if (auto shader = engine::Shader::Find(UV_SPACE_SHADER)) return shader;
    // Texture-space triangles come in either winding and cover every texel
    // once: no culling and no depth; the stamps are blended over the layer.
    const engine::RenderState blendOver{engine::BlendMode::Premultiplied, engine::CullMode::Off,
                                        engine::CompareFunc::Always, false, true};
    return Register(UV_SPACE_SHADER, kUVSpaceVertex, kUVSpaceFragment, blendOver, {{"_StampCount", 0.0f}});
}

std::shared_ptr<engine::Shader> StraightAlphaShader() {
    if (auto shader = engine::Shader::Find(STRAIGHT_ALPHA_SHADER)) return shader;
    return Register(STRAIGHT_ALPHA_SHADER, kStraightVertex, kStraightFragment, engine::RenderState::Overwrite(), {});
}

namespace {

std::shared_ptr<engine::Shader> RegisterWorkpiece(const std::string& name,
                                                  const std::shared_ptr<engine::Texture2D>& field,
                                                  Grain grain = Grain::Both) {
    // An unset sampler would read opaque white; a piece with no paint layer
    // bound (a falling offcut) shows bare wood instead.
    auto noPaint = std::make_shared<engine::Texture2D>(1, 1);
    noPaint->SetName("NoPaint");
    const std::string fragment = WorkpieceFragment(field != nullptr, grain);
    return Register(name, kWorkpieceVertex, fragment.c_str(), engine::RenderState{},
                    {{"_PaintTex", std::static_pointer_cast<engine::Texture>(noPaint)},
                     {"_WoodField", std::static_pointer_cast<engine::Texture>(field ? field : noPaint)},
                     {"_Color", engine::Vector4(1, 1, 1, 1)},
                     {"_LightDir", engine::Vector4(-0.5f, 0.8f, -0.6f, 0.0f)},
                     {"_WoodRadius", 1.0f}});
}

}  // namespace

std::shared_ptr<engine::Shader> WorkpieceShader() {
    if (auto shader = engine::Shader::Find(WORKPIECE_SHADER)) return shader;
    return RegisterWorkpiece(WORKPIECE_SHADER, WoodField());
}

std::shared_ptr<engine::Shader> WorkpieceShader(Grain grain) {
    if (grain == Grain::Both) return WorkpieceShader();
    const std::string& name = grain == Grain::Side ? WORKPIECE_SIDE_GRAIN_SHADER : WORKPIECE_END_GRAIN_SHADER;
    if (auto shader = engine::Shader::Find(name)) return shader;
    return RegisterWorkpiece(name, WoodField(), grain);
}

std::shared_ptr<engine::Shader> WorkedOutWorkpieceShader() {
    if (auto shader = engine::Shader::Find(WORKED_OUT_WORKPIECE_SHADER)) return shader;
    return RegisterWorkpiece(WORKED_OUT_WORKPIECE_SHADER, nullptr);
}

std::shared_ptr<engine::Material> CreateUVSpaceMaterial() {
    auto m = std::make_shared<engine::Material>(UVSpaceShader());
    m->SetName("PaintUVSpace");
    return m;
}

std::shared_ptr<engine::Material> CreateStraightAlphaMaterial() {
    auto m = std::make_shared<engine::Material>(StraightAlphaShader());
    m->SetName("PaintStraightAlpha");
    return m;
}

void PremultiplyPaint(engine::ImageData& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int a = image.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

std::shared_ptr<engine::Material> CreateWorkpieceMaterial(float woodRadius) {
    auto m = std::make_shared<engine::Material>(WorkpieceShader());
    m->SetName("Workpiece");
    m->SetFloat("_WoodRadius", woodRadius);
    return m;
}

}  // namespace PaintShaders

}  // namespace spindle
