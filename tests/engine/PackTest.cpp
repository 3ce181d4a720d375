/*
 * Tests the pack writer PACK_WRITER, the global zip reader iSys and RENDER::LoadTextureFromPack,
 * which reads a PNG out of a password-protected pack. Each test gets its own temporary folder. The
 * reader is used in a fixed order: ZipOpen, ZipLocate, ZipRead, then ZipFreeBuffer and ZipClose.
 * Entry wraps that order and turns each failing step into a tagged string, so whole results
 * compare with EXPECT_EQ. Because iSys is shared by all tests, TearDown frees and closes it even
 * when an assertion stops a test midway. Tests that need the command-line zip or unzip tools skip
 * themselves when those tools are absent.
 */
#include "ST/PackWriter.h"
#include "ST/PackPasswords.h"
#include "ST/Render.h"
#include "ST/SystemServices.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "TestFiles.h"
#include <sstream>
#include <zlib.h>

namespace fs = std::filesystem;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace {

// A PNG of w x h pixels, each 0xAARRGGBB of `argb`, stored uncompressed enough for tests.
std::string Png(int w, int h, uint32_t argb) {
    // PNG stores lengths, sizes and CRCs big-endian, so the most significant byte goes first.
    auto be32 = [](std::string& s, uint32_t v) {
        for (int i = 3; i >= 0; i--)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // A chunk is its data length, then the four type bytes and the data, then a CRC computed over
    // type plus data but not over the length.
    auto chunk = [&](std::string& png, const char* type, const std::string& data) {
        be32(png, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        png += body;
        be32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    // The last three bytes set compression, filter and interlace method 0, the only values the
    // format defines for the first two.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    chunk(png, "IHDR", ihdr);
    std::string rows;
    // Each scanline starts with filter byte 0 (no filtering), then one pixel per column in R, G,
    // B, A order taken from the ARGB value; 0xFF336699 becomes 33 66 99 FF.
    for (int y = 0; y < h; y++) {
        rows.push_back('\0');
        for (int x = 0; x < w; x++) {
            rows.push_back(static_cast<char>((argb >> 16) & 0xFF));
            rows.push_back(static_cast<char>((argb >> 8) & 0xFF));
            rows.push_back(static_cast<char>(argb & 0xFF));
            rows.push_back(static_cast<char>(argb >> 24));
        }
    }
    // compressBound gives zlib's worst-case output size; compress then writes the real size back
    // into size, and the resize trims the buffer to it.
    uLongf size = compressBound(rows.size());
    std::string idat(size, '\0');
    compress(reinterpret_cast<Bytef*>(idat.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             rows.size());
    idat.resize(size);
    chunk(png, "IDAT", idat);
    // IEND carries no data, so this chunk is just a zero length, the type and its CRC.
    chunk(png, "IEND", "");
    return png;
}

class PackTest : public ::testing::Test {
protected:
    // dir is a reference to folder.dir, so an empty path means the temporary folder could not be
    // made and no test should write anywhere.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    // Reads that stop at a failed assertion may leave a buffer or an open pack in the shared iSys;
    // releasing both here keeps the next test from inheriting them.
    void TearDown() override {
        iSys.ZipFreeBuffer();
        iSys.ZipClose();
    }
    std::string Path(const std::string& name) const { return folder.Path(name); }
    static std::string Read(const std::string& path) { return ReadFileBytes(path); }
    static void Write(const std::string& path, const std::string& bytes) { WriteFileBytes(path, bytes); }
    // Reads one entry of a pack through iSys: the bytes, or "<error n>".
    static std::string Entry(const std::string& pack, const char* name, const char* password) {
        if (iSys.ZipOpen(pack.c_str()) != 1) return "<open failed>";
        int r = iSys.ZipLocate(name);
        if (r != 1) {
            iSys.ZipClose();
            return "<locate " + std::to_string(r) + ">";
        }
        r = iSys.ZipRead(password);
        // Only ZipBufferSize bytes are copied, so the extra zero byte the reader appends after an
        // entry never shows up in the result.
        std::string bytes =
            r == 1 ? std::string(reinterpret_cast<const char*>(iSys.ZipBuffer()), iSys.ZipBufferSize())
                   : "<read " + std::to_string(r) + ">";
        iSys.ZipFreeBuffer();
        iSys.ZipClose();
        return bytes;
    }
    // The first failing Add ends the pack; Close decides the outcome, and the misuse tests below
    // show that a pack Close refuses is never written to disk.
    bool MakePack(const std::string& pack, const std::vector<std::pair<std::string, std::string>>& entries,
                  const char* password) {
        PACK_WRITER w;
        if (!w.Open(pack)) return false;
        for (const auto& [name, bytes] : entries)
            if (!w.Add(name, bytes, password)) return false;
        return w.Close();
    }
    // The shell builtin command -v exits with 0 only when it can find the tool, and its output is
    // discarded.
    static bool HaveTool(const char* tool) {
        return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
    }

    // dir must be declared after folder: members are built in declaration order, so the reference
    // binds to an already constructed TEMP_FOLDER.
    TEMP_FOLDER folder{"pack"};
    const std::string& dir = folder.dir;
};

// A fixed-seed linear congruential generator that keeps the top byte of each step, so equal sizes
// give equal bytes on every call and every run.
std::string Binary(size_t size) {
    std::string s(size, '\0');
    uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Packs made with the two build settings (as the data set builder makes them) open with the
// game's passwords, each pack only with its own.
TEST_F(PackTest, PasswordsComeFromTheBuildSettings) {
    // Each pack is written with one build-time password and read back through the game's accessor
    // for it.
    ASSERT_TRUE(MakePack(Path("gui"), {{"a.txt", "gui"}}, KV_PACK_PASSWORD));
    ASSERT_TRUE(MakePack(Path("music"), {{"a.txt", "music"}}, KV_SOUND_PACK_PASSWORD));
    EXPECT_EQ(Entry(Path("gui"), "a.txt", PackPassword()), "gui");
    EXPECT_EQ(Entry(Path("music"), "a.txt", SoundPackPassword()), "music");
    // Swapping the passwords must fail at the read step, not at open or locate, because names and
    // headers can still be read without the password.
    EXPECT_EQ(Entry(Path("gui"), "a.txt", SoundPackPassword()), "<read -1>");
    EXPECT_EQ(Entry(Path("music"), "a.txt", PackPassword()), "<read -1>");
}

TEST_F(PackTest, WriterOutputReadsBack) {
    const std::string big = Binary(200000);
    const std::string text(5000, 'a');
    // The entries cover a short text, a large binary entry whose name contains a folder part, an
    // empty entry and a long repetitive text.
    ASSERT_TRUE(MakePack(Path("DATA_menu"),
                         {{"small.txt", "hello\n"}, {"dir/big.bin", big}, {"empty", ""}, {"text", text}},
                         "t7Lqe"));
    EXPECT_EQ(Entry(Path("DATA_menu"), "small.txt", "t7Lqe"), "hello\n");
    EXPECT_EQ(Entry(Path("DATA_menu"), "dir/big.bin", "t7Lqe"), big);
    EXPECT_EQ(Entry(Path("DATA_menu"), "empty", "t7Lqe"), "");
    EXPECT_EQ(Entry(Path("DATA_menu"), "text", "t7Lqe"), text);
}

TEST_F(PackTest, ReadBufferHoldsTheEntryAndAZeroByte) {
    ASSERT_TRUE(MakePack(Path("p"), {{"a", "abc"}}, "pw"));
    ASSERT_EQ(iSys.ZipOpen(Path("p").c_str()), 1);
    ASSERT_EQ(iSys.ZipLocate("a"), 1);
    EXPECT_STREQ(iSys.entryName, "a");
    ASSERT_EQ(iSys.ZipRead("pw"), 1);
    // The size counts only the entry's three bytes, and index 3 holds the added zero, so the
    // buffer can also be read as a C string.
    EXPECT_EQ(iSys.ZipBufferSize(), 3u);
    EXPECT_EQ(iSys.entryInfo.uncompressed_size, 3u);
    EXPECT_EQ(iSys.ZipBuffer()[3], 0);
    // Freeing resets both the pointer and the size, which later tests use to check that nothing
    // was left held.
    iSys.ZipFreeBuffer();
    EXPECT_EQ(iSys.ZipBuffer(), nullptr);
    EXPECT_EQ(iSys.ZipBufferSize(), 0u);
    iSys.ZipClose();
    EXPECT_FALSE(iSys.ZipIsOpen());
}

// Two packs from the same input must match byte for byte, so the writer's output has nothing that
// changes from run to run.
TEST_F(PackTest, WriterOutputIsDeterministic) {
    ASSERT_TRUE(MakePack(Path("a"), {{"x.png", Binary(3000)}, {"y", "y"}}, "pw"));
    ASSERT_TRUE(MakePack(Path("b"), {{"x.png", Binary(3000)}, {"y", "y"}}, "pw"));
    EXPECT_EQ(Read(Path("a")), Read(Path("b")));
}

TEST_F(PackTest, WriterEntriesAreEncrypted) {
    const std::string secret = "a plain text that must not show in the pack";
    ASSERT_TRUE(MakePack(Path("p"), {{"s", secret}}, "pw"));
    ASSERT_TRUE(MakePack(Path("q"), {{"s", secret}}, nullptr));
    EXPECT_EQ(Entry(Path("q"), "s", nullptr), secret);
    ASSERT_EQ(iSys.ZipOpen(Path("p").c_str()), 1);
    ASSERT_EQ(iSys.ZipLocate("s"), 1);
    // Bit 0 of a zip entry's general-purpose flag marks it as encrypted.
    EXPECT_EQ(iSys.entryInfo.flag & 1, 1u);
    iSys.ZipClose();
    CaptureStdout();
    // Reading an encrypted entry with a null password fails the same way as a wrong password, with
    // a single ReadError line.
    EXPECT_EQ(Entry(Path("p"), "s", nullptr), "<read -1>");
    EXPECT_EQ(GetCapturedStdout(), "ReadError\n");
}

// Add and Close before Open fail, and so does a second Open while a pack is open; after the
// empty-name Add fails, Close refuses, and the file never appears.
TEST_F(PackTest, WriterRefusesMisuse) {
    PACK_WRITER w;
    EXPECT_FALSE(w.Add("a", "b", "pw"));
    EXPECT_FALSE(w.Close());
    ASSERT_TRUE(w.Open(Path("p")));
    EXPECT_FALSE(w.Open(Path("q")));
    EXPECT_FALSE(w.Add("", "b", "pw"));
    EXPECT_FALSE(w.Close()); // a failed Add spoils the pack
    EXPECT_FALSE(fs::exists(Path("p")));
}

TEST_F(PackTest, WriterFailsWithoutTouchingAnOldPackWhenTheFolderIsMissing) {
    PACK_WRITER w;
    // Open and Add succeed with a missing parent folder; only Close fails, and it does not create
    // the folder.
    ASSERT_TRUE(w.Open(Path("missing/p")));
    ASSERT_TRUE(w.Add("a", "b", "pw"));
    EXPECT_FALSE(w.Close());
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(PackTest, UnzipOpensWriterOutput) {
    if (!HaveTool("unzip")) GTEST_SKIP() << "unzip is not installed";
    const std::string big = Binary(70000);
    ASSERT_TRUE(MakePack(Path("p.zip"), {{"a.txt", "hello"}, {"sub/big.bin", big}}, "t7Lqe"));
    // unzip -P supplies the password and -d the target folder; a wrong password must make unzip
    // exit nonzero, with -o set so no overwrite prompt can get in the way.
    std::string cmd = "cd '" + dir + "' && unzip -qq -P t7Lqe p.zip -d out";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Read(Path("out/a.txt")), "hello");
    EXPECT_EQ(Read(Path("out/sub/big.bin")), big);
    cmd = "cd '" + dir + "' && unzip -qq -P wrong -o p.zip -d bad >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}

TEST_F(PackTest, ReadsPacksMadeByInfoZip) {
    if (!HaveTool("zip")) GTEST_SKIP() << "zip is not installed";
    const std::string big = Binary(40000);
    Write(Path("hello.txt"), "hello from zip\n");
    Write(Path("big.bin"), big);
    Write(Path("repeat.txt"), std::string(10000, 'r'));
    // The same password protects a deflated pack and, through -0, a stored one, so the reader has
    // to decrypt both storage methods.
    std::string cmd = "cd '" + dir + "' && zip -q -P t7Lqe deflated.zip hello.txt big.bin repeat.txt" +
                      " && zip -q -0 -P t7Lqe stored.zip hello.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Entry(Path("deflated.zip"), "hello.txt", "t7Lqe"), "hello from zip\n");
    EXPECT_EQ(Entry(Path("deflated.zip"), "big.bin", "t7Lqe"), big);
    EXPECT_EQ(Entry(Path("deflated.zip"), "repeat.txt", "t7Lqe"), std::string(10000, 'r'));
    EXPECT_EQ(Entry(Path("stored.zip"), "hello.txt", "t7Lqe"), "hello from zip\n");
}

TEST_F(PackTest, WrongPasswordIsAReadError) {
    if (!HaveTool("zip")) GTEST_SKIP() << "zip is not installed";
    Write(Path("hello.txt"), "hello from zip\n");
    Write(Path("big.bin"), Binary(5000));
    std::string cmd = "cd '" + dir + "' && zip -q -P t7Lqe p.zip hello.txt big.bin";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The wrong passwords are one changed last character, an empty string, a prefix and an
    // unrelated string, and each is tried on a small and a larger entry.
    for (const char* password : {"t7Lqf", "", "t7Lq", "m4Rv9sZk2"}) {
        for (const char* name : {"hello.txt", "big.bin"}) {
            SCOPED_TRACE(std::string(password) + " " + name);
            CaptureStdout();
            EXPECT_EQ(Entry(Path("p.zip"), name, password), "<read -1>");
            EXPECT_EQ(GetCapturedStdout(), "ReadError\n");
            // A failed read must not leave a buffer behind.
            EXPECT_EQ(iSys.ZipBuffer(), nullptr);
        }
    }
}

TEST_F(PackTest, EntryNamesAreCaseSensitive) {
    ASSERT_TRUE(MakePack(Path("p"), {{"Button.png", "B"}, {"dir/button.png", "d"}}, "pw"));
    CaptureStdout();
    EXPECT_EQ(Entry(Path("p"), "button.png", "pw"), "<locate -1>");
    EXPECT_EQ(Entry(Path("p"), "BUTTON.PNG", "pw"), "<locate -1>");
    EXPECT_EQ(Entry(Path("p"), "button", "pw"), "<locate -1>");
    // Each failed locate writes one "Zip not find" line with the name it asked for.
    EXPECT_EQ(GetCapturedStdout(), "Zip not find button.png\nZip not find BUTTON.PNG\nZip not find button\n");
    EXPECT_EQ(Entry(Path("p"), "Button.png", "pw"), "B");
    EXPECT_EQ(Entry(Path("p"), "dir/button.png", "pw"), "d");
}

TEST_F(PackTest, MissingTruncatedOrForeignPacksDoNotOpen) {
    ASSERT_TRUE(MakePack(Path("good"), {{"a", Binary(2000)}}, "pw"));
    std::string good = Read(Path("good"));
    Write(Path("truncated"), good.substr(0, good.size() / 2));
    Write(Path("text"), "this is not a zip file at all");
    Write(Path("empty"), "");
    fs::create_directory(Path("folder"));
    for (const char* name : {"missing", "truncated", "text", "empty", "folder"}) {
        SCOPED_TRACE(name);
        // Each kind of bad input gives -1 at open and leaves the reader closed.
        EXPECT_EQ(iSys.ZipOpen(Path(name).c_str()), -1);
        EXPECT_FALSE(iSys.ZipIsOpen());
    }
    EXPECT_EQ(iSys.ZipOpen(nullptr), -1);
}

TEST_F(PackTest, ReaderRefusesCallsOutOfOrder) {
    // Before any ZipOpen, both locating and reading return -1, and once a pack is open a null name
    // is refused too.
    EXPECT_EQ(iSys.ZipLocate("a"), -1);
    EXPECT_EQ(iSys.ZipRead("pw"), -1);
    ASSERT_TRUE(MakePack(Path("p"), {{"a", "x"}}, "pw"));
    ASSERT_EQ(iSys.ZipOpen(Path("p").c_str()), 1);
    EXPECT_EQ(iSys.ZipLocate(nullptr), -1);
}

TEST_F(PackTest, AnEmptyPackFindsNothing) {
    ASSERT_TRUE(MakePack(Path("p"), {}, "pw"));
    // With no entries, the pack consists only of the fixed 22-byte end-of-central-directory
    // record.
    EXPECT_EQ(fs::file_size(Path("p")), 22u); // just the end of the central directory
    // minizip refuses an archive without entries; either way nothing is found.
    if (iSys.ZipOpen(Path("p").c_str()) == 1) {
        EXPECT_EQ(iSys.ZipLocate("a"), -1);
    }
}

TEST_F(PackTest, DamagedEntryDataIsAReadError) {
    const std::string big = Binary(20000);
    ASSERT_TRUE(MakePack(Path("p"), {{"a", big}}, "pw"));
    std::string bytes = Read(Path("p"));
    // Local header (30 bytes + name "a"), then 12 header bytes; damage the middle of the data.
    bytes[31 + 12 + 10000] ^= 0x55;
    Write(Path("damaged"), bytes);
    CaptureStdout();
    // A flipped byte in the middle of the encrypted data makes the read fail with a single
    // ReadError line.
    EXPECT_EQ(Entry(Path("damaged"), "a", "pw"), "<read -1>");
    EXPECT_EQ(GetCapturedStdout(), "ReadError\n");
}

class PackTextureTest : public PackTest {
protected:
    // InitNull's start-up output is captured and thrown away, so the texture tests below see only
    // what the load itself prints.
    void SetUp() override {
        PackTest::SetUp();
        CaptureStdout();
        render.InitNull(1024, 768);
        GetCapturedStdout();
    }
    RENDER render;
};

TEST_F(PackTextureTest, LoadsATextureFromAPack) {
    ASSERT_TRUE(MakePack(Path("menu"), {{"button.png", Png(12, 5, 0xFF336699)}}, PackPassword()));
    CaptureStdout();
    // A successful load prints nothing.
    ZINTEX t = render.LoadTextureFromPack(Path("menu").c_str(), "button.png", PackPassword());
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t, render.defaultTexture);
    EXPECT_EQ(render.TextureSize(t), std::make_pair(12, 5));
    // A good load records its width, height and texture in lastTextureW, lastTextureH and
    // lastTexture.
    EXPECT_EQ(render.lastTextureW, 12);
    EXPECT_EQ(render.lastTextureH, 5);
    EXPECT_EQ(render.lastTexture, t);
    // 12 x 5 gives 60 pixels, and each one comes back in the same ARGB form it was written with.
    ASSERT_EQ(t->pixels.size(), 60u);
    EXPECT_EQ(t->pixels[0], 0xFF336699u);
    EXPECT_EQ(t->pixels[59], 0xFF336699u);
    // Nothing stays open or held between loads.
    EXPECT_FALSE(iSys.ZipIsOpen());
    EXPECT_EQ(iSys.ZipBuffer(), nullptr);
    render.ReleaseTexture(t);
}

// Each way a pack or its entry can fail gives the default texture and its own log lines
// (never the password), leaves nothing open and keeps the last good texture's size.
TEST_F(PackTextureTest, BadPacksAndEntriesGiveTheDefaultTexture) {
    ASSERT_TRUE(MakePack(Path("good"), {{"a.png", Png(64, 64, 0xFF00FF00)}}, "pw"));
    const std::string good = Read(Path("good"));
    // Dropping the last 30 bytes removes the whole 22-byte end record, which is where a zip reader
    // starts.
    Write(Path("truncated"), good.substr(0, good.size() - 30));
    Write(Path("text"), "not a zip");
    ASSERT_TRUE(MakePack(Path("case"), {{"Button.png", Png(4, 4, 0xFFFFFFFF)}}, "pw"));
    ASSERT_TRUE(MakePack(Path("locked"), {{"b.png", Png(4, 4, 0xFFFFFFFF)}}, "right"));
    ASSERT_TRUE(MakePack(Path("mixed"), {{"a.png", Png(7, 2, 0xFF000000)}, {"b.png", "not an image"}}, "pw"));
    // A 7 x 2 texture loaded first sets lastTextureW and lastTextureH to 7 and 2, values every
    // failing case below must leave unchanged.
    ZINTEX last = render.LoadTextureFromPack(Path("mixed").c_str(), "a.png", "pw");
    ASSERT_NE(last, render.defaultTexture);

    // An open failure logs two lines; the number in the "not load" line differs by stage across
    // the cases: 1 after a failed open, 3 after a failed locate, 2 for bytes that are not an
    // image.
    auto openFailed = [&](const char* pack, const std::string& entry) {
        return "Zip open failed zip " + Path(pack) + " ! name " + entry + "\nZip textue not load 1 " + entry +
               "\n";
    };
    const struct CASE {
        const char* what;
        const char* pack;
        const char* entry;
        const char* password;
        std::string log;
    } cases[] = {
        {"missing pack", "DATA/menu", "button.png", "secret", openFailed("DATA/menu", "button.png")},
        {"truncated pack", "truncated", "a.png", "pw", openFailed("truncated", "a.png")},
        {"no zip at all", "text", "a.png", "pw", openFailed("text", "a.png")},
        {"entry of another case", "case", "button.png", "pw",
         "Zip not find button.png\n\n\n\nZip find fail " + Path("case") +
             " button.png\nZip textue not load 3 button.png\n"},
        {"wrong password", "locked", "b.png", "wrong", "ReadError\n"},
        {"entry that is no image", "mixed", "b.png", "pw", "Zip textue not load 2 b.png\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        CAPTURED_STDOUT capture;
        EXPECT_EQ(render.LoadTextureFromPack(Path(c.pack).c_str(), c.entry, c.password),
                  render.defaultTexture);
        const std::string log = capture.Take();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(log.find("secret"), std::string::npos);
        EXPECT_FALSE(iSys.ZipIsOpen());
        EXPECT_EQ(iSys.ZipBuffer(), nullptr);
        EXPECT_EQ(render.lastTextureW, 7);
        EXPECT_EQ(render.lastTextureH, 2);
    }
    render.ReleaseTexture(last);
}

TEST_F(PackTextureTest, AWrongPasswordOnAnInfoZipPackGivesTheDefaultTexture) {
    if (!HaveTool("zip")) GTEST_SKIP() << "zip is not installed";
    Write(Path("b.png"), Png(9, 3, 0xFF102030));
    std::string cmd = "cd '" + dir + "' && zip -q -P t7Lqe p.zip b.png";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    CaptureStdout();
    ZINTEX t = render.LoadTextureFromPack(Path("p.zip").c_str(), "b.png", "t7Lqe");
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_NE(t, render.defaultTexture);
    EXPECT_EQ(render.TextureSize(t), std::make_pair(9, 3));
    EXPECT_EQ(t->pixels[0], 0xFF102030u);
    CaptureStdout();
    // Changing only the last character of the password gives the default texture and a single
    // ReadError line.
    EXPECT_EQ(render.LoadTextureFromPack(Path("p.zip").c_str(), "b.png", "t7Lqx"), render.defaultTexture);
    EXPECT_EQ(GetCapturedStdout(), "ReadError\n");
    render.ReleaseTexture(t);
}

TEST_F(PackTextureTest, AFailedLoadKeepsTheLastTextureSize) {
    ASSERT_TRUE(MakePack(Path("menu"), {{"a.png", Png(20, 10, 0xFF000000)}}, "pw"));
    ZINTEX a = render.LoadTextureFromPack(Path("menu").c_str(), "a.png", "pw");
    CaptureStdout();
    // The three failures are a missing entry, a wrong password and a missing pack.
    render.LoadTextureFromPack(Path("menu").c_str(), "missing.png", "pw");
    render.LoadTextureFromPack(Path("menu").c_str(), "a.png", "wrong");
    render.LoadTextureFromPack(Path("nothing").c_str(), "a.png", "pw");
    GetCapturedStdout();
    EXPECT_EQ(render.lastTextureW, 20);
    EXPECT_EQ(render.lastTextureH, 10);
    render.ReleaseTexture(a);
}

TEST_F(PackTextureTest, EachLoadOpensAndClosesThePack) {
    ASSERT_TRUE(MakePack(Path("menu"), {{"a.png", Png(3, 3, 0xFF0000FF)}}, "pw"));
    ZINTEX first = render.LoadTextureFromPack(Path("menu").c_str(), "a.png", "pw");
    EXPECT_FALSE(iSys.ZipIsOpen());
    // The pack is replaced between the loads: the second load sees the new file.
    ASSERT_TRUE(MakePack(Path("menu"), {{"a.png", Png(5, 6, 0xFFFF0000)}}, "pw"));
    ZINTEX second = render.LoadTextureFromPack(Path("menu").c_str(), "a.png", "pw");
    EXPECT_FALSE(iSys.ZipIsOpen());
    EXPECT_EQ(render.TextureSize(first), std::make_pair(3, 3));
    EXPECT_EQ(render.TextureSize(second), std::make_pair(5, 6));
    EXPECT_EQ(second->pixels[0], 0xFFFF0000u);
    render.ReleaseTexture(first);
    render.ReleaseTexture(second);
}

} // namespace
