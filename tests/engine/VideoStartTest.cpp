#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include "ST/platform/Video.h"

extern char** environ;

namespace {

std::vector<std::string> Environment() {
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e)
        all.emplace_back(*e);
    return all;
}

// SDL's audio thread reads its hints from the environment as it starts, and the game opens
// the sound before the video: a variable added then may free the array under its getenv.
TEST(VideoStart, LeavesTheEnvironmentAsItFoundIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::vector<std::string> before = Environment();
    ASSERT_TRUE(VideoStart());
    int w = 0, h = 0;
    DesktopSize(&w, &h);
    EXPECT_EQ(Environment(), before);
}

// Sets a variable, or takes it away for null.
void Put(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Wayland is tried in a Wayland session (either of its two variables set) and only there; X11
// is tried either way.
TEST(VideoStart, TriesWaylandOnlyInAWaylandSession) {
    bool built = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        built = built || std::string(SDL_GetVideoDriver(i)) == "wayland";
    ASSERT_TRUE(built) << "this SDL has no Wayland driver to try";
    const char* names[] = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"};
    std::optional<std::string> kept[2];
    for (int v = 0; v < 2; ++v)
        if (const char* value = std::getenv(names[v])) kept[v] = value;
    const struct {
        const char* display;
        const char* socket;
        bool wayland;
    } cases[] = {
        {nullptr, nullptr, false}, {"", "", false}, {"wayland-9", nullptr, true}, {nullptr, "9", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("WAYLAND_DISPLAY ") + (c.display ? c.display : "unset") +
                     ", WAYLAND_SOCKET " + (c.socket ? c.socket : "unset"));
        const char* values[] = {c.display, c.socket};
        for (int v = 0; v < 2; ++v)
            Put(names[v], values[v]);
        std::vector<std::string> tried;
        std::stringstream list(RealVideoDrivers());
        for (std::string name; std::getline(list, name, ',');)
            tried.push_back(name);
        EXPECT_EQ(std::count(tried.begin(), tried.end(), "wayland"), c.wayland ? 1 : 0);
        EXPECT_EQ(std::count(tried.begin(), tried.end(), "x11"), 1);
    }
    for (int v = 0; v < 2; ++v)
        Put(names[v], kept[v] ? kept[v]->c_str() : nullptr);
}

} // namespace
