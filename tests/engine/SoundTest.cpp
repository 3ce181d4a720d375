/*
 * Tests for SOUND and SOUND_SYSTEM over SDL_mixer on the dummy audio driver, using Ogg Vorbis sine
 * tones encoded in memory with OggEncode. One SOUND_SYSTEM opens the device once for the whole
 * suite. Each test's TearDown halts every channel and the music stream, so every test starts in
 * silence; the sounds a test owns are freed only after that. The tests cover decoding and silent
 * fallbacks, null sounds, volume mapping, per-channel pause, resume and halt, looping, and which
 * SOUND owns the single music stream. SoundPackTest writes an encrypted pack with PACK_WRITER and
 * selects it through the iSys fields before loading.
 */
#include "ST/OggEncoder.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"
#include "engine/FontFixture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The sample rate of the test tones, matching the device rate the first test expects.
constexpr int RATE = 22050;

// Builds an interleaved tone of seconds * RATE frames, truncated to a whole frame, at half
// amplitude. For example, 0.5 s gives 11025 frames. An encoder failure is reported through EXPECT,
// and whatever bytes were produced are still returned.
std::vector<uint8_t> MakeSine(double seconds, double freq = 440.0, int channels = 1) {
    size_t frames = static_cast<size_t>(seconds * RATE);
    std::vector<float> pcm(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * freq * i / RATE));
    std::vector<uint8_t> ogg;
    EXPECT_EQ(OggEncode(pcm.data(), frames, channels, RATE, 0.4f, ogg), 0);
    return ogg;
}

// The dummy driver plays in real time; wait for a mixer state rather than a fixed time.
bool WaitFor(const std::function<bool()>& cond, int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cond();
}

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Overwrite is 1, so the dummy driver is used even if the environment names another.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        system = new SOUND_SYSTEM();
        longOgg = new std::vector<uint8_t>(MakeSine(4.0));
    }
    static void TearDownTestSuite() {
        // Both objects live on the heap for the whole suite: the tone is encoded only once, and
        // the device opens and closes only once.
        delete longOgg;
        delete system;
    }
    void TearDown() override {
        // Runs before the fixture's owned sounds are destroyed, so no chunk is freed while a
        // channel still plays it.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }

    // A fresh, decoded four-second sound, freed with the test.
    SOUND* Long() {
        // Keeps each sound in owned, so it is freed when the test ends.
        owned.emplace_back(system->LoadFromMemory(longOgg->data(), longOgg->size()));
        return owned.back().get();
    }

    static SOUND_SYSTEM* system;
    static std::vector<uint8_t>* longOgg;
    std::vector<std::unique_ptr<SOUND>> owned;
};

SOUND_SYSTEM* SoundTest::system = nullptr;
std::vector<uint8_t>* SoundTest::longOgg = nullptr;

TEST_F(SoundTest, OpensTheDeviceInTheGameFormat) {
    // The device must be open as 22050 Hz, signed 16-bit in native byte order, stereo.
    ASSERT_TRUE(system->ok);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    EXPECT_EQ(freq, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
}

TEST_F(SoundTest, DecodesOggVorbisFromMemoryToItsExactLength) {
    std::vector<uint8_t> ogg = MakeSine(0.5);
    std::unique_ptr<SOUND> s(system->LoadFromMemory(ogg.data(), ogg.size()));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->chunk, nullptr);
    // A mono source still becomes a stereo chunk: 11025 frames × 2 channels × 2 bytes.
    EXPECT_EQ(s->chunk->alen, 11025u * 4); // frames × stereo × 16 bit
    EXPECT_EQ(system->lastSound, s.get());
    EXPECT_FALSE(s->multi);
    EXPECT_EQ(s->loops, 0);
    EXPECT_EQ(s->channel, -1);
}

