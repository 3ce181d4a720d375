#include "ST/Sound.h"

#include "ST/Game.h"
#include "ST/SystemServices.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>

SOUND* sndGame01 = nullptr;
SOUND* sndGame02 = nullptr;
SOUND* sndButtonDisabled = nullptr;
SOUND* sndButtonOver = nullptr;
SOUND* sndButtonPlayPress = nullptr;
SOUND* sndButtonPress = nullptr;
SOUND* sndClosePocket = nullptr;
SOUND* sndElementArrive = nullptr;
SOUND* sndElementConnectionHigh = nullptr;
SOUND* sndElementConnectionMed = nullptr;
SOUND* sndElementConnectionLow = nullptr;
SOUND* sndElementPickup = nullptr;
SOUND* sndElementPut = nullptr;
SOUND* sndElementRotation = nullptr;
SOUND* sndElementRotationWrong = nullptr;
SOUND* sndGroupsArrive = nullptr;
SOUND* sndGuiClick = nullptr;
SOUND* sndLevelWin = nullptr;
SOUND* sndPuzzleOver = nullptr;
SOUND* sndPuzzleSelection = nullptr;
SOUND* sndToolsHint = nullptr;
SOUND* sndToolsSort = nullptr;
SOUND* sndUsePocket = nullptr;
SOUND* sndWindowClose = nullptr;
SOUND* sndWindowOpen = nullptr;
SOUND* sndToolsOn = nullptr;
SOUND* sndToolsOff = nullptr;

SOUND::SOUND(Mix_Chunk* decoded) : chunk(decoded) {}

SOUND::SOUND(SOUND_SYSTEM* owner, std::vector<uint8_t> bytes) : system(owner), encoded(std::move(bytes)) {
    if (encoded.empty() || encoded.size() > static_cast<size_t>(INT_MAX)) return;
    // The stream reads the bytes while it plays: they are this SOUND's own copy.
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (rw) music = Mix_LoadMUS_RW(rw, 1);
}

SOUND::~SOUND() {
    // Mix_FreeChunk stops every channel still playing the chunk first, and Mix_FreeMusic
    // the stream when it plays this track.
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    if (system && system->streaming == this) system->streaming = nullptr;
}

void SOUND::SetLoop(SOUND* s, bool loop) {
    if (s) s->loops = loop ? -1 : 0;
}

void SOUND::SetMulti(SOUND* s, bool on) {
    if (s) s->multi = on;
}

void SOUND::SetVolume(SOUND* s, float v) {
    if (!s || (!s->chunk && !s->music)) return;
    if (!(v >= 0.0f)) v = 0.0f; // also catches NaN
    if (v > 1.0f) v = 1.0f;
    const int level = static_cast<int>(v * MIX_MAX_VOLUME);
    if (s->chunk) Mix_VolumeChunk(s->chunk, level);
    s->volume = level;
    if (s->OwnsStream()) Mix_VolumeMusic(level);
}

int SOUND::Play(SOUND* s) {
    if (!s) return 0;
    if (s->music) {
        // The stream's volume is the mixer's, not the track's: put this track's on it.
        Mix_VolumeMusic(s->volume);
        if (Mix_PlayMusic(s->music, s->loops) == 0) s->system->streaming = s;
        return 0;
    }
    // The mixer divides by its channel count: nothing plays before the device is open.
    if (!s->chunk || Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return 0;
    int ch = Mix_PlayChannelTimed(-1, s->chunk, s->loops, -1);
    if (!s->multi) s->channel = ch;
    return 0;
}

// Channel -1 would make the mixer act on every channel, and a finished play's
// channel may since carry another sound: act only on a channel that is ours.
bool SOUND::OwnsChannel() const {
    return chunk && channel >= 0 && Mix_GetChunk(channel) == chunk;
}

// Likewise the music stream: act on it only while it plays this track (paused counts).
bool SOUND::OwnsStream() const {
    return music && system && system->streaming == this && Mix_PlayingMusic();
}

void SOUND::Pause(SOUND* s) {
    if (!s) return;
    if (s->OwnsStream()) Mix_PauseMusic();
    if (s->OwnsChannel()) Mix_Pause(s->channel);
}

void SOUND::Resume(SOUND* s) {
    if (!s) return;
    if (s->OwnsStream()) Mix_ResumeMusic();
    if (s->OwnsChannel()) Mix_Resume(s->channel);
}

void SOUND::Halt(SOUND* s) {
    if (!s) return;
    if (s->OwnsStream()) {
        Mix_HaltMusic();
        s->system->streaming = nullptr;
    }
    if (s->OwnsChannel()) Mix_HaltChannel(s->channel);
}

SOUND_SYSTEM::SOUND_SYSTEM() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        std::printf("Sound is off: no audio device (%s)\n", SDL_GetError());
        return;
    }
    ok = Mix_OpenAudio(frequency, static_cast<Uint16>(format), channels, chunkSize) >= 0;
    if (!ok) {
        std::printf("Sound is off: no audio device (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SOUND_SYSTEM::~SOUND_SYSTEM() {
    if (!ok) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SOUND* SOUND_SYSTEM::LoadFromMemory(const void* bytes, size_t size, bool stream) {
    if (!ok) return nullptr;
    if (stream) {
        const auto* first = static_cast<const uint8_t*>(bytes);
        lastSound =
            new SOUND(this, first ? std::vector<uint8_t>(first, first + size) : std::vector<uint8_t>());
        return lastSound;
    }
    Mix_Chunk* decoded = nullptr;
    if (bytes && size > 0 && size <= static_cast<size_t>(INT_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        if (rw) decoded = Mix_LoadWAV_RW(rw, 1);
    }
    lastSound = new SOUND(decoded);
    return lastSound;
}

SOUND* SOUND_SYSTEM::LoadFromFile(const char* path, bool stream) {
    if (!ok) return nullptr;
    std::string bytes;
    if (path && ReadBoundedFile(path, bytes, MAX_SOUND_FILE_BYTES) != 1) bytes.clear();
    return LoadFromMemory(bytes.data(), bytes.size(), stream);
}

SOUND* SOUND_SYSTEM::LoadSelected(const char* name, bool stream) {
    if (!iSys.packPath) return LoadFromFile(name, stream);
    if (iSys.ZipOpen(iSys.packPath) != 1) {
        puts("\n\n ZipSound error open sound");
        return nullptr;
    }
    if (iSys.ZipLocate(name) != 1) {
        puts("\n\n ZIP ERROR FIND FILE");
        iSys.ZipClose();
        return nullptr;
    }
    if (iSys.ZipRead(iSys.packPass) != 1) {
        puts("\n\n ZIP error read file");
        iSys.ZipClose();
        return nullptr;
    }
    // The SOUND keeps its own samples or bytes, so the packed bytes can go at once.
    SOUND* s = LoadFromMemory(iSys.ZipBuffer(), iSys.ZipBufferSize(), stream);
    iSys.ZipFreeBuffer();
    iSys.ZipClose();
    return s;
}

SOUND* ZIN::ST_GAME::LoadSound(const char* name) {
    return sound ? sound->LoadSelected(name) : nullptr;
}

SOUND* ZIN::ST_GAME::LoadMusic(const char* name) {
    return sound ? sound->LoadSelected(name, true) : nullptr;
}

void PauseMusicCallback() {
    SOUND::Pause(sndGame01);
    SOUND::Pause(sndGame02);
}

void ResumeMusicCallback() {
    SOUND::Resume(sndGame01);
    SOUND::Resume(sndGame02);
}
