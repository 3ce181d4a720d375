#include "ST/InstanceLock.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include "TestFiles.h"

namespace {

// What another process gets from Take on folder: its RESULT as the exit status. With
// hold, the child keeps the lock and is killed while holding it, as a crashed game is.
int TakeInAnotherProcess(const std::string& folder, INSTANCE_LOCK::MODE mode = INSTANCE_LOCK::MAKE) {
    const pid_t pid = fork();
    if (pid == 0) {
        INSTANCE_LOCK lock;
        _exit(static_cast<int>(lock.Take(folder, mode)) + 10);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) - 10 : -100;
}

TEST(InstanceLockTest, OneProcessHoldsTheFolderUntilItEnds) {
    TEMP_FOLDER dir("lock");
    const std::string folder = dir.Path("home/Tarnhill/Kolvaro 2/"); // parents missing
    {
        INSTANCE_LOCK first;
        ASSERT_EQ(first.Take(folder), INSTANCE_LOCK::HELD);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + INSTANCE_LOCK::FILE_NAME));
        EXPECT_EQ(TakeInAnotherProcess(folder), INSTANCE_LOCK::BUSY);
        EXPECT_EQ(first.Take(folder), INSTANCE_LOCK::HELD); // asking again keeps it
    }
    EXPECT_EQ(TakeInAnotherProcess(folder), INSTANCE_LOCK::HELD);

    // A holder that dies without letting go (SIGKILL) leaves the folder free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        INSTANCE_LOCK lock;
        const char r = lock.Take(folder) == INSTANCE_LOCK::HELD ? 'y' : 'n';
        if (write(ready[1], &r, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char r = 0;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    EXPECT_EQ(r, 'y');
    INSTANCE_LOCK mine;
    EXPECT_EQ(mine.Take(folder), INSTANCE_LOCK::BUSY);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(mine.Take(folder), INSTANCE_LOCK::HELD);
}

// A start that may still fail looks only for an existing lock: it makes no folder and no
// file, yet still finds a game that holds the folder.
TEST(InstanceLockTest, LookingForAnExistingLockMakesNothing) {
    TEMP_FOLDER dir("lock");
    const std::string folder = dir.Path("home/Tarnhill/Kolvaro 2/");
    {
        INSTANCE_LOCK lock;
        EXPECT_EQ(lock.Take(folder, INSTANCE_LOCK::EXISTING), INSTANCE_LOCK::ABSENT);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.dir));
    INSTANCE_LOCK first;
    ASSERT_EQ(first.Take(folder), INSTANCE_LOCK::HELD);
    EXPECT_EQ(TakeInAnotherProcess(folder, INSTANCE_LOCK::EXISTING), INSTANCE_LOCK::BUSY);
}

TEST(InstanceLockTest, AFolderThatCannotHoldALockIsReportedNotBusy) {
    TEMP_FOLDER dir("lock");
    WriteFileBytes(dir.Path("file"), "not a folder"); // where the data folder should be
    INSTANCE_LOCK lock;
    CAPTURED_STDOUT capture;
    EXPECT_EQ(lock.Take(dir.Path("file")), INSTANCE_LOCK::UNAVAILABLE);
    EXPECT_NE(capture.Take().find("data folder not locked: " + dir.Path("file")), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir.Path("file")), "not a folder");
}

} // namespace
