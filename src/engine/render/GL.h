#pragma once
// OpenGL ES 3.0 only; included by the render sources, never by game code.
#include <GLES3/gl3.h>
