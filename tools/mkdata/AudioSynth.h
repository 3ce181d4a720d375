#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game's sound effects and its two music loops, synthesised from fixed seeds so
// that every run gives the same bytes.

// One synthesised sound before encoding: interleaved samples in -1..1 at 22050 Hz.
struct SYNTH_SOUND {
    std::string name; // the entry name in the music pack, such as "gui_click.ogg"
    int channels = 1;
    std::vector<float> pcm;
};

// Every sound of the music pack as samples (25 effects, then game_01 and game_02).
std::vector<SYNTH_SOUND> SynthesiseSounds();

// The same sounds as Ogg Vorbis entries (name, bytes), ready for the pack.
// An entry that fails to encode is left out.
std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeSoundEntries();
