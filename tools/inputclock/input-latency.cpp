// From one pointer move to the first change on screen, on the X display in DISPLAY. Each run
// rests the pointer off the game's window for `still` seconds (a game with nothing to show goes
// idle), then warps it to X Y on the window and reads the square of the screen around that
// point back until it changes (the game's cursor drawn there). With --awake the pointer moves
// about X Y every 10 ms for half a second instead of resting, so the game is drawing when the
// measured move (by a few pixels) comes.
//
//     g++ -O2 -o /tmp/input-latency tools/inputclock/input-latency.cpp -lX11
//     DISPLAY=:N /tmp/input-latency X Y [runs] [still] [--awake]
//
// X and Y: a point on the screen over the game's window; the pointer rests at the screen's
// bottom right corner, which must be off the window. One line a run, in milliseconds, then the
// lowest, the median and the highest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;
constexpr int SIDE = 64;

std::vector<unsigned long> Square(Display* d, int x, int y) {
    std::vector<unsigned long> px;
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, SIDE, SIDE, AllPlanes, ZPixmap);
    if (!img) return px;
    px.reserve(SIDE * SIDE);
    for (int j = 0; j < SIDE; ++j)
        for (int i = 0; i < SIDE; ++i)
            px.push_back(XGetPixel(img, i, j));
    XDestroyImage(img);
    return px;
}

void Warp(Display* d, int x, int y) {
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    XFlush(d);
}

} // namespace

int main(int argc, char** argv) {
    bool awake = false;
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--awake"))
            awake = true;
        else
            args.push_back(argv[i]);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: input-latency X Y [runs] [still seconds] [--awake]\n");
        return 2;
    }
    const int x = std::atoi(args[0]), y = std::atoi(args[1]);
    const int runs = args.size() > 2 ? std::atoi(args[2]) : 10;
    const double still = args.size() > 3 ? std::atof(args[3]) : 5.0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "input-latency: no display\n");
        return 1;
    }
    // The square's corner: the two points the pointer goes between lie inside it.
    const int left = x - SIDE / 2, top = y - SIDE / 2;
    std::vector<double> ms;
    Warp(d, x, y);
    for (int run = 0; run < runs; ++run) {
        if (awake) {
            for (int i = 0; i < 50; ++i) {
                Warp(d, x + (i % 2 ? 4 : -4), y);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            Warp(d, x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            Warp(d, DisplayWidth(d, DefaultScreen(d)) - 1, DisplayHeight(d, DefaultScreen(d)) - 1);
            std::this_thread::sleep_for(std::chrono::duration<double>(still));
        }
        const std::vector<unsigned long> before = Square(d, left, top);
        const auto start = CLOCK::now();
        Warp(d, x + (awake ? 12 : 0), y + (awake ? 12 : 0));
        double took = -1.0;
        while (CLOCK::now() - start < std::chrono::seconds(2)) {
            if (Square(d, left, top) != before) {
                took = std::chrono::duration<double, std::milli>(CLOCK::now() - start).count();
                break;
            }
        }
        std::printf("%.1f\n", took);
        std::fflush(stdout);
        if (took >= 0) ms.push_back(took);
    }
    XCloseDisplay(d);
    if (ms.empty()) return 1;
    std::sort(ms.begin(), ms.end());
    std::printf("lowest %.1f median %.1f highest %.1f ms, %zu of %d runs changed the screen\n", ms.front(),
                ms[ms.size() / 2], ms.back(), ms.size(), runs);
    return 0;
}
