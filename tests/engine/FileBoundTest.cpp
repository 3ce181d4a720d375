// Every file the engine reads whole has a bound of its own: a file beyond it is not read
// (a log line names it) and the reader falls back as for an unreadable file. The files here
// grow past their bound as sparse files: nothing of that size is written.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/GameConfig.h"
#include "ST/Render.h"
#include "ST/Sound.h"
#include "ST/OggEncoder.h"
#include "ST/SystemServices.h"
#include "TestFiles.h"
#include "engine/FontFixture.h"

namespace {

// A file of exactly `size` bytes whose first bytes are the valid ones already written.
bool GrowSparse(const std::string& file, size_t size) {
    return truncate(file.c_str(), static_cast<off_t>(size)) == 0;
}

TEST(FileBound, ReadBoundedFileReadsUpToTheBoundAndRefusesBeyond) {
    TEMP_FOLDER dir("bound");
    const std::string file = dir.Path("f.bin");
    WriteFileBytes(file, std::string(64, 'x'));
    std::string out;
    EXPECT_EQ(ReadBoundedFile(file.c_str(), out, 64), 1);
    EXPECT_EQ(out.size(), 64u);
    CAPTURED_STDOUT capture;
    EXPECT_EQ(ReadBoundedFile(file.c_str(), out, 63), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(capture.Take().find(file + " holds more than 63 bytes: not read"), std::string::npos);
    EXPECT_EQ(ReadBoundedFile(dir.Path("missing").c_str(), out, 63), 0);
}

class EngineFileBound : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", dir.dir.c_str(), 1);
        render = std::make_unique<RENDER>();
        ASSERT_EQ(render->InitNull(800, 600), 0);
        keptRender = ZINNAME;
        ZINNAME = render.get();
        ASSERT_TRUE(fixture::WriteSolidPng(dir.Path("page.png"), 64, 32, 0xFFFFFFFF));
    }
    void TearDown() override { ZINNAME = keptRender; }

    TEMP_FOLDER dir{"bound"};
    std::unique_ptr<RENDER> render;
    RENDER* keptRender = nullptr;
};

// Each kind: its file written valid and read, then grown past its bound and read again.
TEST_F(EngineFileBound, EveryKindOfFileIsRefusedBeyondItsBound) {
    static SOUND_SYSTEM sounds;
    struct CASE {
        const char* kind;
        std::string file;
        size_t bound;
        std::function<void(const std::string&)> write;
        std::function<bool(const std::string&)> read; // true when the file was taken
    };
    const CASE cases[] = {
        {"game.xml", dir.Path("game.xml"), MAX_GAME_CONFIG_BYTES,
         [](const std::string& f) {
             fixture::WriteText(f,
                                "<Config><Main resX=\"1024\" resY=\"768\" FullScreen=\"false\" /></Config>");
         },
         [](const std::string& f) { return ReadGameConfig(ZGAMENAME, f.c_str()); }},
        {"font", dir.Path("f.fnt"), FONT::MAX_FILE_BYTES,
         [this](const std::string& f) {
             fixture::WriteText(f, fixture::FntXml(16, dir.Path("page.png"), {}));
         },
         [](const std::string& f) { return FONT(f.c_str()).size == 16; }},
        {"picture", dir.Path("p.png"), RENDER::MAX_PICTURE_FILE_BYTES,
         [](const std::string& f) { ASSERT_TRUE(fixture::WriteSolidPng(f, 8, 8, 0xFF112233)); },
         [this](const std::string& f) {
             ZINTEX t = render->LoadTextureFromFile(f.c_str());
             return t != render->DefaultTexture();
         }},
        {"sound", dir.Path("s.ogg"), SOUND_SYSTEM::MAX_SOUND_FILE_BYTES,
         [](const std::string& f) {
             const std::vector<float> pcm(2205, 0.25f);
             std::vector<uint8_t> ogg;
             ASSERT_EQ(OggEncode(pcm.data(), pcm.size(), 1, 22050, 0.4f, ogg), 0);
             WriteFileBytes(f, std::string(ogg.begin(), ogg.end()));
         },
         [](const std::string& f) {
             std::unique_ptr<SOUND> s(sounds.LoadFromFile(f.c_str()));
             return s && s->chunk != nullptr;
         }},
    };
    const bool audio = std::unique_ptr<SOUND>(sounds.LoadFromMemory(nullptr, 0)) != nullptr;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!audio && std::string(c.kind) == "sound") continue; // no audio device here at all
        c.write(c.file);
        ASSERT_TRUE(c.read(c.file)) << "the valid file was not read";
        ASSERT_TRUE(GrowSparse(c.file, c.bound + 1));
        CAPTURED_STDOUT capture;
        EXPECT_FALSE(c.read(c.file));
        const std::string log = capture.Take();
        EXPECT_NE(log.find(c.file + " holds more than " + std::to_string(c.bound) + " bytes"),
                  std::string::npos)
            << log;
    }
}

} // namespace
