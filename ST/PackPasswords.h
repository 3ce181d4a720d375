#pragma once

// The two pack passwords, from the build settings KV_PACK_PASSWORD and
// KV_SOUND_PACK_PASSWORD; no other copy exists.
const char* PackPassword();      // every pack but the music and sound pack
const char* SoundPackPassword(); // the music and sound pack
