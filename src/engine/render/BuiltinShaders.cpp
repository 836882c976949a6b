// The engine's own shaders, built when first asked for by name.
#include <functional>
#include <map>

#include "engine/render/Shader.h"

namespace engine {

namespace {

// Passes the vertex colour on to the fragment stage and uses the UVs as they come, without
// _MainTex_ST, so a sprite's place in its texture must already be in a_UV0.
const char* kSpriteVs = R"(
in vec3 a_Position;
in vec2 a_UV0;
in vec4 a_Color;
uniform mat4 _MatrixMVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_UV0;
    v_color = a_Color;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
)";

// The three colours multiply per channel: a texel alpha of 1, a vertex alpha of 0.5 and a _Color
// alpha of 0.5 give 0.25.
const char* kSpriteFs = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// Tiling is in xy and offset in zw: with _MainTex_ST (2, 2, 0.5, 0) a UV of (0.25, 1) becomes (1,
// 2).
const char* kUnlitVs = R"(
in vec3 a_Position;
in vec2 a_UV0;
uniform mat4 _MatrixMVP;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() {
    v_uv = a_UV0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
)";

const char* kUnlitTextureFs = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * _Color;
}
)";

// Paired with kUnlitVs but declares no v_uv; GLSL ES lets a vertex output go unread.
const char* kUnlitColorFs = R"(
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = _Color;
}
)";

// Lambert from one directional light plus ambient (globals _LightDir, _LightColor, _AmbientColor).
const char* kDiffuseVs = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV0;
uniform mat4 _MatrixMVP;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec3 v_normal;
void main() {
    v_uv = a_UV0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_normal = normalize((vec4(a_Normal, 0.0) * _WorldToObject).xyz);
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
)";

const char* kDiffuseFs = R"(
in vec2 v_uv;
in vec3 v_normal;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    float ndl = max(dot(normalize(v_normal), -normalize(_LightDir.xyz)), 0.0);
    vec3 lit = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * ndl);
    fragColor = vec4(lit, albedo.a);
}
)";

// Leaves out _Color, so the copy is the texel unchanged.
const char* kBlitFs = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv);
}
)";

// Describes a single unnamed pass. The defaults are neutral: _Color is all ones, and (1, 1, 0, 0)
// leaves UVs as uv * 1 + 0.
ShaderDesc Desc(const std::string& name, const char* vs, const char* fs, RenderState state, int queue) {
    ShaderDesc d;
    d.name = name;
    d.passes.push_back({"", vs, fs, state});
    d.renderQueue = queue;
    d.defaults = {{"_Color", Vector4(1)}, {"_MainTex_ST", Vector4(1, 1, 0, 0)}};
    return d;
}

}  // namespace

// The table holds builder functions, so a description is put together only for the shader asked
// for. Nothing is kept here: asking twice for a name runs Shader::Create twice. An unknown name
// gives nullptr.
std::shared_ptr<Shader> MakeBuiltinShader(const std::string& name) {
    static const std::map<std::string, std::function<ShaderDesc()>> table = {
        {"Sprites/Default",
         [] {
             return Desc("Sprites/Default", kSpriteVs, kSpriteFs, RenderState::Transparent(), RenderQueue::Transparent);
         }},
        {"Unlit/Texture", [] { return Desc("Unlit/Texture", kUnlitVs, kUnlitTextureFs, {}, RenderQueue::Geometry); }},
        {"Unlit/Transparent",
         [] {
             return Desc("Unlit/Transparent", kUnlitVs, kUnlitTextureFs, RenderState::Transparent(),
                         RenderQueue::Transparent);
         }},
        {"Unlit/Color", [] { return Desc("Unlit/Color", kUnlitVs, kUnlitColorFs, {}, RenderQueue::Geometry); }},
        {"Diffuse", [] { return Desc("Diffuse", kDiffuseVs, kDiffuseFs, {}, RenderQueue::Geometry); }},
        {"Hidden/Blit",
         [] { return Desc("Hidden/Blit", kUnlitVs, kBlitFs, RenderState::Overwrite(), RenderQueue::Overlay); }},
    };
    auto it = table.find(name);
    return it == table.end() ? nullptr : Shader::Create(it->second());
}

}  // namespace engine
