#pragma once
#include <epoxy/gl.h>

// The sources of the painter's programs. Each is compiled after a header of defines (the
// painter's switches); the GLSL version comes first, in the header or, with no header, in
// the source.
// PAINT_*: every recorded draw; BLIT_*: the frame's copy of the scene and a carried layer.
extern const char* const PAINT_VERTEX_SHADER;
extern const char* const PAINT_FRAGMENT_SHADER;
extern const char* const BLIT_VERTEX_SHADER;
extern const char* const BLIT_FRAGMENT_SHADER;

// The header and the source compiled as one shader; a failure is logged with the
// compiler's words (the program's link then fails and says which one it was).
GLuint CompileShader(GLenum type, const char* header, const char* src);
