#include "engine/render/Shader.h"

#include <cstdio>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"

namespace engine {

namespace {

struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
// This table and the two below are allocated once and never freed, so they stay usable while
// static objects are destroyed at exit.
PropertyTable& Properties() {
    static auto* t = new PropertyTable;
    return *t;
}
std::unordered_map<int, ShaderValue>& Globals() {
    static auto* g = new std::unordered_map<int, ShaderValue>;
    return *g;
}
std::unordered_map<std::string, std::shared_ptr<Shader>>& Registry() {
    static auto* r = new std::unordered_map<std::string, std::shared_ptr<Shader>>;
    return *r;
}

// The index is the attribute location, so the order must match the Attribute enum: a_UV1 is at 3,
// as is kUV1.
constexpr const char* kAttributes[] = {"a_Position", "a_Normal", "a_UV0", "a_UV1", "a_Color"};

// Adds the version and precision lines when the source has none; "#line 1"
// keeps reported line numbers those of the source as written.
std::string Prepare(const std::string& src, bool fragment) {
    // GLSL wants the version directive first, so nothing may be put ahead of a source that brings
    // its own.
    if (src.rfind("#version", 0) == 0) return src;
    std::string out = "#version 300 es\n";
    out += fragment ? "precision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n"
                    : "precision highp float;\nprecision highp int;\n";
    out += "#line 1\n";
    return out + src;
}

// Mesa and most drivers write "0:LINE(COL): error: ..." or "ERROR: 0:LINE: ...".
std::string Describe(const std::string& shader, size_t pass, const char* stage, const std::string& log) {
    // Captures the line number and the message: "0:12(5): error: x" gives 12 and "error: x".
    static const std::regex lineRe(R"((?:^|\s)\d+:(\d+)(?:\(\d+\))?:?\s*(.*))");
    std::ostringstream msg;
    std::istringstream in(log);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        std::smatch m;
        // Log lines without a position are left out, provided at least one other line has one;
        // otherwise the whole log is reported below.
        if (!std::regex_search(line, m, lineRe)) continue;
        if (any) msg << "\n";
        msg << "shader '" << shader << "' pass " << pass << " " << stage << " line " << m[1] << ": " << m[2];
        any = true;
    }
    if (!any) msg << "shader '" << shader << "' pass " << pass << " " << stage << ": " << log;
    return msg.str();
}

GLuint CompileStage(GLenum type, const std::string& src, const std::string& name, size_t pass) {
    const std::string full = Prepare(src, type == GL_FRAGMENT_SHADER);
    const char* text = full.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one character, even when the driver reports a length of 0; c_str() below then cuts
    // the text at its terminator.
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    throw ShaderError(Describe(name, pass, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str()));
}

// Looked up once per uniform when a program is built, so drawing need not compare names; other
// names give None.
int BuiltinOf(const std::string& n) {
    static const std::unordered_map<std::string, int> table = {
        {"_ObjectToWorld", Shader::Model}, {"_WorldToObject", Shader::WorldToObject},
        {"_MatrixMVP", Shader::MVP},       {"_MatrixMV", Shader::MV},
        {"_MatrixV", Shader::View},        {"_MatrixP", Shader::Proj},
        {"_MatrixVP", Shader::ViewProj},   {"_WorldSpaceCameraPos", Shader::CameraPos},
        {"_Time", Shader::Time},           {"_ScreenParams", Shader::ScreenParams}};
    auto it = table.find(n);
    return it == table.end() ? Shader::None : it->second;
}

}  // namespace

// Ids count up from 0 in order of first use and index the names table, which lets PropertyName go
// back from id to name. Entries are never removed, so an id stays valid for the whole run.
int Shader::PropertyToID(const std::string& name) {
    auto& t = Properties();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.push_back(name);
    t.ids.emplace(name, id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& t = Properties();
    // The reference points into a vector that grows, so don't hold it across a PropertyToID call
    // that may add a name.
    return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(const std::string& name, float v) { Globals()[PropertyToID(name)] = v; }
void Shader::SetGlobalVector(const std::string& name, const Vector4& v) { Globals()[PropertyToID(name)] = v; }
void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& m) { Globals()[PropertyToID(name)] = m; }
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t) {
    Globals()[PropertyToID(name)] = std::move(t);
}
// Null means the global was never set, which differs from one set to zero.
const ShaderValue* Shader::GetGlobal(int id) {
    auto& g = Globals();
    auto it = g.find(id);
    return it == g.end() ? nullptr : &it->second;
}

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) {
    for (auto& [name, value] : desc_.defaults) defaults_.emplace_back(PropertyToID(name), value);
}

Shader::~Shader() { ReleasePrograms(); }

std::shared_ptr<Shader> Shader::Create(ShaderDesc desc) {
    std::shared_ptr<Shader> s(new Shader(std::move(desc)));
    // Throws if a pass fails. Without a device it builds nothing, and GetProgram compiles later
    // once there is one.
    s->Compile();
    return s;
}