// Garbage, a 60-byte truncated stream, zero length and a null pointer with a size all give a real
// SOUND with no chunk. lastSound still points at it, and every operation on it returns without
// starting any channel.
TEST_F(SoundTest, UndecodableDataGivesASilentSound) {
    std::vector<uint8_t> garbage(300, 0x5A);
    std::vector<uint8_t> truncated = MakeSine(0.5);
    truncated.resize(60);
    struct Case {
        const char* what;
        const void* bytes;
        size_t size;
    } cases[] = {
        {"garbage", garbage.data(), garbage.size()},
        {"truncated", truncated.data(), truncated.size()},
        {"empty", garbage.data(), 0},
        {"null", nullptr, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SOUND> s(system->LoadFromMemory(c.bytes, c.size));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->chunk, nullptr);
        EXPECT_EQ(system->lastSound, s.get());
        SOUND::SetVolume(s.get(), 0.5f);
        EXPECT_EQ(SOUND::Play(s.get()), 0);
        SOUND::Pause(s.get());
        SOUND::Resume(s.get());
        SOUND::Halt(s.get());
        EXPECT_EQ(s->channel, -1);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_F(SoundTest, EveryOperationOnANullSoundDoesNothing) {
    SOUND* playing = Long();
    // One sound is left playing so that the test can show the null calls do not halt or pause it.
    SOUND::Play(playing);
    SOUND::SetLoop(nullptr, true);
    SOUND::SetMulti(nullptr, true);
    SOUND::SetVolume(nullptr, 1.0f);
    EXPECT_EQ(SOUND::Play(nullptr), 0);
    SOUND::Pause(nullptr);
    SOUND::Resume(nullptr);
    SOUND::Halt(nullptr);
    PauseMusicCallback(); // both music pointers are null here
    ResumeMusicCallback();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(SoundTest, LoadsFromAFileAndAMissingFileIsSilent) {
    fixture::TEMP_DIR dir; // a fresh folder: parallel runs never share the file
    const std::string path = dir.File("sound.ogg");
    std::vector<uint8_t> ogg = MakeSine(0.25);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(ogg.data(), 1, ogg.size(), f);
    std::fclose(f);

    std::unique_ptr<SOUND> s(system->LoadFromFile(path.c_str()));
    // The file is deleted right after loading, so the second load of the same path takes the
    // missing-file branch.
    std::filesystem::remove(path);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->chunk, nullptr);
    // 0.25 s gives 5512.5 frames, truncated to 5512, then × 4 bytes.
    EXPECT_EQ(s->chunk->alen, 5512u * 4);

    std::unique_ptr<SOUND> missing(system->LoadFromFile(path.c_str()));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->chunk, nullptr);
}

// With ok false, every load returns null and lastSound stays null, for decoded and streamed loads
// alike.
TEST_F(SoundTest, WithoutADeviceNothingLoads) {
    SOUND_SYSTEM closed;
    closed.ok = false; // what a machine without audio gives
    EXPECT_EQ(closed.LoadFromMemory(longOgg->data(), longOgg->size()), nullptr);
    EXPECT_EQ(closed.LoadFromMemory(longOgg->data(), longOgg->size(), true), nullptr);
    EXPECT_EQ(closed.LoadFromFile("missing.ogg"), nullptr);
    EXPECT_EQ(closed.lastSound, nullptr);
}

// The device opens only once the window stands, and the shell plays its sounds before that:
// with the mixer closed a loaded sound plays nothing (the mixer would divide by its channel
// count, or walk the channels it has freed).
TEST_F(SoundTest, ASoundPlayedWhileTheDeviceIsClosedDoesNothing) {
    SOUND* s = Long();
    ASSERT_NE(s->chunk, nullptr);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the audio was opened, and closing it that many times
    // shuts the device fully.
    const int opened = Mix_QuerySpec(&freq, &format, &channels);
    ASSERT_GT(opened, 0);
    // An argument of -1 only reads the current channel count, so it can be restored after
    // reopening.
    const int mixing = Mix_AllocateChannels(-1);
    for (int n = 0; n < opened; n++)
        Mix_CloseAudio();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SOUND::Play(s), 0);
    EXPECT_EQ(s->channel, -1);
    // Opened again as it was, for the tests after this one.
    for (int n = 0; n < opened; n++)
        EXPECT_EQ(Mix_OpenAudio(freq, format, channels, system->chunkSize), 0);
    Mix_AllocateChannels(mixing);
    SOUND::Play(s);
    EXPECT_GE(s->channel, 0);
}

