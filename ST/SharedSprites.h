#pragma once

class ZSPRITE;
class ZMOUSEB;

// Sprites that the loading thread makes once and every screen may draw; they live until
// the process ends. Null until loading has made them, so drawers check.
extern ZSPRITE* shadowSplain; // soft shadow plate
extern ZSPRITE* whiteSplain;  // white plate
extern ZSPRITE* rotYesSprite; // rotation on / off marks of the book's thumbnails
extern ZSPRITE* rotNoSprite;
extern ZSPRITE* lTexSprite;   // translucent white label plate
extern ZSPRITE* blackSplain;  // the dim layer behind modal dialogs

// The game's own mouse cursor (only the first is used).
extern ZMOUSEB* cursors[1];
