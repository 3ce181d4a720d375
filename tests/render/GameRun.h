#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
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

extern char** environ;

// How a test starts the real game: in `work`, its output in files, with the test's own
// environment less `unset` and with `set` ("NAME=value" each) over it. Every render test
// that runs the game starts it here.
struct GAME_LAUNCH {
    std::filesystem::path work;
    std::filesystem::path log;    // standard output, and standard error unless errLog is set
    std::filesystem::path errLog; // standard error on its own
    std::vector<std::string> unset;
    std::vector<std::string> set;
    std::vector<std::string> args;
    std::string exe = KV_GAME_BINARY;
    int timeoutSeconds = 0;    // through timeout(1), which ends with 124 when it stopped the game
    bool lineBuffered = false; // through stdbuf -oL: each log line can be read as it is written
    int defaultSignal = 0;     // a signal the game gets back with its default action

    // In the background: the process number (that of the game unless timeout(1) runs it),
    // or -1. Everything the child needs is made before the fork.
    pid_t Start() const {
        auto named = [](const std::string& entry, const std::string& name) {
            return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
                   entry[name.size()] == '=';
        };
        // As env(1) does: the unsets first, then the assignments, a later one of a name winning.
        std::vector<std::string> names = unset, assigned;
        for (const std::string& a : set) {
            const std::string name = a.substr(0, a.find('='));
            std::erase_if(assigned, [&](const std::string& b) { return named(b, name); });
            assigned.push_back(a);
            names.push_back(name);
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return named(v, n); }))
                env.push_back(v);
        }
        env.insert(env.end(), assigned.begin(), assigned.end());
        std::vector<std::string> argv;
        if (timeoutSeconds > 0) argv = {"timeout", std::to_string(timeoutSeconds)};
        if (lineBuffered) argv.insert(argv.end(), {"stdbuf", "-oL"});
        argv.push_back(exe);
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> envp, argp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        for (std::string& a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        const std::string dir = work.string(), out = log.string(), err = errLog.string();
        const pid_t pid = fork();
        if (pid != 0) return pid;
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int fd = open(out.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(err.empty() ? fd : open(err.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644), 2);
        if (defaultSignal != 0) signal(defaultSignal, SIG_DFL);
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // To its end: the wait status, or -1 when it could not start.
    int Run() const {
        const pid_t pid = Start();
        int status = -1;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
        return status;
    }
};

// Runs the real game binary in a working folder with its own data folder for a number of
// frames, saving the last frame to shotPath; returns its log. status gets the wait status.
inline std::string RunGame(const std::filesystem::path& work, const std::filesystem::path& dataHome,
                           int frames, const std::filesystem::path& shotPath, int timeoutSeconds,
                           int* status = nullptr) {
    GAME_LAUNCH game;
    game.work = work;
    game.log = work.parent_path() / "run-log.txt";
    game.set = {"XDG_DATA_HOME=" + dataHome.string(), "SDL_AUDIODRIVER=dummy", "KOLVARO_NO_MESSAGE_BOX=1"};
    game.args = {"--frames", std::to_string(frames), "--screenshot", shotPath.string()};
    game.timeoutSeconds = timeoutSeconds;
    const int result = game.Run();
    if (status) *status = result;
    std::stringstream log;
    log << std::ifstream(game.log).rdbuf();
    return log.str();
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
