/*
 * Draws the game icon at eight sizes, turns each picture's packed ARGB words into canvas colours,
 * and writes each one as a PNG at zlib level 9 into its own size folder, creating folders as
 * needed.
 */
#include "tools/mkdata/IconFiles.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "ST/platform/GameIcon.h"
#include "tools/mkdata/ImageCodec.h"

namespace fs = std::filesystem;

bool WriteIconFiles(const std::string& dir) {
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::vector<uint32_t> argb = DrawGameIcon(size);
        CANVAS canvas(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint32_t p = argb[static_cast<size_t>(y) * size + x];
                // Each word holds alpha in the top byte, then red, green and blue; each byte is
                // scaled from 0..255 to 0..1.
                canvas.At(x, y) = {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f,
                                   (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
            }
        const std::string side = std::to_string(size);
        const fs::path folder = fs::path(dir) / "hicolor" / (side + "x" + side) / "apps";
        std::error_code ec;
        // A folder that cannot be made is not reported here; the write below then fails and is
        // reported instead.
        fs::create_directories(folder, ec);
        const std::vector<uint8_t> png = EncodePng(canvas, 9);
        std::ofstream out(folder / "kolvaro2.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            std::fprintf(stderr, "mkdata: cannot write %s\n", (folder / "kolvaro2.png").string().c_str());
            ok = false;
        }
    }
    return ok;
}