std::shared_ptr<Shader> Shader::Create(const std::string& name, const std::string& vertex, const std::string& fragment,
                                       RenderState state, int renderQueue) {
    ShaderDesc d;
    d.name = name;
    d.passes.push_back({"", vertex, fragment, state});
    d.renderQueue = renderQueue;
    return Create(std::move(d));
}

std::shared_ptr<Shader> MakeBuiltinShader(const std::string& name);

// Registered shaders win over built-in ones, and a built-in is made once and then shared. A null
// result is not stored, so an unknown name is tried again on the next call.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    if (it != reg.end()) return it->second;
    auto s = MakeBuiltinShader(name);
    if (s) reg[name] = s;
    return s;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    // Replaces a shader already registered under this name; holders of the old one keep it alive.
    if (shader) Registry()[shader->Name()] = std::move(shader);
}

int Shader::FindPass(const std::string& name) const {
    for (size_t i = 0; i < desc_.passes.size(); ++i)
        if (desc_.passes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Deletes programs only in the context that made them; otherwise the list is just emptied.
void Shader::ReleasePrograms() {
    if (generation_ == Graphics::ContextGeneration() && Graphics::DeviceAvailable())
        for (auto& p : programs_)
            if (p.program) glDeleteProgram(p.program);
    programs_.clear();
}

bool Shader::Compile() {
    if (!Graphics::DeviceAvailable()) return false;
    if (generation_ == Graphics::ContextGeneration() && programs_.size() == desc_.passes.size()) return true;
    ReleasePrograms();
    // Built aside so programs_ ends up either empty or complete, which is what the size checks
    // here and in GetProgram rely on. If pass 2 fails, programs 0 and 1 are deleted and the error
    // goes on to the caller.
    std::vector<Program> built;
    try {
        for (size_t i = 0; i < desc_.passes.size(); ++i) built.push_back(Build(i));
    } catch (...) {
        for (auto& p : built) glDeleteProgram(p.program);
        throw;
    }
    programs_ = std::move(built);
    generation_ = Graphics::ContextGeneration();
    failed_ = false;
    return true;
}

Shader::Program Shader::Build(size_t pass) const {
    const auto& src = desc_.passes[pass];
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, src.vertex, desc_.name, pass);
    GLuint fs = 0;
    try {
        fs = CompileStage(GL_FRAGMENT_SHADER, src.fragment, desc_.name, pass);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    Program p;
    p.program = glCreateProgram();
    glAttachShader(p.program, vs);
    glAttachShader(p.program, fs);
    for (GLuint i = 0; i < std::size(kAttributes); ++i) glBindAttribLocation(p.program, i, kAttributes[i]);
    glLinkProgram(p.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p.program, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
        glGetProgramInfoLog(p.program, len, nullptr, log.data());
        glDeleteProgram(p.program);
        throw ShaderError("shader '" + desc_.name + "' pass " + std::to_string(pass) + " link: " + log.c_str());
    }
    GLint count = 0;
    glGetProgramiv(p.program, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(p.program);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.program, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
        std::string n(name, static_cast<size_t>(len));
        if (n.size() > 3 && n.ends_with("[0]")) n.resize(n.size() - 3);
        const GLint loc = glGetUniformLocation(p.program, n.c_str());
        if (loc < 0) continue;  // a uniform block member
        Uniform u{PropertyToID(n), type, loc, -1, BuiltinOf(n)};
        if (type == GL_SAMPLER_2D) {
            u.unit = unit++;
            glUniform1i(loc, u.unit);
        }
        p.uniforms.push_back(u);
        // Elements of an array are properties of their own, "name[k]".
        for (GLint k = 0; k < size && type != GL_SAMPLER_2D && size > 1; ++k) {
            const std::string element = n + "[" + std::to_string(k) + "]";
            const GLint at = glGetUniformLocation(p.program, element.c_str());
            if (at >= 0) p.uniforms.push_back({PropertyToID(element), type, at, -1, 0});
        }
    }
    return p;
}

// The pointer goes into programs_ and is valid only until the shader is rebuilt or destroyed, so
// fetch it again for later use. Null means a bad pass index, no device or a failed compile.
const Shader::Program* Shader::GetProgram(int pass) {
    if (pass < 0 || static_cast<size_t>(pass) >= desc_.passes.size() || !Graphics::DeviceAvailable()) return nullptr;
    if (generation_ != Graphics::ContextGeneration() || programs_.size() != desc_.passes.size()) {
        // A new context also clears an earlier failure, so the shader gets another try there.
        if (generation_ != Graphics::ContextGeneration()) {
            programs_.clear();  // the old context took them along
            failed_ = false;
        }
        if (failed_) return nullptr;
        try {
            Compile();
        } catch (const ShaderError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            failed_ = true;
            // Marks the failure as belonging to this context; otherwise the next call would see a
            // generation mismatch, clear failed_, and compile and print the error again.
            generation_ = Graphics::ContextGeneration();
            return nullptr;
        }
    }
    return &programs_[static_cast<size_t>(pass)];
}

}  // namespace engine
