#pragma once
// The two shaders of the paint layer: the stroke pass that stamps the brush
// into the paint texture in texture space, and the workpiece shader that shows
// the paint over procedural wood. Both are registered under their names the
// first time they are asked for.
//
// Orientation, shared by both: texel row 0 of the paint texture is v = 0. The
// stroke pass maps a first texture coordinate (u, v) to clip position
// (2u - 1, 2v - 1), which GL rasterises into row floor(v * size) of the bound
// target; the workpiece shader samples "_PaintTex" at the same (u, v). Targets,
// textures and read-back all keep GL's bottom-left origin in this engine, so
// neither shader flips v. Screen positions in the stroke pass are GL's
// normalised device coordinates mapped to 0..1 with the origin bottom left,
// the same frame as "_BrushUVRect" and "_BrushUVClamp".
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace spindle {

namespace PaintShaders {

inline const std::string UV_SPACE_SHADER = "Spindle/PaintUVSpace";
inline const std::string WORKPIECE_SHADER = "Spindle/Workpiece";

// Pass 0: the brush stamp in texture space. Reads "_MainTex" (the current
// paint), "_BrushTex", "_BrushColor", "_BrushUVRect", "_BrushUVClamp",
// "_PMatrix" and "_MVMatrix".
std::shared_ptr<engine::Shader> UVSpaceShader();
// Wood by relative radius (second texture coordinate) under the paint of
// "_PaintTex" (first texture coordinate), lit by a key light, ambient and rim.
// "_WoodRadius" is the blank's radius (the relative radius on end faces comes
// from it); "_Color" tints the wood; "_LightDir" points towards the key light.
std::shared_ptr<engine::Shader> WorkpieceShader();

// A new material on each shader.
std::shared_ptr<engine::Material> CreateUVSpaceMaterial();
std::shared_ptr<engine::Material> CreateWorkpieceMaterial(float woodRadius = 1.0f);

// The sources, for tools and tests that build their own programs.
const char* UVSpaceVertexSource();
const char* UVSpaceFragmentSource();
const char* WorkpieceVertexSource();
const char* WorkpieceFragmentSource();

}  // namespace PaintShaders

}  // namespace spindle
