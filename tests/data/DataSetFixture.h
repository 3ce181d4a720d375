#pragma once
// The generated data set, built once per builder binary into the build folder and shared by
// every data test (ctest runs each test in a process of its own).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fixture {

namespace fs = std::filesystem;

inline std::string MakeTempDir(const char* tag) {
    std::string t = (fs::temp_directory_path() / (std::string("kv-data-") + tag + "-XXXXXX")).string();
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

inline bool RunBuilder(const std::string& out, const std::string& extra = "") {
    std::string cmd = std::string("\"") + KV_MKDATA_BINARY + "\" \"" + out + "\" " + extra + " > /dev/null";
    return std::system(cmd.c_str()) == 0;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ctest runs every test in a process of its own: build the data set once per builder
// binary into the build folder and share it, under a lock.
inline std::string SharedBuild() {
    fs::path dir = fs::path(KV_BUILD_DIR) / "data-set-test";
    std::error_code ec;
    auto binTime = fs::last_write_time(KV_MKDATA_BINARY, ec).time_since_epoch().count();
    std::string stamp = std::to_string(binTime) + " " + std::to_string(fs::file_size(KV_MKDATA_BINARY, ec));
    int lock = open((dir.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    bool fresh = ReadFile(dir / "stamp") == stamp;
    if (!fresh) {
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        if (RunBuilder(dir.string())) {
            std::ofstream(dir / "stamp") << stamp;
            fresh = true;
        }
    }
    if (lock >= 0) {
        flock(lock, LOCK_UN);
        close(lock);
    }
    return fresh ? dir.string() : std::string();
}

} // namespace fixture
