// Two games on one data folder: the second one must leave the first one's files alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

class SecondGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!folders.Make("second")) GTEST_SKIP() << "the data set builder is not built";
    }
    void TearDown() override {
        StopFirst();
        if (!HasFailure()) folders.Remove();
    }

    // The first game, in the background for as long as the test needs it.
    void StartFirst() {
        GAME_LAUNCH launch;
        launch.work = folders.Work();
        launch.log = folders.root / "first.txt";
        launch.set = {"XDG_DATA_HOME=" + folders.DataHome().string(), "SDL_AUDIODRIVER=dummy",
                      "KOLVARO_NO_MESSAGE_BOX=1"};
        launch.lineBuffered = true;
        launch.args = {"--frames", "100000"};
        pid = launch.Start();
    }
    // Ends it as a crash would: no clean-up of its own.
    void StopFirst() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    bool WaitForFirst(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            std::stringstream log;
            log << std::ifstream(folders.root / "first.txt").rdbuf();
            if (log.str().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Every file under the data home with its size and time of change.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folders.DataHome())) {
            struct stat st;
            if (lstat(e.path().c_str(), &st) != 0) continue;
            files[e.path().string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                                       "." + std::to_string(st.st_mtim.tv_nsec);
        }
        return files;
    }
    std::string RunAnother(int* status) {
        return RunGame(folders.Work(), folders.DataHome(), 20, folders.root / "shot.ppm", 60, status);
    }

    GAME_FOLDERS folders;
    pid_t pid = -1;
};

TEST_F(SecondGame, StopsWithAMessageAndWritesNothingWhileTheFirstRuns) {
    StartFirst();
    // Its settings applied and written: nothing more is written until the player acts.
    ASSERT_TRUE(WaitForFirst("Settings off ok")) << "the first game did not start";
    // A write of the first game in progress, as the second game's start would find it.
    const fs::path inFlight = folders.GameFolder() / "LC.pzl.tmpAb12Cd";
    std::ofstream(inFlight) << "half";
    fs::last_write_time(inFlight, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = Files();

    int status = -1;
    const std::string log = RunAnother(&status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << log;
    EXPECT_NE(log.find("Игра уже запущена."), std::string::npos) << log;
    // The box is never the only word.
    EXPECT_NE(log.find("kolvaro2: another game is running on " + folders.GameFolder().string()),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Profile start"), std::string::npos) << log;
    EXPECT_EQ(Files(), before);

    // The first one ends without letting go: the next start is free to run and clean up.
    StopFirst();
    const std::string next = RunAnother(&status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << next;
    EXPECT_NE(next.find("RUN!"), std::string::npos) << next;
    EXPECT_FALSE(fs::exists(inFlight));
}

} // namespace
