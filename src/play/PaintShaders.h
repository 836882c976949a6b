#pragma once
// The shaders of the paint layer: the stroke pass that stamps the brush into
// the paint texture in texture space, the pass that turns the layer back to
// straight alpha for files, and the workpiece shader that shows the paint over
// procedural wood. Each is registered under its name the first time it is
// asked for.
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
#include "engine/render/Texture.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle {

namespace PaintShaders {

inline const std::string UV_SPACE_SHADER = "Spindle/PaintUVSpace";
inline const std::string WORKPIECE_SHADER = "Spindle/Workpiece";
inline const std::string WORKED_OUT_WORKPIECE_SHADER = "Spindle/WorkpieceWorkedOut";
inline const std::string WORKPIECE_SIDE_GRAIN_SHADER = "Spindle/WorkpieceSideGrain";
inline const std::string WORKPIECE_END_GRAIN_SHADER = "Spindle/WorkpieceEndGrain";
inline const std::string STRAIGHT_ALPHA_SHADER = "Spindle/PaintStraightAlpha";

// Pass 0: up to eight brush stamps in texture space, blended over the bound
// layer (premultiplied). Reads "_BrushTex", "_PMatrix", "_MVMatrix",
// "_StampCount" and "_Stamps[0]" to "_Stamps[7]" (columns: brush square, clamp
// rectangle, colour; see Painter).
std::shared_ptr<engine::Shader> UVSpaceShader();
// "_MainTex" (premultiplied) to straight alpha, bare texels (1, 1, 1, 0); the
// target must have the source's size.
std::shared_ptr<engine::Shader> StraightAlphaShader();
// Wood by relative radius (second texture coordinate) under the paint of
// "_PaintTex" (first texture coordinate), lit by a key light, ambient and rim.
// The paint is premultiplied (PremultiplyPaint for a kept piece's file).
// "_WoodRadius" is the blank's radius (the
// relative radius on end faces comes from it); "_Color" tints the wood;
// "_LightDir" points towards the key light. The wood's two slow fields are
// baked once into "_WoodField" (when a device is there at registration; the
// shader works them out per pixel otherwise).
std::shared_ptr<engine::Shader> WorkpieceShader();
// The same wood with one grain left out, for surfaces known to show only the
// other (Grain::Both is WorkpieceShader itself).
std::shared_ptr<engine::Shader> WorkpieceShader(Grain grain);
// The same wood with the slow fields always worked out per pixel: the
// reference for the baked ones.
std::shared_ptr<engine::Shader> WorkedOutWorkpieceShader();

// A new material on each shader.
std::shared_ptr<engine::Material> CreateUVSpaceMaterial();
std::shared_ptr<engine::Material> CreateStraightAlphaMaterial();
std::shared_ptr<engine::Material> CreateWorkpieceMaterial(float woodRadius = 1.0f);

// A kept piece's paint as read from its file (straight alpha) made ready for
// "_PaintTex".
void PremultiplyPaint(engine::ImageData& paint);

// The sources, for tools and tests that build their own programs.
const char* UVSpaceVertexSource();
const char* UVSpaceFragmentSource();
const char* WorkpieceVertexSource();
const char* WorkpieceFragmentSource();

}  // namespace PaintShaders

}  // namespace spindle
