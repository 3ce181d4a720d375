/*
 * Keeps the GL copies of the game's textures, each either as a texture of its own or as a layer of
 * an atlas page, which is a 2D array texture. Prepare runs for each draw: it uploads changed
 * pixels, then fills in the draw's GL texture, layer and upload serial, and notes the recording
 * pass that used the name. A texture or page that an unpainted pass may still sample is pushed
 * onto doomed instead of being deleted, and ReleaseDoomed frees it once those passes are painted.
 * A page that grows is remade larger with its old layers copied over, and each such move is queued
 * for TakeMoves.
 */
#include "ST/platform/GLTextures.h"
#include <algorithm>

GL_TEXTURES::~GL_TEXTURES() {
    if (!doomed.empty()) glDeleteTextures(static_cast<GLsizei>(doomed.size()), doomed.data());
    for (GLuint p : pageTex)
        if (p) glDeleteTextures(1, &p);
    if (readFbo) glDeleteFramebuffers(1, &readFbo);
}

void GL_TEXTURES::Setup() {
    // A board's pieces all in one page: as many layers as an array texture may have (256 at
    // least in OpenGL 3.3; more would not be drawn together any faster).
    GLint layers = 256;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &layers);
    // The limit the driver reports, capped at 2048 layers.
    atlas = TEXTURE_ATLAS(std::min(layers, 2048));
    // Decides whether MakePage copies a grown page's layers in one call or layer by layer through
    // readFbo.
    copyImage = epoxy_has_gl_extension("GL_ARB_copy_image");
}

void GL_TEXTURES::Upload(ZINTEX t) {
    // A name is made on the first upload, or after Refresh has given the old one up; for an atlas
    // texture the name only keys the tables.
    if (!t->glName) glGenTextures(1, &t->glName);
    if (slotOf.size() <= t->glName) slotOf.resize(t->glName + 1);
    ATLAS_SLOT& slot = slotOf[t->glName];
    const bool inAtlas = useAtlas && TEXTURE_ATLAS::Fits(t->width, t->height);
    // An existing slot is given up when the texture leaves the atlas or changes size; Free
    // returning true means the page is now empty, so its GL texture goes too.
    if (slot.page >= 0 && (!inAtlas || slot.w != t->width || slot.h != t->height)) {
        if (atlas.Free(slot)) {
            glDeleteTextures(1, &pageTex[slot.page]);
            pageTex[slot.page] = 0;
        }
        slot = ATLAS_SLOT();
    }
    if (opaqueOf.size() <= t->glName) opaqueOf.resize(t->glName + 1, 0);
    // Atlas layers are padded with clear texels that filtering at a texture's edge can reach.
    opaqueOf[t->glName] = !inAtlas && std::all_of(t->pixels.begin(), t->pixels.end(),
                                                  [](uint32_t p) { return (p >> 24) == 0xFF; });
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (inAtlas) {
        if (slot.page < 0) {
            ATLAS_CHANGE change;
            slot = atlas.Alloc(t->width, t->height, change);
            if (pageTex.size() <= static_cast<size_t>(slot.page)) pageTex.resize(slot.page + 1, 0);
            // Alloc may open a new page or grow one; grownFrom is the number of layers to carry
            // into the new storage.
            if (change.newPage || change.grownFrom) MakePage(slot, change.grownFrom);
        }
        glBindTexture(GL_TEXTURE_2D_ARRAY, pageTex[slot.page]);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, slot.layer, t->width, t->height, 1, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, t->glName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     t->pixels.data());
    }
    t->dirty = false;
    if (serialOf.size() <= t->glName) serialOf.resize(t->glName + 1, 0);
    // Every upload gets a new serial, so draws of one name can tell its uploads apart.
    serialOf[t->glName] = ++uploads;
    // The GL copy is the one that is drawn from now on; a lock reads it back.
    std::vector<uint32_t>().swap(t->pixels);
}

// The page's storage is sized by the slot, so all of a page's layers are slot.w × slot.h. `old` is
// kept before glGenTextures overwrites pageTex through `page`. When keep is 0 or there was no old
// texture, the page starts empty.
void GL_TEXTURES::MakePage(const ATLAS_SLOT& slot, int keep) {
    const GLuint old = pageTex[slot.page];
    GLuint& page = pageTex[slot.page];
    ++pageAllocations;
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D_ARRAY, page);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, slot.w, slot.h, atlas.Layers(slot.page), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    if (!keep || !old) return;
    if (copyImage) {
        glCopyImageSubData(old, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, page, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0,
                           slot.w, slot.h, keep);
    } else {
        if (!readFbo) glGenFramebuffers(1, &readFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        // The fallback attaches each old layer in turn to readFbo and copies it into the same
        // layer of the new page, which is still bound: keep = 3 copies layers 0, 1 and 2.
        for (int layer = 0; layer < keep; ++layer) {
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, old, 0, layer);
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 0, 0, slot.w, slot.h);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    moves.push_back({old, page});
    // Draws recorded in this pass sample the old page until it is painted.
    if (Waiting())
        doomed.push_back(old);
    else
        glDeleteTextures(1, &old);
}

