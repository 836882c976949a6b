#pragma once
// What the game runs on, as far as drawing is concerned.
#include <string>

namespace engine {

enum class GraphicsDeviceType { Null, OpenGLES3 };

class SystemInfo {
public:
    // OpenGLES3 while a GL ES 3 context is current; Null without one (logic tests).
    static GraphicsDeviceType GetGraphicsDeviceType();
    // The type's name: "OpenGLES3" or "Null".
    static std::string GraphicsDeviceTypeName();
    // The driver's own version string ("OpenGL ES 3.2 Mesa ..."), empty without a context.
    static std::string GraphicsDeviceVersion();
};

}  // namespace engine
