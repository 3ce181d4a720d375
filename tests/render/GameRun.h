#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "TestFiles.h"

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

// The folders of one run of the real game: work/ holds a copy of the data set (the game's
// working folder) and data/ is its data home, whose game.xml asks for the 1024 x 768 mode.
// They stay in place unless removed, for a failed run to be looked at.
struct GAME_FOLDERS {
    std::filesystem::path root;
    std::unique_ptr<TEMP_FOLDER> folder;

    ~GAME_FOLDERS() {
        if (folder) folder->Keep();
    }

    std::filesystem::path Work() const { return root / "work"; }
    std::filesystem::path DataHome() const { return root / "data"; }
    std::filesystem::path GameFolder() const { return DataHome() / "Tarnhill" / "Kolvaro 2"; }

    // Made afresh under the temporary folder, named for `tag` and the running test; false
    // when the data set builder is not built.
    bool Make(const std::string& tag) {
        const std::string data = SharedDataSet();
        if (data.empty()) return false;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = tag + "-" + (test ? test->name() : "setup");
        std::replace(name.begin(), name.end(), '/', '-');
        folder = std::make_unique<TEMP_FOLDER>(name);
        if (folder->dir.empty()) {
            ADD_FAILURE() << "no temporary folder for " << name;
            return false;
        }
        root = folder->dir;
        std::filesystem::create_directories(GameFolder());
        std::filesystem::copy(data, Work(), std::filesystem::copy_options::recursive);
        WriteConfig(false);
        return true;
    }
    static std::string Config(bool fullScreen) {
        return std::string("<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1024\" resY=\"768\" "
                           "support1024=\"true\" FullScreen=\"") +
               (fullScreen ? "true" : "false") + "\" Log=\"false\" />\n</Config>\n";
    }
    void WriteConfig(bool fullScreen) const {
        std::ofstream(GameFolder() / "game.xml") << Config(fullScreen);
    }
    void Remove() { folder.reset(); }
};
