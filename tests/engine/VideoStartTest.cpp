#include <gtest/gtest.h>
#include <cstdlib>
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

} // namespace
