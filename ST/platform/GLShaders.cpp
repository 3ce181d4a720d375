#include "ST/platform/GLShaders.h"
#include <cstdio>

const char* const PAINT_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec2 aOp;
uniform vec2 uScale;
uniform vec2 uOffset;
uniform vec2 uTarget;
out vec4 vColour;
out vec2 vUV;
flat out float vLayer;
flat out vec4 vClip;
flat out vec2 vOp;
void main() {
    vOp = aOp;
    vec2 p = uOffset + uScale * aPos.xy;
    vLayer = aPos.z;
    // The clip's rows counted from the bottom, as gl_FragCoord counts them.
    vClip = vec4(aClip.x, uTarget.y - aClip.w, aClip.z, uTarget.y - aClip.y);
    gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
    vColour = aColour.bgra;
    vUV = aUV;
}
)";

// One program per combination of the switches below, so that no fragment pays for the
// branches of the others: TEXTURED samples a texture (else the colour is the vertices');
// FLIP reads the scene target, whose rows are stored bottom-up; LAYERED reads a layer of an
// atlas page, the layer in the vertices' z; CLIP drops the fragments outside the draw's clip
// rectangle, exactly the pixels a scissor would keep out, so that draws with different clips
// can still go out as one.
// The colour operation (COLOUR_OP) and how the colour lands (the painter's LANDING), their
// names defined ahead, come with each vertex (vOp), so that a piece and its additive glow,
// drawn one after the other, go out as one draw: each change of program or blend makes the
// software rasteriser store its whole drawing state (some 30 KB) again. One blend state does both
// with the second colour output as the factors: rgb = c.rgb * k.rgb + dst.rgb * (1 - k.a),
// alpha = c.a + dst.a * (1 - k.a). Blending, k = (a, a, a, a) and c.a = a give alpha
// blending; adding, k = (a, a, a, 0) and c.a = 0 give rgb * a added and the alpha kept:
// the very arithmetic of the two blend functions they stand for, pixel for pixel. A layer
// of premultiplied colours (k = (1, 1, 1, a), c as it is) lands as premultiplied alpha
// blending; painted into a layer cleared to nothing, blending and adding leave exactly such
// colours.
const char* const PAINT_FRAGMENT_SHADER = R"(
in vec4 vColour;
in vec2 vUV;
flat in float vLayer;
flat in vec4 vClip;
flat in vec2 vOp;
#if LAYERED
uniform sampler2DArray uTex;
#else
uniform sampler2D uTex;
#endif
layout(location = 0, index = 0) out vec4 fragColour;
layout(location = 0, index = 1) out vec4 blendFactor;
void main() {
#if CLIP
    if (any(lessThan(gl_FragCoord.xy, vClip.xy)) || any(greaterThanEqual(gl_FragCoord.xy, vClip.zw)))
        discard;
#endif
#if TEXTURED
    vec2 uv = vUV;
#if FLIP
    uv.y = 1.0 - uv.y;
#endif
#if LAYERED
    vec4 t = texture(uTex, vec3(uv, vLayer));
#else
    vec4 t = texture(uTex, uv);
#endif
    vec4 c;
    if (vOp.x == float(TEXTURE_PLUS_COLOUR))
        c = vec4(min(t.rgb + vColour.rgb, vec3(1.0)), t.a * vColour.a);
    else
        c = t * vColour;
#else
    vec4 c = vColour;
#endif
    if (vOp.y == float(LANDS_PREMULTIPLIED)) {
        fragColour = c;
        blendFactor = vec4(1.0, 1.0, 1.0, c.a);
    } else {
        bool adds = vOp.y == float(LANDS_ADDED);
        fragColour = vec4(c.rgb, adds ? 0.0 : c.a);
        blendFactor = vec4(c.aaa, adds ? 0.0 : c.a);
    }
}
)";

// The frame's copy of the scene and a carried layer are textures put on the frame pixel for
// pixel: their fragment program is a bare sample, the rows' order (the targets store them
// bottom-up) turned in the vertex program, and the layer lands with the plain premultiplied
// blend of one output. The software rasteriser runs such programs far cheaper than the
// general one, whose two outputs, colour operations and clip it would pay for over every
// pixel of a dragged group's place.
const char* const BLIT_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
uniform vec2 uScale;
uniform vec2 uOffset;
uniform vec2 uTarget;
out vec2 vUV;
void main() {
    vec2 p = uOffset + uScale * aPos.xy;
    gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
#if FLIP
    vUV = vec2(aUV.x, 1.0 - aUV.y);
#else
    vUV = aUV;
#endif
}
)";
const char* const BLIT_FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColour;
void main() {
    fragColour = texture(uTex, vUV);
}
)";

GLuint CompileShader(GLenum type, const char* header, const char* src) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {header, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::printf("shader error: %s\n", log);
    }
    return s;
}
