#pragma once
#include "tools/mkdata/Canvas.h"

// The pictures of the book, painted procedurally: every region carries colour and
// texture detail, so a fine cut still gives pieces that can be told apart.
enum class THEME { LANDSCAPE, PATTERN, STILL_LIFE, MOSAIC };

CANVAS PaintPicture(THEME theme, int variant, int w, int h);
