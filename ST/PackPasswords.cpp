/*
 * Returns the pack passwords set at build time by macros.
 */
#include "ST/PackPasswords.h"

const char* PackPassword() {
    return KV_PACK_PASSWORD;
}

const char* SoundPackPassword() {
    return KV_SOUND_PACK_PASSWORD;
}