TEST_F(SoundTest, VolumeMapsOntoTheMixerRange) {
    SOUND* s = Long();
    struct Case {
        float v;
        int mixer;
    } cases[] = {{0.5f, 64}, {1.0f, 128}, {0.0f, 0}, {0.3f, 38}, {1.5f, 128}, {-0.5f, 0}, {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        SOUND::SetVolume(s, c.v);
        EXPECT_EQ(Mix_VolumeChunk(s->chunk, -1), c.mixer);
    }
}

// Two sounds on separate channels: Pause, Resume and Halt on s must touch only s's channel.
TEST_F(SoundTest, PauseResumeAndHaltReachTheLastPlay) {
    SOUND* s = Long();
    SOUND* other = Long();
    SOUND::Play(other);
    SOUND::Play(s);
    ASSERT_GE(s->channel, 0);
    EXPECT_EQ(Mix_Playing(s->channel), 1);

    SOUND::Pause(s);
    EXPECT_EQ(Mix_Paused(s->channel), 1);
    EXPECT_EQ(Mix_Paused(other->channel), 0);
    SOUND::Resume(s);
    EXPECT_EQ(Mix_Paused(s->channel), 0);

    SOUND::Halt(s);
    EXPECT_EQ(Mix_Playing(s->channel), 0);
    EXPECT_EQ(Mix_Playing(other->channel), 1);
}

// A second Play takes a new channel and records it. Halt then stops only that newer copy, and the
// first copy plays on.
TEST_F(SoundTest, PlayingAgainStartsASecondCopyAndKeepsTheNewerChannel) {
    SOUND* s = Long();
    SOUND::Play(s);
    int first = s->channel;
    SOUND::Play(s);
    EXPECT_NE(s->channel, first);
    EXPECT_EQ(Mix_Playing(-1), 2);
    SOUND::Halt(s);
    EXPECT_EQ(Mix_Playing(first), 1);
}

TEST_F(SoundTest, MultiCopiesOverlapAndAreNotHaltedLater) {
    SOUND* selection = Long();
    SOUND* music = Long();
    SOUND::Play(music);
    SOUND::SetMulti(selection, true);
    SOUND::Play(selection);
    SOUND::Play(selection);
    // A multi sound records no channel (-1), so each Play adds a copy: the music plus two copies
    // make 3.
    EXPECT_EQ(selection->channel, -1);
    EXPECT_EQ(Mix_Playing(-1), 3);

    // A sound without a channel of its own must not reach every channel.
    SOUND::Halt(selection);
    SOUND::Pause(selection);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

// Once the blip ends, its channel is the first free one and goes to the next sound. Halt on the
// blip must then leave that channel playing.
TEST_F(SoundTest, AFinishedPlayDoesNotReachTheSoundOnItsOldChannel) {
    std::vector<uint8_t> ogg = MakeSine(0.05);
    std::unique_ptr<SOUND> blip(system->LoadFromMemory(ogg.data(), ogg.size()));
    SOUND::Play(blip.get());
    int ch = blip->channel;
    ASSERT_TRUE(WaitFor([&] { return Mix_Playing(ch) == 0; }));

    SOUND* next = Long();
    SOUND::Play(next);
    ASSERT_EQ(next->channel, ch); // the first free channel again
    SOUND::Halt(blip.get());
    EXPECT_EQ(Mix_Playing(ch), 1);
}

TEST_F(SoundTest, ALoopingSoundKeepsPlayingAndAPlainOneEnds) {
    std::vector<uint8_t> ogg = MakeSine(0.05);
    std::unique_ptr<SOUND> once(system->LoadFromMemory(ogg.data(), ogg.size()));
    std::unique_ptr<SOUND> loop(system->LoadFromMemory(ogg.data(), ogg.size()));
    SOUND::SetLoop(loop.get(), true);
    // Looping sets loops to -1, which the mixer reads as endless, and clearing it sets 0.
    EXPECT_EQ(loop->loops, -1);
    SOUND::Play(once.get());
    SOUND::Play(loop.get());
    ASSERT_TRUE(WaitFor([&] { return Mix_Playing(once->channel) == 0; }));
    // 200 ms after the plain copy has ended, the looping copy of the same tone must still play.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Mix_Playing(loop->channel), 1);
    SOUND::SetLoop(loop.get(), false);
    EXPECT_EQ(loop->loops, 0);
}

// sndGame01 and sndGame02 are the globals the focus callbacks read. With only one of them set, the
// callbacks pause just that track and never the effect. Both are set back to null so later tests
// see no music.
TEST_F(SoundTest, FocusLossPausesBothMusicTracksOrOnlyTheLoadedOne) {
    SOUND* effect = Long();
    sndGame01 = Long();
    SOUND::Play(effect);
    SOUND::Play(sndGame01);

    PauseMusicCallback(); // sndGame02 still null
    EXPECT_EQ(Mix_Paused(sndGame01->channel), 1);
    EXPECT_EQ(Mix_Paused(effect->channel), 0);
    ResumeMusicCallback();
    EXPECT_EQ(Mix_Paused(sndGame01->channel), 0);

    sndGame02 = Long();
    SOUND::Play(sndGame02);
    PauseMusicCallback();
    EXPECT_EQ(Mix_Paused(-1), 2);
    ResumeMusicCallback();
    EXPECT_EQ(Mix_Paused(-1), 0);
    sndGame01 = sndGame02 = nullptr;
}

TEST_F(SoundTest, AStreamedTrackPlaysFromItsOwnBytesAndOnlyItsCallsReachTheStream) {
    // The bytes it was made from go before it plays: the stream must read its own copy.
    auto bytes = std::make_unique<std::vector<uint8_t>>(*longOgg);
    std::unique_ptr<SOUND> a(system->LoadFromMemory(bytes->data(), bytes->size(), true));
    // The source bytes are zeroed and freed before Play, so the stream can only play from its own
    // copy.
    std::fill(bytes->begin(), bytes->end(), uint8_t{0});
    bytes.reset();
    ASSERT_NE(a->music, nullptr);
    EXPECT_EQ(a->chunk, nullptr);

    SOUND::SetLoop(a.get(), true);
    SOUND::SetVolume(a.get(), 0.5f);
    SOUND::Play(a.get());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // A volume of 0.5 shows up on the music stream as 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // Waiting for the position to pass 0.2 s shows that the stream really decodes, not just that
    // it started.
    ASSERT_TRUE(WaitFor([&] { return Mix_GetMusicPosition(a->music) > 0.2; }));
    sndGame01 = a.get();
    PauseMusicCallback();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    ResumeMusicCallback();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    sndGame01 = nullptr;

    // A second track takes the stream; the first one's calls no longer reach it.
    std::unique_ptr<SOUND> b(system->LoadFromMemory(longOgg->data(), longOgg->size(), true));
    // The new track starts at full volume (128), so the 0.5 set on a does not carry over.
    SOUND::Play(b.get());
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    SOUND::Pause(a.get());
    SOUND::SetVolume(a.get(), 0.25f);
    SOUND::Halt(a.get());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    SOUND::SetVolume(b.get(), 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);

    // A track freed while it plays stops the stream and leaves no owner behind.
    b.reset();
    // Freeing the playing track stops the stream and clears streaming. The Play and Halt on a that
    // follow leave the stream stopped.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(system->streaming, nullptr);
    SOUND::Play(a.get());
    SOUND::Halt(a.get());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundTest, AStreamedTrackLoopsOrEndsAndBrokenBytesStaySilent) {
    std::vector<uint8_t> ogg = MakeSine(0.05);
    // The same short tone is tried streamed once without looping and once with it, next to a
    // decoded copy used as a clock.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        std::unique_ptr<SOUND> s(system->LoadFromMemory(ogg.data(), ogg.size(), true));
        std::unique_ptr<SOUND> same(system->LoadFromMemory(ogg.data(), ogg.size()));
        SOUND::SetLoop(s.get(), loop);
        SOUND::Play(s.get());
        // The mixer plays the stream ahead of the channels: once a decoded copy started
        // after it has ended, the stream has reached its end too.
        SOUND::Play(same.get());
        ASSERT_TRUE(WaitFor([&] { return Mix_Playing(same->channel) == 0; }));
        if (loop)
            EXPECT_EQ(Mix_PlayingMusic(), 1);
        else
            EXPECT_TRUE(WaitFor([] { return Mix_PlayingMusic() == 0; }));
    }
    // Bytes that are not Ogg give a SOUND with no music. Playing it starts nothing and claims no
    // stream.
    std::string garbage(200, 'x');
    std::unique_ptr<SOUND> broken(system->LoadFromMemory(garbage.data(), garbage.size(), true));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->music, nullptr);
    SOUND::Play(broken.get());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(system->streaming, nullptr);
}

