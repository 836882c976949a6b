#pragma once
// A shader with named property values (textures, colours, vectors, floats,
// matrices) and an optional render-state override. SetPass makes one of its
// passes current for Graphics::DrawMeshNow.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Redraw.h"
#include "engine/render/Shader.h"

namespace engine {

class Material : public Object {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // The named built-in or registered shader (Shader::Find); throws if unknown.
    explicit Material(const std::string& shaderName);
    // A new material with the same shader, properties, queue and state.
    std::shared_ptr<Material> Clone() const;
    // Takes `other`'s properties, queue and state; keeps this material's shader.
    void CopyPropertiesFrom(const Material& other);

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    // Keeps the property values; adds the new shader's defaults that are missing.
    void SetShader(std::shared_ptr<Shader> shader);
    const std::string& Name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    void SetFloat(const std::string& name, float v) { Set(Shader::PropertyToID(name), v); }
    void SetInt(const std::string& name, int v) { Set(Shader::PropertyToID(name), static_cast<float>(v)); }
    void SetVector(const std::string& name, const Vector4& v) { Set(Shader::PropertyToID(name), v); }
    void SetColor(const std::string& name, const Color& c) { Set(Shader::PropertyToID(name), c.ToVec4()); }
    void SetMatrix(const std::string& name, const Matrix4x4& m) { Set(Shader::PropertyToID(name), m); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
        Set(Shader::PropertyToID(name), std::move(t));
    }
    void Set(int id, ShaderValue v);

    // Missing properties read 0, the zero vector, identity, white and nullptr.
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Matrix4x4 GetMatrix(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return Find(Shader::PropertyToID(name)) != nullptr; }
    const ShaderValue* Find(int id) const;

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    // Draw order (the shader's unless set).
    int RenderQueue() const { return renderQueue_ ? *renderQueue_ : shader_ ? shader_->DefaultRenderQueue() : 2000; }
    void SetRenderQueue(int q) {
        renderQueue_ = q;
        Touch();
    }
    // Replaces every pass's render state (blending, depth, culling).
    void SetRenderState(std::optional<RenderState> s) {
        stateOverride_ = s;
        Touch();
    }
    // A digest of everything this material draws with: shader, properties,
    // state and the contents of its textures.
    uint64_t ContentHash() const;
    RenderState PassRenderState(int pass) const;

    int PassCount() const { return shader_ ? shader_->PassCount() : 0; }
    // Makes `pass` current: program, render state, property values. False when
    // it cannot be used (no device, bad index, failed shader).
    bool SetPass(int pass);
    // Engine use: SetPass with "_MainTex" replaced (sprite and UI batches).
    bool SetPassWithMainTexture(int pass, Texture* mainTexture);

private:
    bool Apply(int pass, Texture* mainTextureOverride);
    void Touch() {
        version_ = ++versions_;
        Redraw::Mark();
    }
    std::shared_ptr<Shader> shader_;
    uint64_t version_ = ++versions_;  // unique across materials
    static inline std::atomic<uint64_t> versions_{0};
    std::string name_;
    std::vector<std::pair<int, ShaderValue>> props_;
    std::optional<int> renderQueue_;
    std::optional<RenderState> stateOverride_;
};

}  // namespace engine
