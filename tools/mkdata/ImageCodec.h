#pragma once
#include <cstdint>
#include <vector>
#include "tools/mkdata/Canvas.h"

// Image files of the data set, made in memory: PNG (RGBA, written with zlib) and JPEG
// (through SDL_image). Both are byte-for-byte the same on every run.
std::vector<uint8_t> EncodePng(const CANVAS& canvas, int level = 6);
std::vector<uint8_t> EncodeJpeg(const CANVAS& canvas, int quality);