// Sounds from an encrypted pack, as the loading thread reads the music pack.
class SoundPackTest : public SoundTest {
protected:
    // The pack holds one valid entry and one garbage entry, both under the sound pack password,
    // and is selected for every test.
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        pack = folder.Path("music");
        std::vector<uint8_t> ogg = MakeSine(0.5);
        std::string garbage(200, 'x');
        PACK_WRITER w;
        ASSERT_TRUE(w.Open(pack));
        ASSERT_TRUE(w.Add("gui_click.ogg", ogg.data(), ogg.size(), SoundPackPassword()));
        ASSERT_TRUE(w.Add("broken.ogg", garbage, SoundPackPassword()));
        ASSERT_TRUE(w.Close());
        Select(pack.c_str(), SoundPackPassword());
    }
    void TearDown() override {
        // The selection is cleared before the channels are halted, so no later test finds this
        // pack selected.
        Select(nullptr, nullptr);
        SoundTest::TearDown();
    }
    static void Select(const char* path, const char* pass) {
        iSys.packPath = path;
        iSys.packPass = pass;
    }
    // Loads `name` and returns the log it wrote.
    std::string Load(const char* name, SOUND** out, bool stream = false) {
        ::testing::internal::CaptureStdout();
        *out = system->LoadSelected(name, stream);
        // A null result is stored too, so every load is freed with the test.
        owned.emplace_back(*out);
        // Flushing first makes buffered lines from the load land in the captured text.
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
    // folder is declared before dir, so the reference is bound to a folder that already exists.
    TEMP_FOLDER folder{"sound"};
    const std::string& dir = folder.dir;
    std::string pack;
};

