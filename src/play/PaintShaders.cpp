#include "play/PaintShaders.h"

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

// "_BrushColor" over the previous paint, weighted by the brush mask, with
// straight (not premultiplied) alpha: bare texels (alpha 0) take the brush
// colour as it is, painted ones are blended by the usual over operator.
constexpr const char* kUVSpaceFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2D;
in vec2 v_UV;
in vec4 v_Clip;
uniform sampler2D _MainTex;
uniform sampler2D _BrushTex;
uniform vec4 _BrushColor;
uniform vec4 _BrushUVRect;
uniform vec4 _BrushUVClamp;
out vec4 o_Color;
void main() {
    // The texel being written, read exactly: the layer and the target have one size.
    vec4 previous = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    o_Color = previous;
    if (v_Clip.w <= 0.0) return;  // behind the camera
    vec2 screen = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
    if (any(lessThan(screen, _BrushUVClamp.xy)) || any(greaterThan(screen, _BrushUVClamp.zw))) return;
    vec2 brushUV = clamp((screen - _BrushUVRect.xy) / _BrushUVRect.zw, 0.0, 1.0);
    float weight = texture(_BrushTex, brushUV).a * _BrushColor.a;
    float alpha = weight + previous.a * (1.0 - weight);
    if (alpha <= 0.0) return;
    vec3 rgb = (_BrushColor.rgb * weight + previous.rgb * previous.a * (1.0 - weight)) / alpha;
    o_Color = vec4(rgb, alpha);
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

// Wood. The blank is a log section turned about its pith, so the growth rings
// are cylinders about the lathe axis: a surface at relative radius r shows the
// ring that r falls in, and every cut that changes the radius crosses rings
// and shows them as bands. Long fibres run along the axis (streaks on the
// turned surface); where the surface faces along the axis it shows end grain:
// the rings as circles, pores and radial rays, and a darker tone.
constexpr const char* kWorkpieceFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2D;
in vec3 v_ObjPos;
in vec3 v_ObjNormal;
in vec3 v_WorldPos;
in vec3 v_WorldNormal;
in vec2 v_UV0;
in vec2 v_UV1;
uniform sampler2D _PaintTex;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform float _WoodRadius;
uniform vec3 _WorldSpaceCameraPos;
out vec4 o_Color;

const float RINGS = 7.0;  // growth rings from the pith to the blank's surface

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

vec3 Wood(vec3 p, float rel, float endness) {
    // The tree was never perfectly round: the rings wander a little around
    // the axis and slowly along it, which draws long flames on the turned
    // surface where it runs close to a ring boundary.
    float warp = Fbm(vec3(p.x * 0.22, p.y * 1.3, p.z * 1.3) + 3.0) - 0.5;
    float ring = rel * RINGS + warp * 0.45;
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
    float side = 1.0;
    if (endness < 1.0) {
        float streak = Fbm(vec3(p.x * 0.5, p.y * 14.0, p.z * 14.0)) - 0.5;
        float fine = Noise(vec3(p.x * 1.5, p.y * 80.0, p.z * 80.0)) - 0.5;
        side = 1.0 + streak * 0.16 + fine * 0.16;
    }

    // End grain: pores, radial rays and a darker, more absorbent surface.
    float endg = 1.0;
    if (endness > 0.0) {
        vec2 dir = normalize(p.yz + vec2(1e-5));
        float pores = smoothstep(0.74, 0.92, Noise(p * 120.0 + 7.0));
        float rays = smoothstep(0.78, 0.95, Noise(vec3(dir * 34.0, rel * 1.2 + p.x * 0.2)));
        endg = 0.82 * (1.0 - pores * 0.18) * (1.0 + rays * 0.1);
    }

    col *= mix(side, endg, endness);
    // Broad variation along the blank.
    col *= 0.94 + 0.12 * Fbm(vec3(p.x * 0.35, p.y * 0.8, p.z * 0.8) + 11.0);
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

    vec4 paint = texture(_PaintTex, PaintUV(v_UV0));
    albedo = mix(albedo, paint.rgb, paint.a);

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

}  // namespace

const char* UVSpaceVertexSource() { return kUVSpaceVertex; }
const char* UVSpaceFragmentSource() { return kUVSpaceFragment; }
const char* WorkpieceVertexSource() { return kWorkpieceVertex; }
const char* WorkpieceFragmentSource() { return kWorkpieceFragment; }

std::shared_ptr<engine::Shader> UVSpaceShader() {
    if (auto shader = engine::Shader::Find(UV_SPACE_SHADER)) return shader;
    // Texture-space triangles come in either winding and cover every texel
    // once: no culling, no depth, no blending (the blend is in the shader).
    return Register(UV_SPACE_SHADER, kUVSpaceVertex, kUVSpaceFragment, engine::RenderState::Overwrite(),
                    {{"_BrushColor", engine::Vector4(1, 1, 1, 1)},
                     {"_BrushUVRect", engine::Vector4(0, 0, 1, 1)},
                     {"_BrushUVClamp", engine::Vector4(1, 1, 0, 0)}});
}

std::shared_ptr<engine::Shader> WorkpieceShader() {
    if (auto shader = engine::Shader::Find(WORKPIECE_SHADER)) return shader;
    // An unset sampler would read opaque white; a piece with no paint layer
    // bound (a falling offcut) shows bare wood instead.
    auto noPaint = std::make_shared<engine::Texture2D>(1, 1);
    noPaint->SetName("NoPaint");
    return Register(WORKPIECE_SHADER, kWorkpieceVertex, kWorkpieceFragment, engine::RenderState{},
                    {{"_PaintTex", std::static_pointer_cast<engine::Texture>(noPaint)},
                     {"_Color", engine::Vector4(1, 1, 1, 1)},
                     {"_LightDir", engine::Vector4(-0.5f, 0.8f, -0.6f, 0.0f)},
                     {"_WoodRadius", 1.0f}});
}

std::shared_ptr<engine::Material> CreateUVSpaceMaterial() {
    auto m = std::make_shared<engine::Material>(UVSpaceShader());
    m->SetName("PaintUVSpace");
    return m;
}

std::shared_ptr<engine::Material> CreateWorkpieceMaterial(float woodRadius) {
    auto m = std::make_shared<engine::Material>(WorkpieceShader());
    m->SetName("Workpiece");
    m->SetFloat("_WoodRadius", woodRadius);
    return m;
}

}  // namespace PaintShaders

}  // namespace spindle
