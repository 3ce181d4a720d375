#pragma once
#include <cstddef>
#include <cstdint>

#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
class SOUND_SYSTEM;

// One sound on the mixer: loop, play again on a fresh channel, volume, pause, resume
// and halt. The operations are static and take the SOUND itself, because the game's
// sound pointers may be null (load failed) and calling a member on a null pointer is
// undefined: every operation on a null SOUND, or on one whose data did not decode, does
// nothing.
// A music track is streamed rather than decoded whole (a minute of music is megabytes of
// samples): it keeps its encoded bytes and plays on the mixer's one music stream, so a
// second track played stops the first, as the game does anyway.
class SOUND {
public:
    explicit SOUND(Mix_Chunk* decoded);
    // A streamed track of `system`, which must outlive it; `music` reads from `encoded`.
    SOUND(SOUND_SYSTEM* system, std::vector<uint8_t> encoded);
    ~SOUND();
    SOUND(const SOUND&) = delete;
    SOUND& operator=(const SOUND&) = delete;

    // Play settings: loop forever or once; multi = every play is an independent copy.
    static void SetLoop(SOUND* s, bool loop);
    static void SetMulti(SOUND* s, bool on);
    // v from 0 to 1, mapped onto the mixer's 0..128.
    static void SetVolume(SOUND* s, float v);

    // Starts a play on the first free channel; always 0.
    static int Play(SOUND* s);
    // Act on the channel of the last non-multi play, and only while that channel
    // still holds this sound; otherwise nothing.
    static void Pause(SOUND* s);
    static void Resume(SOUND* s);
    static void Halt(SOUND* s);

    Mix_Chunk* chunk = nullptr; // null when decoding failed
    bool multi = false;
    int32_t loops = 0; // 0 once, -1 forever
    int32_t channel = -1;
    // A streamed track: null when its data is not music the mixer can read.
    _Mix_Music* music = nullptr;

private:
    bool OwnsChannel() const;
    bool OwnsStream() const;

    SOUND_SYSTEM* system = nullptr;
    std::vector<uint8_t> encoded;
    int32_t volume = 128; // a track's, put on the stream when it plays
};

// The audio device and the factory of SOUNDs.
class SOUND_SYSTEM {
public:
    // Opens SDL's audio and the mixer at 22050 Hz, signed 16-bit, stereo, 2048 samples.
    SOUND_SYSTEM();
    ~SOUND_SYSTEM();
    SOUND_SYSTEM(const SOUND_SYSTEM&) = delete;
    SOUND_SYSTEM& operator=(const SOUND_SYSTEM&) = delete;

    // A new SOUND decoded from memory or a file, or streamed from a copy of it when
    // `stream`; the caller owns it. Null when the device is not open; a SOUND without chunk
    // (or music) when the data does not decode.
    SOUND* LoadFromMemory(const void* bytes, size_t size, bool stream = false);
    // A loose sound file beyond this is not decoded (a SOUND without chunk, as for an
    // unreadable one); the game's longest music track is under a megabyte.
    static constexpr size_t MAX_SOUND_FILE_BYTES = 64 << 20;
    SOUND* LoadFromFile(const char* path, bool stream = false);
    // The entry `name` of the selected pack (iSys.packPath, read with iSys.packPass),
    // or the loose file `name` when no pack is selected; null after a pack error,
    // which is logged. ST_GAME::LoadSound and LoadMusic are this on the game's sound system.
    SOUND* LoadSelected(const char* name, bool stream = false);

    int32_t frequency = 22050;
    int32_t format = 0x8010;
    int32_t channels = 2;
    int32_t chunkSize = 2048;
    bool ok = false;
    SOUND* lastSound = nullptr;
    // The track the music stream was last started with; cleared when it halts or goes.
    const SOUND* streaming = nullptr;
};

// The game's pause and resume hooks: pause or resume both music tracks.
void PauseMusicCallback();
void ResumeMusicCallback();

// The game's sounds, made once by the loading thread; any of them may be null.
extern SOUND* sndGame01;
extern SOUND* sndGame02;
extern SOUND* sndButtonDisabled;
extern SOUND* sndButtonOver;
extern SOUND* sndButtonPlayPress;
extern SOUND* sndButtonPress;
extern SOUND* sndClosePocket;
extern SOUND* sndElementArrive;
extern SOUND* sndElementConnectionHigh;
extern SOUND* sndElementConnectionMed;
extern SOUND* sndElementConnectionLow;
extern SOUND* sndElementPickup;
extern SOUND* sndElementPut;
extern SOUND* sndElementRotation;
extern SOUND* sndElementRotationWrong;
extern SOUND* sndGroupsArrive;
extern SOUND* sndGuiClick;
extern SOUND* sndLevelWin;
extern SOUND* sndPuzzleOver;
extern SOUND* sndPuzzleSelection;
extern SOUND* sndToolsHint;
extern SOUND* sndToolsSort;
extern SOUND* sndUsePocket;
extern SOUND* sndWindowClose;
extern SOUND* sndWindowOpen;
extern SOUND* sndToolsOn;
extern SOUND* sndToolsOff;
