#include "engine/render/Material.h"

#include <stdexcept>

#include "engine/core/Redraw.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

Material::Material(const std::string& shaderName) {
    auto s = Shader::Find(shaderName);
    if (!s) throw std::runtime_error("no shader named '" + shaderName + "'");
    SetShader(std::move(s));
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->name_ = name_;
    m->CopyPropertiesFrom(*this);
    return m;
}

void Material::CopyPropertiesFrom(const Material& other) {
    props_ = other.props_;
    renderQueue_ = other.renderQueue_;
    stateOverride_ = other.stateOverride_;
    version_ = ++versions_;
}

uint64_t Material::ContentHash() const {
    uint64_t h = Renderer::Mix(static_cast<uint64_t>(0x3a7e), version_);  // unique across materials
    for (const auto& [id, value] : props_)
        if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value); t && *t)
            h = Renderer::Mix(Renderer::Mix(h, static_cast<const void*>(t->get())), (*t)->ContentVersion());
    return h;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    Touch();
    shader_ = std::move(shader);
    if (!shader_) return;
    if (name_.empty()) name_ = shader_->Name();
    for (const auto& [id, value] : shader_->Defaults())
        if (!Find(id)) props_.emplace_back(id, value);
}

void Material::Set(int id, ShaderValue v) {
    for (auto& [pid, value] : props_)
        if (pid == id) {
            if (value == v) return;
            value = std::move(v);
            Touch();
            return;
        }
    props_.emplace_back(id, std::move(v));
    Touch();
}

// The pointer leads into props_, so a later Set that appends can leave it dangling; use it at
// once.
const ShaderValue* Material::Find(int id) const {
    for (const auto& [pid, value] : props_)
        if (pid == id) return &value;
    return nullptr;
}

float Material::GetFloat(const std::string& name) const {
    const ShaderValue* v = Find(Shader::PropertyToID(name));
    if (!v) return 0;
    if (auto* f = std::get_if<float>(v)) return *f;
    // A vector read as a float gives its x, and GetVector turns a float f into (f, 0, 0, 0).
    if (auto* vec = std::get_if<Vector4>(v)) return vec->x;
    return 0;
}

Vector4 Material::GetVector(const std::string& name) const {
    const ShaderValue* v = Find(Shader::PropertyToID(name));
    if (!v) return Vector4(0);
    if (auto* vec = std::get_if<Vector4>(v)) return *vec;
    if (auto* f = std::get_if<float>(v)) return Vector4(*f, 0, 0, 0);
    return Vector4(0);
}

Color Material::GetColor(const std::string& name) const {
    const ShaderValue* v = Find(Shader::PropertyToID(name));
    if (!v) return Color::White();
    if (auto* vec = std::get_if<Vector4>(v)) return {vec->x, vec->y, vec->z, vec->w};
    return Color::White();
}

Matrix4x4 Material::GetMatrix(const std::string& name) const {
    const ShaderValue* v = Find(Shader::PropertyToID(name));
    if (auto* m = v ? std::get_if<Matrix4x4>(v) : nullptr) return *m;
    return Matrix4x4(1.0f);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const ShaderValue* v = Find(Shader::PropertyToID(name));
    if (auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr) return *t;
    return nullptr;
}

RenderState Material::PassRenderState(int pass) const {
    // An override applies to every pass, whatever the index; without one, a bad index or missing
    // shader gives the default state.
    if (stateOverride_) return *stateOverride_;
    return shader_ && pass >= 0 && pass < shader_->PassCount() ? shader_->PassState(pass) : RenderState{};
}

bool Material::SetPass(int pass) { return Apply(pass, nullptr); }
bool Material::SetPassWithMainTexture(int pass, Texture* mainTexture) { return Apply(pass, mainTexture); }

namespace {

// Floats and vectors are widened to four components first, then cut to the uniform's type: a float
// 2.5 reaches a vec3 as (2.5, 0, 0) and an int as 2. Other kinds of value count as zero for these
// types.
void SetUniform(const Shader::Uniform& u, const ShaderValue& v) {
    const Vector4 vec = std::holds_alternative<Vector4>(v) ? std::get<Vector4>(v)
                        : std::holds_alternative<float>(v) ? Vector4(std::get<float>(v), 0, 0, 0)
                                                           : Vector4(0);
    switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, vec.x); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, vec.x, vec.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, vec.x, vec.y, vec.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, vec.x, vec.y, vec.z, vec.w); break;
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, static_cast<int>(vec.x)); break;
        case GL_FLOAT_MAT4:
            if (auto* m = std::get_if<Matrix4x4>(&v)) glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(*m));
            break;
        default: break;
    }
}

// A null texture, or one whose handle is 0, is replaced by the white texture, so the sampler still
// has something bound.
void BindTexture(int unit, Texture* t) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    unsigned handle = t ? t->NativeHandle() : 0;
    if (!handle) handle = gfx::WhiteTexture().NativeHandle();
    // Selected again so that the bind lands on this unit even if fetching a handle changed the
    // active one.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, handle);
}

}  // namespace

// Every early return comes before gfx::Current() is written, so a false result does not make this
// pass current.
bool Material::Apply(int pass, Texture* mainTextureOverride) {
    if (!shader_ || !Graphics::DeviceAvailable()) return false;
    // Must run before the program, state and uniforms change, so that anything it draws is not
    // drawn with this pass's settings.
    gfx::FlushBatches();
    const Shader::Program* prog = shader_->GetProgram(pass);
    if (!prog) return false;
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    glUseProgram(prog->program);
    gfx::ApplyRenderState(PassRenderState(pass));
    gfx::SetFrameUniforms(*prog);
    for (const auto& u : prog->uniforms) {
        if (u.builtin) continue;
        // The override wins over the material's own "_MainTex" for this call only; props_ is not
        // changed.
        if (u.unit >= 0 && mainTextureOverride && u.id == mainTexId) {
            BindTexture(u.unit, mainTextureOverride);
            continue;
        }
        const ShaderValue* v = Find(u.id);
        // Globals are consulted only when the material has no entry. A texture property stored as
        // null still counts as an entry, so it gives white and hides a global of the same id.
        if (!v) v = Shader::GetGlobal(u.id);
        if (u.unit >= 0) {
            auto* tp = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
            BindTexture(u.unit, tp ? tp->get() : nullptr);
        } else {
            // Unset values read zero, not what another material left in the program.
            static const ShaderValue zero = Vector4(0);
            static const ShaderValue identity = Matrix4x4(1.0f);
            SetUniform(u, v ? *v : u.type == GL_FLOAT_MAT4 ? identity : zero);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    gfx::CurrentPass cur;
    // These raw pointers keep nothing alive; the instance ids and context generation are stored
    // beside them.
    cur.program = prog;
    cur.material = this;
    cur.materialId = InstanceId();
    cur.pass = pass;
    cur.mainTexture = mainTextureOverride;
    cur.mainTextureId = mainTextureOverride ? mainTextureOverride->InstanceId() : 0;
    cur.generation = Graphics::ContextGeneration();
    gfx::Current() = cur;
    ++Graphics::MutableStats().setPassCalls;
    return true;
}

}  // namespace engine
