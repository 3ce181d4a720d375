#include "ST/Cursor.h"
#include "ST/Game.h"

ZMOUSEB::ZMOUSEB(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    ZINTEX black = render->TextureCreate(2, 2);
    TextureFill(0xFF000000, black);
    bar = std::make_unique<ZSPRITE>(black);
}

int ZMOUSEB::Update(int, int) {
    x = static_cast<float>(input->mouseX);
    y = static_cast<float>(input->mouseY);
    return 0;
}

int ZMOUSEB::Draw(int param) {
    const int logicalW = render->GetWidth(), logicalH = render->GetHeight();
    const int backW = render->BackBufferWidth(), backH = render->BackBufferHeight();
    const int right = render->offsetX + render->scaledW;
    const int bottom = render->offsetY + render->scaledH;
    // Window pixels. The right and bottom bars run to the window's edge: with an odd
    // spare width the right margin is one pixel wider than the left one.
    const int bars[4][4] = {{0, 0, render->offsetX, backH},
                            {right, 0, backW - right, backH},
                            {0, 0, backW, render->offsetY},
                            {0, bottom, backW, backH - bottom}};
    render->ResetCamera();
    bar->SetPivot(ZSPRITE::PIVOT_TOP_LEFT);
    for (const auto& b : bars) {
        if (b[2] <= 0 || b[3] <= 0) continue; // no margin on that side
        bar->SetSize(b[2], b[3]);
        bar->DrawAt(static_cast<float>(b[0]), static_cast<float>(b[1]));
    }
    render->ChangeMiddleScreen(logicalW, logicalH);
    if (input->mouseInside) ZSPRITE::Draw(param); // hidden while the pointer is away
    return 1;
}
