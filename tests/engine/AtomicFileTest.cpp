#include "ST/AtomicFile.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "TestFiles.h"
#include <linux/fs.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    Write(Path("f"), "old");
    bool immutable = false;
    if (geteuid() == 0) {
        // Root ignores permission bits; an immutable folder stops it too, where the file system can.
        int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) close(fd);
        if (!immutable) GTEST_SKIP() << "root without immutable folders";
    } else {
        chmod(dir.c_str(), 0500);
    }
    bool ok = WriteFileAtomic(Path("f"), std::string("new"));
    if (immutable) {
        int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        ioctl(fd, FS_IOC_GETFLAGS, &flags);
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
        close(fd);
    }
    chmod(dir.c_str(), 0700);
    EXPECT_FALSE(ok);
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
