#include <cstdio>
#include <mutex>
#include "ST/Render.h"
#include "ST/SystemServices.h"

// The pack is opened, searched from its first entry and closed again for every
// texture. The password is never written to the log.
ZINTEX RENDER::LoadTextureFromPack(const char* pack, const char* entry, const char* password) {
    std::lock_guard<std::recursive_mutex> hold(textureLock);
    const std::string packText = pack != nullptr ? LogText(pack) : "(null)";
    const std::string entryLog = entry != nullptr ? LogText(entry) : "(null)";
    const char* packName = packText.c_str();
    const char* entryText = entryLog.c_str();
    if (iSys.ZipOpen(pack) != 1) {
        std::printf("Zip open failed zip %s ! name %s\n", packName, entryText);
        std::printf("Zip textue not load 1 %s\n", entryText);
        return defaultTexture;
    }
    if (iSys.ZipLocate(entry) != 1) {
        std::printf("\n\n\nZip find fail %s %s\n", packName, entryText);
        iSys.ZipFreeBuffer();
        iSys.ZipClose();
        std::printf("Zip textue not load 3 %s\n", entryText);
        return defaultTexture;
    }
    if (iSys.ZipRead(password) != 1) {
        iSys.ZipClose();
        return defaultTexture;
    }
    // TextureFromImage records the image size in lastTextureW/H.
    ZINTEX texture = TextureFromImage(iSys.ZipBuffer(), iSys.ZipBufferSize());
    iSys.ZipFreeBuffer();
    iSys.ZipClose();
    if (texture == nullptr) {
        std::printf("Zip textue not load 2 %s\n", entryText);
        return defaultTexture;
    }
    lastTexture = texture;
    return texture;
}
