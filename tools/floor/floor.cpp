// The floor under the game's frames on this machine: the least an SDL2 + OpenGL 3.3 core
// window can spend showing what the game shows at rest, for tools/restclock to measure the
// game against.
//
//   floor awake SECONDS  90 passes a second, each repainting a 60 x 85 rectangle of a kept
//                        1024 x 768 frame (its background and 40 fading flakes, as the
//                        cursor's trail does) and putting it on the window from memory
//   floor idle SECONDS   the frame shown once, then only waits for an event or a 33 ms tick
//
// Both pump SDL's events on each pass, as the game's loop does, and end after SECONDS.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int W = 1024, H = 768;
constexpr int RX = 500, RY = 300, RW = 60, RH = 85; // the changing rectangle, rows counted from the bottom
constexpr int FLAKES = 40;
constexpr int PER_SECOND = 90;
constexpr int IDLE_TICK_MS = 33;

// One program: the kept background, or a soft round flake where a point is drawn.
const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec4 v; // x, y in pixels, point size, alpha
uniform vec2 view;
out vec2 uv;
out float alpha;
void main() {
    uv = v.xy / view;
    alpha = v.w;
    gl_PointSize = v.z;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";
const char* FRAGMENT = R"(#version 330 core
in vec2 uv;
in float alpha;
uniform sampler2D background;
uniform bool flake;
out vec4 colour;
void main() {
    if (flake) {
        float d = length(gl_PointCoord - 0.5) * 2.0;
        colour = vec4(1.0, 1.0, 1.0, alpha * clamp(1.0 - d, 0.0, 1.0));
    } else {
        colour = texture(background, uv);
    }
})";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "floor: shader: %s\n", log);
    }
    return s;
}

// The background over the whole frame, or where the scissor lets it.
void PaintBackground(GLuint program) {
    glUniform1i(glGetUniformLocation(program, "flake"), 0);
    const float screen[] = {0, 0, 0, 1, W, 0, 0, 1, 0, H, 0, 1, W, H, 0, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof screen, screen, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The rectangle as the trail leaves it at `phase`: its background again, the flakes over it.
void PaintRectangle(GLuint program, float phase) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(RX, RY, RW, RH);
    PaintBackground(program);

    float flakes[FLAKES * 4];
    for (int i = 0; i < FLAKES; ++i) {
        const float rise = std::fmod(phase + i / float(FLAKES), 1.0f);
        flakes[i * 4 + 0] = RX + RW / 2 + 25 * std::sin(i * 1.7f + phase);
        flakes[i * 4 + 1] = RY + RH * (1.0f - rise);
        flakes[i * 4 + 2] = 4.0f + i % 5;
        flakes[i * 4 + 3] = 1.0f - rise;
    }
    glEnable(GL_BLEND);
    glUniform1i(glGetUniformLocation(program, "flake"), 1);
    glBufferData(GL_ARRAY_BUFFER, sizeof flakes, flakes, GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, FLAKES);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Read back and put on the window with XPutImage, as the game shows a small change: the
// rasteriser does no second pass for it.
void PutRectangle(std::vector<uint32_t>& pixels) {
    Display* d = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    pixels.resize(RW * RH);
    glReadPixels(RX, RY, RW, RH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    for (int y = 0; y < RH / 2; ++y)
        std::swap_ranges(pixels.begin() + y * RW, pixels.begin() + (y + 1) * RW,
                         pixels.begin() + (RH - 1 - y) * RW);
    XImage* image =
        XCreateImage(d, nullptr, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), RW, RH, 32, RW * 4);
    image->byte_order = LSBFirst; // the words are in this machine's order
    GC gc = XCreateGC(d, window, 0, nullptr);
    XPutImage(d, window, gc, image, 0, 0, RX, H - RY - RH, RW, RH);
    XFreeGC(d, gc);
    image->data = nullptr; // ours
    XDestroyImage(image);
    XFlush(d);
}

} // namespace

int main(int argc, char** argv) {
    const bool awake = argc == 3 && !std::strcmp(argv[1], "awake");
    if (argc != 3 || (!awake && std::strcmp(argv[1], "idle") != 0) || std::atof(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: floor awake|idle SECONDS\n");
        return 2;
    }
    const auto seconds = std::chrono::duration<double>(std::atof(argv[2]));

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || !glXGetCurrentDisplay()) {
        std::fprintf(stderr, "floor: no OpenGL 3.3 core context on X11: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, VERTEX));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FRAGMENT));
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "view"), W, H);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    GLuint vao = 0, buffer = 0, background = 0, frame = 0, target = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

    std::vector<uint32_t> pixels(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pixels[y * W + x] = 0xFF000000u | (x * 255 / W) << 16 | (y * 255 / H) << 8 | ((x ^ y) & 0xFF);
    glGenTextures(1, &background);
    glBindTexture(GL_TEXTURE_2D, background);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, W, H, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The kept frame, painted whole once and shown with one swap.
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, W, H, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, background);
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, W, H);
    PaintBackground(program);
    SDL_ShowWindow(window);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);

    using clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / PER_SECOND));
    const auto start = clock::now();
    auto next = start;
    long passes = 0;
    // Start-up is not the floor: whoever measures waits for this line.
    std::printf("%s: the loop runs\n", argv[1]);
    std::fflush(stdout);
    for (float phase = 0; clock::now() - start < seconds; phase += 0.05f, ++passes) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (!awake) {
            SDL_WaitEventTimeout(nullptr, IDLE_TICK_MS);
            continue;
        }
        PaintRectangle(program, phase);
        PutRectangle(pixels);
        next += period;
        if (next < clock::now())
            next = clock::now();
        else
            std::this_thread::sleep_until(next);
    }
    std::printf("%s: %ld passes in %.1f s\n", argv[1], passes,
                std::chrono::duration<double>(clock::now() - start).count());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
