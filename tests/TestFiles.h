#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Small file helpers shared by the tests: a private temporary folder, whole-file I/O, and
// stdout captured for one scope.

// Captures stdout until Take(); an assertion that returns early still ends the capture,
// which would otherwise abort the next test that captures.
class CAPTURED_STDOUT {
public:
    CAPTURED_STDOUT() { testing::internal::CaptureStdout(); }
    ~CAPTURED_STDOUT() {
        if (!taken) testing::internal::GetCapturedStdout();
    }
    CAPTURED_STDOUT(const CAPTURED_STDOUT&) = delete;
    CAPTURED_STDOUT& operator=(const CAPTURED_STDOUT&) = delete;
    std::string Take() {
        taken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool taken = false;
};

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder under the system's temporary folder (dir stays empty when none could be
// made), removed with everything in it unless it is kept.
class TEMP_FOLDER {
public:
    explicit TEMP_FOLDER(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("kv-" + tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~TEMP_FOLDER() {
        std::error_code ec;
        if (!dir.empty() && !kept) std::filesystem::remove_all(dir, ec);
    }
    TEMP_FOLDER(const TEMP_FOLDER&) = delete;
    TEMP_FOLDER& operator=(const TEMP_FOLDER&) = delete;

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    // Leaves the folder in place, for a failed run to be looked at.
    void Keep() { kept = true; }

    std::string dir;

private:
    bool kept = false;
};
