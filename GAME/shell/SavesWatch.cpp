/*
 * Detects changes among a folder's .pzl files by polling. Changed adds up frame time, and once a
 * second has built up it compares a sorted listing of each save's name, size and write time with
 * the last one. Seen makes the present listing the baseline.
 */
#include "GAME/shell/SavesWatch.h"
#include <algorithm>
#include <filesystem>
#include <vector>

namespace GAME {

namespace {
constexpr float LOOK_EVERY = 1.0f; // seconds
} // namespace

std::string SAVES_WATCH::Listing(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    // A missing or unreadable folder ends the loop and gives an empty listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".pzl") continue;
        std::error_code e;
        const auto size = it->file_size(e);
        const auto time = it->last_write_time(e).time_since_epoch().count();
        lines.push_back(it->path().filename().string() + " " + std::to_string(size) + " " +
                        std::to_string(time));
    }
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

bool SAVES_WATCH::Changed(const std::string& folder, float dt) {
    clock += dt;
    if (clock < LOOK_EVERY) return false;
    clock = 0.0f;
    std::string now = Listing(folder);
    if (now == last) return false;
    last = std::move(now);
    return true;
}

void SAVES_WATCH::Seen(const std::string& folder) {
    last = Listing(folder);
    clock = 0.0f;
}

} // namespace GAME
