/*
 * Checks that shader compile errors point to the right shader, stage and line, and that the
 * built-in shaders compile and give materials their defaults. Broken sources go through
 * Shader::Create, which must throw ShaderError; the built-in ones are looked up by name and
 * compiled on the shared GL context.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace {

// This vertex stage is sound, so the error in the first case has to come from the fragment stage.
const char* kVs =
    "in vec3 a_Position;\nuniform mat4 _MatrixMVP;\nvoid main() { gl_Position = _MatrixMVP * vec4(a_Position, 1.0); "
    "}\n";

TEST(ShaderTest, CompileErrorNamesShaderStageAndLine) {
    const char* fs =
        "out vec4 fragColor;\n"
        "void main() {\n"
        "    fragColor = vec4(undefinedThing, 1.0);\n"
        "}\n";
    try {
        Shader::Create("Test/Broken", kVs, fs);
        FAIL() << "no error";
    } catch (const ShaderError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("'Test/Broken'"), std::string::npos) << msg;
        EXPECT_NE(msg.find("fragment line 3"), std::string::npos) << msg;
    }
    // The semicolon after the assignment is missing. A compiler may report that on the same line
    // or on the next one, so the check below leaves the number open.
    const char* badVs = "in vec3 a_Position;\nvoid main() {\n  gl_Position = vec4(a_Position, 1.0)\n}\n";
    try {
        Shader::Create("Test/BadVertex", badVs, "out vec4 c;\nvoid main() { c = vec4(1.0); }\n");
        FAIL() << "no error";
    } catch (const ShaderError& e) {
        EXPECT_NE(std::string(e.what()).find("'Test/BadVertex' pass 0 vertex line"), std::string::npos) << e.what();
    }
}

TEST(ShaderTest, BuiltinsBuildAndMaterialsStartFromDefaults) {
    for (const char* name :
         {"Sprites/Default", "Unlit/Texture", "Unlit/Transparent", "Unlit/Color", "Diffuse", "Hidden/Blit"}) {
        auto s = Shader::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->Compile()) << name;
    }
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    Material m("Sprites/Default");
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(m.RenderQueue(), RenderQueue::Transparent);
    // The colour is set by property name here and read through GetColor() below, so both must
    // reach the same value.
    m.SetColor("_Color", Color(0.5f, 0.25f, 1, 1));
    auto copy = m.Clone();
    m.SetColor(Color::Black());
    EXPECT_EQ(copy->GetColor(), Color(0.5f, 0.25f, 1, 1));  // a clone does not follow its source
}

}  // namespace
