#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the real game binary in a working folder with its own data folder for a number of
// frames, saving the last frame to shotPath; returns its log. status gets pclose's result.
inline std::string RunGame(const std::filesystem::path& work, const std::filesystem::path& dataHome,
                           int frames, const std::filesystem::path& shotPath, int timeoutSeconds,
                           int* status = nullptr) {
    const std::string cmd = "cd '" + work.string() + "' && XDG_DATA_HOME='" + dataHome.string() +
                            "' SDL_AUDIODRIVER=dummy KOLVARO_NO_MESSAGE_BOX=1 timeout " +
                            std::to_string(timeoutSeconds) + " '" KV_GAME_BINARY "' --frames " +
                            std::to_string(frames) + " --screenshot '" + shotPath.string() + "' 2>&1";
    std::string log;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return log;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        log.append(buf, n);
    const int result = pclose(p);
    if (status) *status = result;
    return log;
}

// A binary PPM picture as width, height and RGB bytes.
inline bool ReadPpm(const std::filesystem::path& path, int& w, int& h, std::vector<unsigned char>& rgb) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> w >> h >> max) || magic != "P6") return false;
    in.get();
    rgb.resize(static_cast<size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<size_t>(in.gcount()) == rgb.size();
}

// The data set is built once per builder binary and shared by every run, under a lock.
inline std::string SharedDataSet() {
    const std::filesystem::path builder = std::filesystem::path(KV_BUILD_DIR) / "tools" / "mkdata" / "mkdata";
    if (!std::filesystem::exists(builder)) return "";
    const std::filesystem::path dir = std::filesystem::path(KV_BUILD_DIR) / "shell-data-set";
    std::error_code ec;
    const std::string stamp =
        std::to_string(std::filesystem::last_write_time(builder, ec).time_since_epoch().count());
    int lock = open((dir.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    std::stringstream old;
    old << std::ifstream(dir / "stamp").rdbuf();
    bool fresh = old.str() == stamp;
    if (!fresh) {
        std::filesystem::remove_all(dir, ec);
        std::string cmd =
            std::string("\"") + builder.string() + "\" \"" + dir.string() + "\" > /dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            std::ofstream(dir / "stamp") << stamp;
            fresh = true;
        }
    }
    if (lock >= 0) {
        flock(lock, LOCK_UN);
        close(lock);
    }
    return fresh ? dir.string() : "";
}