TEST_F(SoundPackTest, DecodesAnEntryOfTheSelectedPackAndClosesIt) {
    SOUND* s = nullptr;
    // A successful load writes no log, and afterwards the pack is closed and its buffer released.
    EXPECT_EQ(Load("gui_click.ogg", &s), "");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->chunk, nullptr);
    EXPECT_EQ(s->chunk->alen, 11025u * 4);
    EXPECT_FALSE(iSys.ZipIsOpen());
    EXPECT_EQ(iSys.ZipBufferSize(), 0u);

    // A track streamed from the pack outlives the pack's buffer.
    EXPECT_EQ(Load("gui_click.ogg", &s, true), "");
    ASSERT_NE(s->music, nullptr);
    // The streamed entry outlives the released buffer and plays to its end, because it does not
    // loop.
    EXPECT_EQ(iSys.ZipBufferSize(), 0u);
    SOUND::Play(s);
    EXPECT_TRUE(WaitFor([&] { return Mix_PlayingMusic() == 0; }));
}

TEST_F(SoundPackTest, PackErrorsGiveANullSoundAndTheirLogLine) {
    std::string missingPack = dir + "/nothing";
    struct Case {
        const char* what;
        const char* pack;
        const char* pass;
        const char* name;
        const char* log;
    } cases[] = {
        {"missing pack", missingPack.c_str(), SoundPackPassword(), "gui_click.ogg",
         "\n\n ZipSound error open sound\n"},
        {"missing entry", pack.c_str(), SoundPackPassword(), "tools_on.ogg",
         "Zip not find tools_on.ogg\n\n\n ZIP ERROR FIND FILE\n"},
        {"other letter case", pack.c_str(), SoundPackPassword(), "GUI_CLICK.ogg",
         "Zip not find GUI_CLICK.ogg\n\n\n ZIP ERROR FIND FILE\n"},
        {"wrong password", pack.c_str(), PackPassword(), "gui_click.ogg", "\n\n ZIP error read file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.pack, c.pass);
        // s starts non-null, so the test shows that each failure sets it to null rather than
        // leaving it untouched.
        SOUND* s = reinterpret_cast<SOUND*>(1);
        std::string log = Load(c.name, &s);
        EXPECT_EQ(s, nullptr);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_FALSE(iSys.ZipIsOpen());
    }
}

TEST_F(SoundPackTest, AnUndecodableEntryGivesASilentSound) {
    SOUND* s = nullptr;
    // An entry that opens but does not decode gives a silent sound, and still closes the pack and
    // frees its buffer.
    Load("broken.ogg", &s);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->chunk, nullptr);
    EXPECT_FALSE(iSys.ZipIsOpen());
    EXPECT_EQ(iSys.ZipBufferSize(), 0u);
}

TEST_F(SoundPackTest, WithoutASelectedPackTheLooseFileIsRead) {
    std::string loose = dir + "/loose.ogg";
    std::vector<uint8_t> ogg = MakeSine(0.25);
    FILE* f = std::fopen(loose.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(ogg.data(), 1, ogg.size(), f);
    std::fclose(f);
    Select(nullptr, nullptr);
    SOUND* s = nullptr;
    // With no pack selected, the name is used as a path on disk.
    Load(loose.c_str(), &s);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->chunk, nullptr);
    EXPECT_EQ(s->chunk->alen, 5512u * 4);
}

} // namespace
