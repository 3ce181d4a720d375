#pragma once
#include <epoxy/gl.h>
#include "ST/platform/DrawList.h"
#include "ST/platform/GLPainter.h"

// The draws of a scene pass that move together (a held group), painted once into a texture
// of their own and shown wherever they go: while they only move by whole pixels, a frame
// costs the copy of the scene where they were and where they are and one quad of the layer,
// and the scene target does not change at all.
//
// The scene pass records the layer's draws, then the rest of the pass (`after`), apart
// from the scene's own list. When the pass ends the layer is carried (the layer's texture
// painted again unless it holds the same draws shifted by whole pixels), or it cannot be
// (a draw a premultiplied layer cannot hold, a scene that is not opaque, a layer too big)
// and both go back on the scene's list in their order, as if there were no layer. A
// carried layer and the draws after it go in the interface pass right after its copy of
// the scene, so they are painted over it exactly where the scene pass had them (the
// renderer copies the scene first in every interface pass).
class GL_LAYER {
public:
    GL_LAYER() = default;
    GL_LAYER(const GL_LAYER&) = delete;
    GL_LAYER& operator=(const GL_LAYER&) = delete;
    ~GL_LAYER();

    // A new scene pass (its draws not yet known, so what it carries stands until it ends).
    void StartScene() { stage = BEFORE; }
    // The layer of this scene pass begins or ends; a second layer in a pass is none.
    void Open(int targetW, int targetH, uint32_t clearColour);
    void Close();
    // Where a scene draw goes: null for the scene's own list, before the layer.
    DRAW_LIST* Recording() { return stage == INSIDE ? &now : stage == AFTER ? &after : nullptr; }
    // A draw that lands otherwise on a premultiplied layer or on the frame than on the scene.
    void Refuse() {
        if (stage != BEFORE) refused = true;
    }
    // The scene pass ends: the layer is carried, or its draws and the ones after it go back
    // on the scene's list. `opaque`: the scene's own draws left every pixel opaque.
    void EndScene(DRAW_LIST& scene, bool opaque, GL_PAINTER& painter);
    // What the interface pass draws right after its copy of the scene: the layer's quad with
    // the state in `composite`, then the draws after the layer.
    void AddToFrame(DRAW_CMD composite, DRAW_LIST& frame) const;
    // Whether the last scene pass carries a layer (its draws wait for the frame pass).
    bool Carried() const { return carried; }
    // The targets were made again: the next layer is painted afresh.
    void Reset();
    // An atlas page grew into another texture: the layer's draws name the new one.
    void MovePage(unsigned from, unsigned to) {
        for (DRAW_LIST* l : {&now, &painted, &after})
            l->MovePage(from, to);
    }
    // Times the layer's texture was painted (tests: a layer moved is not painted again).
    unsigned Paints() const { return serial; }

private:
    // The whole-pixel shift that takes the painted draws to `now`, when that is all that
    // changed.
    bool Shifted(int& dx, int& dy) const;
    bool MakeTexture(int w, int h);

    enum STAGE { BEFORE, INSIDE, AFTER, DONE };
    STAGE stage = DONE;
    bool refused = false;
    DRAW_LIST now, painted, after; // this pass's layer draws, the texture's, the draws after
    bool carried = false;
    PIXEL_RECT place;     // where the texture's pixels land on the target
    PIXEL_RECT paintedAt; // where they landed when painted
    GLuint tex = 0, fbo = 0;
    int texW = 0, texH = 0;
    unsigned serial = 0; // the texture's paints: a frame draw of it changes with each
    bool failed = false; // no texture could be made: layers are not carried
};
