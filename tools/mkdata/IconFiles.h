#pragma once
#include <string>

// The desktop's icon files of the game: the window's icon as PNG pictures in the hicolor
// theme's layout (DIR/hicolor/NxN/apps/kolvaro2.png, N = 16, 22, 24, 32, 48, 64, 128, 256).
// False when a file cannot be written.
bool WriteIconFiles(const std::string& dir);
