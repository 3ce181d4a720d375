/*
 * Builds, runs and draws the credits window. The constructor centres the window on the game's
 * centre and places the author picture and the OK button from the window's texture size. Update
 * turns an OK click or Enter into CONFIRMED. Draw writes the credit lines at fixed offsets from
 * the window centre. Open selects chGuiPack around the construction, as the constructor needs.
 */
#include "GAME/shell/PuzzleAuthors.h"
#include <string>
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"

namespace GAME {

PUZZLE_AUTHORS::PUZZLE_AUTHORS() : ZSPRITE(chGuiWindow) {
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    x = cx;
    y = cy;
    picture = std::make_unique<ZSPRITE>(chAuthorBluePic);
    // The picture sits a quarter of the window's texture width left of centre, truncated to whole
    // pixels; e.g. centre 512 and texW 600 give x 362.
    picture->x = static_cast<float>(static_cast<int>(cx - 0.25f * static_cast<float>(texW)));
    picture->y = static_cast<float>(static_cast<int>(cy));
    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    okButton->x = static_cast<float>(static_cast<int>(cx));
    // The OK button sits below the centre by cfgButtonSokandCancelIdenty times the window's
    // texture height.
    okButton->y =
        static_cast<float>(static_cast<int>(cy + cfgButtonSokandCancelIdenty * static_cast<float>(texH)));
}

std::unique_ptr<PUZZLE_AUTHORS> PUZZLE_AUTHORS::Open() {
    // The guard selects chGuiPack for the construction, as the constructor requires.
    SELECTED_PACK pack(chGuiPack);
    return std::make_unique<PUZZLE_AUTHORS>();
}

int PUZZLE_AUTHORS::Update(int, int) {
    // With a null gInput only the OK button can close the window.
    const bool enter = gInput != nullptr && gInput->KeyPressed(VK_RETURN);
    // The button is updated every frame, even when Enter alone already closes the window.
    if (okButton->Update(0, 0) == 1 || enter) {
        SOUND::Play(sndButtonPress);
        return CONFIRMED;
    }
    return NO_ANSWER;
}

int PUZZLE_AUTHORS::Draw(int) {
    ZSPRITE::Draw(0);
    picture->Draw(0);
    struct LINE {
        FONT* font;
        const char* text;
        float dx, dy;
    };
    const LINE lines[] = {
        {fontBig, strAuthorsHeader, 0.0f, -255.0f},
        {fontBig, strAuthorsCompany1, 5.0f, -200.0f},
        {fontMain, strAuthorsArtist, 5.0f, -200.0f + 40.0f},
        {fontMain, strAuthorsArtistName, 5.0f, -200.0f + 65.0f},
        {fontBig, strAuthorsCompany2, 5.0f, -80.0f},
        {fontMain, strAuthorsProgrammers, 5.0f, -80.0f + 40.0f},
        {fontMain, strAuthorsProgrammersName, 5.0f, -80.0f + 65.0f},
        {fontMain, strAuthorsManager, 5.0f, -80.0f + 160.0f},
        {fontMain, strAuthorsManagerName, 5.0f, -80.0f + 185.0f},
        // The copyright lines exist only when strings.xml defines them.
        {fontMain, strCopyright1, 5.0f, 150.0f},
        {fontMain, strCopyright2, 5.0f, 150.0f + 25.0f},
    };
    for (const LINE& line : lines) {
        // A null font or text skips the row, so undefined strings leave nothing drawn in their
        // place.
        if (line.font == nullptr || line.text == nullptr) continue;
        // Every line of a credit of several lines is centred on its own, one line below the
        // other: the font centres a text by its first line only.
        const std::string text = TableText(line.text);
        // The row height is the font size times the page's vertical scale, or unscaled without a
        // page; e.g. size 20 at scaleY 1.5 puts each row 30 pixels below the last.
        const float lineH =
            static_cast<float>(line.font->size) * (line.font->page ? line.font->page->scaleY : 1.0f);
        size_t start = 0;
        // A text without a newline draws once as row 0, and a trailing newline draws an empty last
        // row.
        for (int row = 0;; ++row) {
            const size_t end = text.find('\n', start);
            const std::string one =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            line.font->alignment = FONT::ALIGN_CENTRE;
            line.font->DrawTextUtf8(static_cast<int>(x + line.dx),
                                    static_cast<int>(y + line.dy + static_cast<float>(row) * lineH),
                                    one.c_str());
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // The OK button is drawn last, over the text.
    okButton->Draw(0);
    return 0;
}

} // namespace GAME