void GL_TEXTURES::Reserve(int w, int h, int count) {
    if (!useAtlas) return;
    // Each page the atlas makes or grows for the reservation gets its GL storage now, carrying its
    // grownFrom layers.
    for (const ATLAS_GROWTH& g : atlas.Reserve(w, h, count)) {
        if (pageTex.size() <= static_cast<size_t>(g.page)) pageTex.resize(g.page + 1, 0);
        MakePage({g.page, 0, w, h}, g.change.grownFrom);
    }
}

// The name may key an atlas slot as well as name a GL texture; the slot is freed first, along with
// its page if that empties, and then the name is deleted.
void GL_TEXTURES::Release(GLuint name) {
    if (name < slotOf.size() && slotOf[name].page >= 0) {
        const ATLAS_SLOT s = slotOf[name];
        slotOf[name] = ATLAS_SLOT();
        if (atlas.Free(s)) {
            glDeleteTextures(1, &pageTex[s.page]);
            pageTex[s.page] = 0;
        }
    }
    glDeleteTextures(1, &name);
}

const ATLAS_SLOT* GL_TEXTURES::SlotOf(ZINTEX t) const {
    if (!t || !t->glName || t->glName >= slotOf.size() || slotOf[t->glName].page < 0) return nullptr;
    return &slotOf[t->glName];
}

bool GL_TEXTURES::ReadBack(TEXTURE* t) {
    // Render targets are refused; the pixel buffer is sized to the texture before either read.
    if (!t || !t->glName || t->renderTarget || t->width <= 0 || t->height <= 0) return false;
    t->pixels.resize(static_cast<size_t>(t->width) * t->height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (const ATLAS_SLOT* s = SlotOf(t)) {
        if (!readFbo) glGenFramebuffers(1, &readFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, pageTex[s->page], 0, s->layer);
        glReadPixels(0, 0, s->w, s->h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, t->glName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
    return true;
}

void GL_TEXTURES::Refresh(ZINTEX t) {
    // Nothing is done when the texture is unchanged and already has a name, when it is locked, or
    // when it has no pixels to send.
    if ((!t->dirty && t->glName) || t->locked || t->pixels.empty()) return;
    // Draws recorded before this upload must still show the old pixels when they are
    // painted, so they keep the old GL texture and the new pixels get one of their own.
    if (t->glName && t->glName < passOf.size()) {
        const unsigned last = passOf[t->glName];
        // For example, with recording pass 7, a texture last drawn in pass 7 gives its name to
        // doomed, and Upload then makes a fresh name with a slot of its own.
        if ((recordingPass && last == recordingPass) || (waitingPass && last == waitingPass)) {
            doomed.push_back(t->glName);
            t->glName = 0;
        }
    }
    Upload(t);
}

void GL_TEXTURES::Prepare(ZINTEX t, DRAW_CMD& d) {
    Refresh(t);
    const ATLAS_SLOT* slot = SlotOf(t);
    // An atlas texture is drawn from its page's texture, so draws of different pieces can share
    // one binding.
    d.texName = slot ? pageTex[slot->page] : t->glName;
    d.layered = slot != nullptr;
    d.layer = slot ? static_cast<float>(slot->layer) : 0.0f;
    d.serial = t->glName < serialOf.size() ? serialOf[t->glName] : 0;
    if (passOf.size() <= t->glName) passOf.resize(t->glName + 1, 0);
    // This is what Refresh checks before it replaces the texture's pixels.
    passOf[t->glName] = recordingPass;
}

void GL_TEXTURES::Forget(TEXTURE* t) {
    if (!t || !t->glName) return;
    // A pass being recorded, or the scene's waiting for the frame's, may still paint it.
    if (Waiting())
        doomed.push_back(t->glName);
    else
        Release(t->glName);
    t->glName = 0;
}

// Must be called only once both passes given to SetUnpainted have been painted, since the doomed
// names may still be sampled until then.
void GL_TEXTURES::ReleaseDoomed() {
    for (GLuint name : doomed)
        Release(name);
    doomed.clear();
}
