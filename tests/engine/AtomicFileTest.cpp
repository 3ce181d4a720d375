#include "ST/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "TestFiles.h"
#include <sstream>
#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    // A test may leave the folder read-only; the folder's owner removes it afterwards.
    void TearDown() override { chmod(dir.c_str(), 0700); }
    std::string Path(const std::string& name) const { return folder.Path(name); }
    static std::string Read(const std::string& path) { return ReadFileBytes(path); }
    static void Write(const std::string& path, const std::string& bytes) { WriteFileBytes(path, bytes); }
    // Names in the folder, so a test can see that no temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TEMP_FOLDER folder{"atomic"};
    const std::string& dir = folder.dir;
};

TEST_F(AtomicFileTest, CreatesANewFileWithTheBytes) {
    const std::string bytes("a\0b\nc\r\n", 7);
    EXPECT_TRUE(WriteFileAtomic(Path("new.bin"), bytes));
    EXPECT_EQ(Read(Path("new.bin")), bytes);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.bin"});
}

TEST_F(AtomicFileTest, ReplacesAnOldFile) {
    Write(Path("f.xml"), "old contents that are longer");
    EXPECT_TRUE(WriteFileAtomic(Path("f.xml"), std::string("new")));
    EXPECT_EQ(Read(Path("f.xml")), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"f.xml"});
}

TEST_F(AtomicFileTest, WritesAnEmptyFile) {
    Write(Path("f"), "something");
    EXPECT_TRUE(WriteFileAtomic(Path("f"), nullptr, 0));
    EXPECT_TRUE(fs::exists(Path("f")));
    EXPECT_EQ(fs::file_size(Path("f")), 0u);
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheReplacedFile) {
    Write(Path("f"), "x");
    chmod(Path("f").c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic(Path("f"), std::string("y")));
    struct stat st;
    ASSERT_EQ(stat(Path("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, FailsWhenTheFolderIsMissing) {
    EXPECT_FALSE(WriteFileAtomic(Path("missing/f"), std::string("x")));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(AtomicFileTest, FailsOnAPathWithoutAFileName) {
    EXPECT_FALSE(WriteFileAtomic(dir + "/", std::string("x")));
    EXPECT_FALSE(WriteFileAtomic("", std::string("x")));
    EXPECT_TRUE(Names().empty());
}

TEST_F(AtomicFileTest, LeavesTheOldOneAndNoTemporaryFileWhenTheRenameFails) {
    // A folder in the way: the rename over it fails.
    fs::create_directory(Path("target"));
    Write(Path("target/inside"), "kept");
    EXPECT_FALSE(WriteFileAtomic(Path("target"), std::string("new")));
    EXPECT_TRUE(fs::is_directory(Path("target")));
    EXPECT_EQ(Read(Path("target/inside")), "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"target"});
}

TEST_F(AtomicFileTest, LeavesTheOldOneAndNoTemporaryFileWhenTheWriteFails) {
    Write(Path("f"), "old");
    // A file size limit makes the write fail, even for root.
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = WriteFileAtomic(Path("f"), std::string(4096, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Read(Path("f")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, LeavesTheOldOneWhenTheFolderIsUnwritable) {
    // Only the folder refuses: the old file itself could be written over in place.
    Write(Path("f"), "old");
    ASSERT_EQ(chmod(Path("f").c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    // Root passes permission bits: the write runs in a child that, as root, becomes nobody. It
    // starts in the folder, as the folders above it (TMPDIR) may be closed to nobody, and only
    // writes once it can be seen to reach the old file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(4);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        if (access("f", W_OK) != 0) _exit(4);
        _exit(WriteFileAtomic("f", std::string("new")) ? 0 : errno == EACCES ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(dir.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: written, 2: failed for another reason than the folder, 3: "
                                         "still root, 4: the old file out of reach";
    EXPECT_EQ(Read(Path("f")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, ReplacesALinkRatherThanItsTarget) {
    Write(Path("target"), "target");
    fs::create_symlink(Path("target"), Path("link"));
    ASSERT_TRUE(WriteFileAtomic(Path("link"), std::string("new")));
    EXPECT_FALSE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Read(Path("link")), "new");
    EXPECT_EQ(Read(Path("target")), "target");
}

} // namespace
