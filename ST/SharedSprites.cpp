/*
 * Defines the shared sprite and cursor pointers, each null until something assigns it.
 */
#include "ST/SharedSprites.h"

ZSPRITE* shadowSplain = nullptr;
ZSPRITE* whiteSplain = nullptr;
ZSPRITE* rotYesSprite = nullptr;
ZSPRITE* rotNoSprite = nullptr;
ZSPRITE* lTexSprite = nullptr;
ZSPRITE* blackSplain = nullptr;
ZMOUSEB* cursors[1] = {nullptr};
