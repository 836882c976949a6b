/*
 * Reports the graphics device by asking Graphics on each call, so the answers follow the device as
 * it comes and goes.
 */
#include "engine/render/SystemInfo.h"

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"

namespace engine {

GraphicsDeviceType SystemInfo::GetGraphicsDeviceType() {
    return Graphics::DeviceAvailable() ? GraphicsDeviceType::OpenGLES3 : GraphicsDeviceType::Null;
}

std::string SystemInfo::GraphicsDeviceTypeName() {
    switch (GetGraphicsDeviceType()) {
        case GraphicsDeviceType::OpenGLES3: return "OpenGLES3";
        case GraphicsDeviceType::Null: break;
    }
    return "Null";
}

std::string SystemInfo::GraphicsDeviceVersion() {
    if (!Graphics::DeviceAvailable()) return {};
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return v ? v : "";
}

}  // namespace engine
