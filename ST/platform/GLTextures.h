#pragma once
#include <epoxy/gl.h>
#include <utility>
#include <vector>
#include "ST/platform/DrawList.h"
#include "ST/platform/Texture.h"
#include "ST/platform/TextureAtlas.h"

// The GL copies of the game's textures and the atlas pages small ones share: the only way
// to them. A texture is uploaded when it is first drawn after its pixels changed; its GL
// copy stays as long as a recorded draw that has not been painted yet may sample it.
class GL_TEXTURES {
public:
    GL_TEXTURES() = default;
    GL_TEXTURES(const GL_TEXTURES&) = delete;
    GL_TEXTURES& operator=(const GL_TEXTURES&) = delete;
    ~GL_TEXTURES();
    void Setup();
    void SetAtlas(bool on) { useAtlas = on; }

    // The passes whose draws are recorded and wait to be painted (0: none): the pass being
    // recorded, and the scene pass waiting for the frame's. Their textures are kept.
    void SetUnpainted(unsigned recording, unsigned waiting) {
        recordingPass = recording;
        waitingPass = waiting;
    }
    // Where a draw of the texture (not the scene target) samples: its GL texture or atlas
    // page and layer, and the upload it sees, uploading it first when its pixels changed.
    void Prepare(ZINTEX t, DRAW_CMD& d);
    // Whether every texel of the texture's own GL copy is opaque (never so in the atlas,
    // whose layers are padded with clear texels).
    bool Opaque(ZINTEX t) const { return t && t->glName < opaqueOf.size() && opaqueOf[t->glName]; }
    // Uploads the texture when its pixels changed since the last upload.
    void Refresh(ZINTEX t);
    void Forget(TEXTURE* t);
    // Room in the atlas for count more w x h textures, made now in one go.
    void Reserve(int w, int h, int count);
    // Atlas pages made or grown so far: every one costs a clear of its whole storage.
    unsigned PageAllocations() const { return pageAllocations; }
    bool ReadBack(TEXTURE* t);
    // Frees what was forgotten while draws waited to be painted; they are now.
    void ReleaseDoomed();
    // An atlas page that grew: its old GL texture and the one that took its place, which
    // holds the same layers.
    struct PAGE_MOVE {
        GLuint from = 0, to = 0;
    };
    // The pages that grew since the last call, in order. Draws kept for later passes must
    // name the new textures before they are painted or compared again: the old ones go as
    // soon as no recorded draw waits for them.
    std::vector<PAGE_MOVE> TakeMoves() { return std::exchange(moves, {}); }

private:
    void Upload(ZINTEX t);
    // Makes the GL texture of an atlas page as big as the atlas has it now, with the first
    // `keep` layers of the texture it had.
    void MakePage(const ATLAS_SLOT& slot, int keep);
    // Frees the GL texture or the atlas place behind a texture name.
    void Release(GLuint name);
    // The texture's place in the atlas, or null when it has a GL texture of its own.
    const ATLAS_SLOT* SlotOf(ZINTEX t) const;
    bool Waiting() const { return recordingPass || waitingPass; }

    TEXTURE_ATLAS atlas;
    bool useAtlas = true;
    bool copyImage = false;         // pages grow by a copy on the GPU in one call
    std::vector<GLuint> pageTex;    // GL texture of each atlas page
    std::vector<ATLAS_SLOT> slotOf; // by texture name: its place in the atlas, if any
    std::vector<unsigned> serialOf; // by GL texture name: the serial of its last upload
    std::vector<uint8_t> opaqueOf;  // by GL texture name: every texel of its own texture opaque
    std::vector<unsigned> passOf;   // by GL texture name: the last pass that drew with it
    unsigned uploads = 0;
    unsigned pageAllocations = 0;
    unsigned recordingPass = 0, waitingPass = 0;
    std::vector<GLuint> doomed; // textures forgotten while their draws wait to be painted
    std::vector<PAGE_MOVE> moves;
    GLuint readFbo = 0;
};
