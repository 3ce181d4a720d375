/*
 * Exercises a text box widget and the name dialog built on it inside a headless game, where each
 * helper sets input for one frame, calls Update once, then advances the frame. The fixture writes
 * a font with ASCII and Cyrillic glyphs and a frame texture, and Box places both the box and its
 * frame at (100, 200). The tests pin down which characters are accepted, the limits in characters
 * and in UTF-8 bytes, caret movement by mouse and keys, blinking and drawing. The dialog tests
 * check layout around the centre and the Enter, Escape and OK answers.
 */
#include "ST/DialogEdit.h"
#include "ST/TextBox.h"

#include <memory>
#include <string>

#include "ST/Font.h"
#include "engine/IdleLoop.h"
#include "engine/WidgetFixture.h"

namespace {

// A 16-pixel font (cell 16) with ASCII and Cyrillic glyphs, 8 wide.
class TextBoxTest : public WidgetFixture {
protected:
    // The base SetUp starts the headless game first; the strips and the font are written into its
    // temporary folder only after that.
    void SetUp() override {
        WidgetFixture::SetUp();
        page = Strip("page.png", 64, 64, {0xFFFFFFFF});
        frameTex = Strip("frame.png", 64, 32, {0xFF303030});
        font.reset(MakeFont());
    }

    // Only 0x21 to 0x7E and 0x410 to 0x451 get glyphs, so a space, é or 中 has none. The caller
    // owns the returned pointer.
    FONT* MakeFont() {
        std::vector<fixture::GLYPH_DEF> glyphs;
        for (int c = 0x21; c < 0x7F; ++c)
            glyphs.push_back({c, 0, 0, 8, 16, 0, 0});
        for (int c = 0x410; c <= 0x451; ++c)
            glyphs.push_back({c, 8, 0, 8, 16, 0, 0});
        std::string fnt = dir.File("box.fnt");
        fixture::WriteText(fnt, fixture::FntXml(16, page, glyphs));
        return new FONT(fnt.c_str());
    }

    // With the 16-pixel cell, a width of 400 gives 24 characters. The frame has its own
    // coordinates, so it is moved along with the box.
    std::unique_ptr<ZTEXTBOX> Box(int w = 400) {
        auto b = std::make_unique<ZTEXTBOX>(frameTex.c_str(), font.get());
        b->SetWidth(w);
        b->x = 100;
        b->y = 200; // cells start at x 120; the box is 400 x 27
        b->frame->x = 100;
        b->frame->y = 200;
        return b;
    }

    // Returns what Update answered in the frame the text arrived.
    int TypeFrame(ZTEXTBOX& b, const std::u16string& s) {
        Type(s);
        int r = b.Update(0, 0);
        NextFrame();
        return r;
    }
    // The key is released before the next frame, so the next KeyFrame sees a fresh press instead
    // of a held key.
    int KeyFrame(ZTEXTBOX& b, int vk) {
        Key(vk);
        int r = b.Update(0, 0);
        In().OnKeyUp(vk);
        NextFrame();
        return r;
    }
    // y 210 lies inside the 27-pixel-high box. The press and the release each get a frame of their
    // own.
    void ClickAt(ZTEXTBOX& b, float mx) {
        Mouse(static_cast<int>(mx), 210);
        Press();
        b.Update(0, 0);
        NextFrame();
        Release();
        b.Update(0, 0);
        NextFrame();
    }

    std::string page, frameTex;
    std::unique_ptr<FONT> font;
};

TEST_F(TextBoxTest, TypedTextIsFilteredCharacterByCharacter) {
    auto b = Box();
    EXPECT_EQ(b->cell, 16);
    EXPECT_EQ(b->maxChars, 24);
    struct CASE {
        std::u16string typed;
        std::u16string after;
    };
    const CASE cases[] = {
        {u"a", u"a"},
        {u"%", u"a"},
        {u"b", u"ab"},
        {u" ", u"ab"},
        {u"x.y/z", u"abxyz"},        // a text of several characters: only the bad ones go
        {u"\t\x7F\x01", u"abxyz"},   // control characters
        {u"Жё", u"abxyzЖё"},         // Cyrillic is welcome
        {u"\U0001F600", u"abxyzЖё"}, // beyond the BMP: never half a pair
        {u"\xD83D", u"abxyzЖё"},     // a lone surrogate
        {u"é中", u"abxyzЖё"},        // letters the font has no glyph for
        {u"№\\?*:<>|\"", u"abxyzЖё"},
    };
    // Every typed text answers 1, even when all of it is dropped, and the caret stays at the end
    // of what was kept.
    for (const CASE& c : cases) {
        EXPECT_EQ(TypeFrame(*b, c.typed), 1);
        EXPECT_EQ(b->text, c.after);
        EXPECT_EQ(b->caret, static_cast<int>(b->text.size()));
    }
    // Space is refused along with the punctuation, while '-' and '_' pass.
    for (char16_t c : std::u16string(u".%'*^&,=+\"|!@$#№<>:;/?\\`~[]{} "))
        EXPECT_TRUE(ZTEXTBOX::Refused(c)) << static_cast<int>(c);
    EXPECT_FALSE(ZTEXTBOX::Refused(u'-'));
    EXPECT_FALSE(ZTEXTBOX::Refused(u'_'));

    // A blank is refused wherever the caret is.
    b->caret = 1;
    EXPECT_EQ(TypeFrame(*b, u" "), 1);
    EXPECT_EQ(b->text, u"abxyzЖё");
    EXPECT_EQ(TypeFrame(*b, u"Q"), 1); // inserted at the caret
    EXPECT_EQ(b->text, u"aQbxyzЖё");
    EXPECT_EQ(b->caret, 2);

    // GetText hands back the text as a UTF-8 copy that the caller owns.
    std::unique_ptr<char[]> utf8 = b->GetText();
    ASSERT_NE(utf8, nullptr);
    EXPECT_STREQ(utf8.get(), "aQbxyzЖё");
}

TEST_F(TextBoxTest, LengthLimitHoldsForEveryText) {
    auto b = Box();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 22; ++i)
        TypeFrame(*b, u"k");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("maxEl= 24\n"), std::string::npos);
    // 22 characters are already there, so 22 + 2 = 24 fills the limit and "cd" is dropped.
    EXPECT_EQ(TypeFrame(*b, u"abcd"), 1); // only two fit
    EXPECT_EQ(b->text.size(), 24u);
    EXPECT_EQ(b->text.substr(22), u"ab");
    EXPECT_EQ(TypeFrame(*b, u"z"), 1); // the 25th is dropped
    EXPECT_EQ(b->text.size(), 24u);
    // Append and InsertAt still answer 1 when nothing fits, and the length stays 24.
    EXPECT_EQ(b->Append(u"z"), 1);
    EXPECT_EQ(b->InsertAt(u"z", 0), 1);
    EXPECT_EQ(b->text.size(), 24u);
}

TEST_F(TextBoxTest, NamesStopAtTheLongestFolderName) {
    // A wide box holds more characters than a folder name takes bytes.
    auto b = Box(16 * 400);
    // At 6400 pixels wide the character limit is above 255, so the byte limit is the one that
    // stops typing.
    ASSERT_GT(b->maxChars, 255);
    for (int i = 0; i < 126; ++i)
        TypeFrame(*b, u"Ж"); // two bytes each: 252
    // 252 + 2 = 254 bytes fits; another Ж would make 256.
    EXPECT_EQ(TypeFrame(*b, u"ЖЖ"), 1);
    EXPECT_EQ(b->text.size(), 127u); // 254 bytes: a second one would not fit
    // One byte is left, so "a" fits for 255 bytes and "b" is dropped.
    EXPECT_EQ(TypeFrame(*b, u"ab"), 1);
    EXPECT_EQ(b->text.size(), 128u);
    EXPECT_EQ(b->Append(u"z"), 1);
    EXPECT_EQ(b->InsertAt(u"z", 0), 1);
    std::unique_ptr<char[]> utf8 = b->GetText();
    ASSERT_NE(utf8, nullptr);
    EXPECT_EQ(std::string(utf8.get()).size(), 255u);
}

TEST_F(TextBoxTest, CaretFollowsMouseArrowsAndEdits) {
    auto b = Box();
    TypeFrame(*b, u"abcde");
    struct CLICK {
        float cells;
        int caret;
    };
    // Each click lands at 120 + cells × 16. The caret goes to the nearest boundary, with 2.5 going
    // up to 3, and it is held within 0 to 5 for "abcde".
    const CLICK clicks[] = {{2.5f, 3}, {0.25f, 0}, {0.75f, 1}, {4.9f, 5}, {12, 5}, {-0.5f, 0}};
    for (const CLICK& c : clicks) {
        SCOPED_TRACE(c.cells);
        ClickAt(*b, 120 + c.cells * 16);
        EXPECT_EQ(b->caret, c.caret);
        EXPECT_EQ(b->focused, 1);
    }

    // Arrow keys answer 0, Backspace 2 and Delete 3, even when they change nothing. Left at 0
    // stays at 0.
    EXPECT_EQ(KeyFrame(*b, VK_LEFT), 0);
    EXPECT_EQ(b->caret, 0);
    EXPECT_EQ(KeyFrame(*b, VK_BACK), 2); // nothing before the caret
    EXPECT_EQ(b->text, u"abcde");
    // Delete removes the character after caret 0, which is 'a'.
    EXPECT_EQ(KeyFrame(*b, VK_DELETE), 3);
    EXPECT_EQ(b->text, u"bcde");
    EXPECT_EQ(KeyFrame(*b, VK_RIGHT), 0);
    EXPECT_EQ(KeyFrame(*b, VK_RIGHT), 0);
    // After two steps right the caret is at 2, so Backspace removes 'c' and the caret falls to 1.
    EXPECT_EQ(KeyFrame(*b, VK_BACK), 2);
    EXPECT_EQ(b->text, u"bde");
    EXPECT_EQ(b->caret, 1);
    // Five steps right stop at the text length, 3.
    for (int i = 0; i < 5; ++i)
        KeyFrame(*b, VK_RIGHT);
    EXPECT_EQ(b->caret, 3);
    EXPECT_EQ(KeyFrame(*b, VK_DELETE), 3); // at the end: nothing removed
    EXPECT_EQ(b->text, u"bde");

    // A held key counts only in the frame it went down.
    Key(VK_BACK);
    EXPECT_EQ(b->Update(0, 0), 2);
    NextFrame();
    EXPECT_EQ(b->Update(0, 0), 0);
    EXPECT_EQ(b->text, u"bd");
}

TEST_F(TextBoxTest, APressOutsideTakesTheFocus) {
    auto b = Box();
    Mouse(50, 50);
    Press();
    // A press outside the box answers 0 and leaves it unfocused. Typing while that button is held
    // is ignored as well.
    EXPECT_EQ(b->Update(0, 0), 0);
    EXPECT_EQ(b->focused, 0);
    NextFrame(); // held outside
    Type(u"a");
    EXPECT_EQ(b->Update(0, 0), 0);
    NextFrame();
    Release();
    NextFrame();
    EXPECT_EQ(TypeFrame(*b, u"a"), 0); // still unfocused with the button up
    EXPECT_TRUE(b->text.empty());
    // x 130 falls in the first cell, so the click focuses the box.
    ClickAt(*b, 130);
    EXPECT_EQ(TypeFrame(*b, u"a"), 1);
    EXPECT_EQ(b->text, u"a");
}

TEST_F(TextBoxTest, CaretBlinksAndCellsAreFixed) {
    auto b = Box();
    TypeFrame(*b, u"iЖ");
    // Four steps from a zeroed timer. The expected visibility after each step and the leftover 0.1
    // fix how the timer switches the caret.
    const float steps[] = {0.3f, 0.3f, 0.5f, 0.1f};
    const int visible[] = {1, 0, 0, 1};
    b->blinkTimer = 0;
    for (int i = 0; i < 4; ++i) {
        game->timer.delta = steps[i];
        b->Update(0, 0);
        EXPECT_EQ(b->caretVisible, visible[i]) << i;
    }
    EXPECT_FLOAT_EQ(b->blinkTimer, 0.1f);

    BeginDraw();
    b->Draw(0);
    // Each character takes one 16-pixel cell, whatever its glyph width, so 'i' and 'Ж' sit at 120
    // and 136 and the caret after two of them sits at 152.
    ASSERT_EQ(Records().size(), 4u); // frame, two characters, caret
    EXPECT_FLOAT_EQ(Records()[0].corners[0].x, 100);
    // The frame runs from x 100 to 500, the full 400-pixel width.
    EXPECT_FLOAT_EQ(Records()[0].corners[2].x, 500);
    EXPECT_FLOAT_EQ(Records()[1].corners[0].x, 120);
    EXPECT_FLOAT_EQ(Records()[2].corners[0].x, 136);
    EXPECT_FLOAT_EQ(Records()[2].corners[0].y, 200 + 5); // (27.2 - 16) / 2
    EXPECT_FLOAT_EQ(Records()[3].corners[0].x, 120 + 2 * 16);
}

TEST_F(TextBoxTest, FailedFontStillHasACell) {
    FONT broken(dir.File("missing.fnt").c_str());
    ZTEXTBOX b(frameTex.c_str(), &broken);
    EXPECT_EQ(b.cell, 1);
    // 199 before SetWidth and 399 after SetWidth(400) agree with width / cell − 1, as 400 / 16 − 1
    // = 24 does for the normal font.
    EXPECT_EQ(b.maxChars, 199);
    b.SetWidth(400);
    EXPECT_EQ(b.maxChars, 399);
    EXPECT_EQ(b.GetText(), nullptr);
    BeginDraw();
    // Draw is only called, to show that it runs with the failed font.
    b.Draw(0);
}

class DialogEditTest : public TextBoxTest {
protected:
    void SetUp() override {
        TextBoxTest::SetUp();
        window = Strip("window.png", 600, 300, {0xFF404040});
        ok = Strip("ok.png", 128, 40, {0xFF000011});
        cancel = Strip("cancel.png", 128, 40, {0xFF000022});
        ZIN::DIALOGEDIT_LOOK look;
        look.window = window.c_str();
        look.okButton = ok.c_str();
        look.cancelButton = cancel.c_str();
        // The dialog starts with an empty text and 0 as its second argument. Layout runs after x
        // and y are set, and focusing the box directly lets keys reach it without a click.
        dialog = std::make_unique<ZIN::ZDIALOGEDIT>("", 0, frameTex.c_str(), MakeFont(), look);
        dialog->x = 400;
        dialog->y = 300;
        dialog->Layout();
        dialog->textBox->focused = 1;
    }
    // A vk of 0 sends no key, and the frame only updates.
    int Frame(int vk = 0) {
        if (vk) Key(vk);
        int r = dialog->Update(0, 0);
        if (vk) In().OnKeyUp(vk);
        NextFrame();
        return r;
    }
    std::string window, ok, cancel;
    std::unique_ptr<ZIN::ZDIALOGEDIT> dialog;
};

TEST_F(DialogEditTest, LaysOutAroundItsCentre) {
    // OK and Cancel sit 16 either side of x 400 and 110 below y 300. The 400-wide box starts at
    // 400 − 200.
    EXPECT_FLOAT_EQ(dialog->okButton->x, 384);
    EXPECT_FLOAT_EQ(dialog->cancelButton->x, 416);
    EXPECT_FLOAT_EQ(dialog->okButton->y, 410);
    EXPECT_FLOAT_EQ(dialog->textBox->x, 200);
    EXPECT_EQ(dialog->textBox->maxChars, 24);
    game->centerX = 500;
    game->centerY = 350;
    BeginDraw();
    dialog->Draw(0); // re-centred on the screen every frame
    // Centring on (500, 350) moves every part by the same +100 in x.
    EXPECT_FLOAT_EQ(dialog->x, 500);
    EXPECT_FLOAT_EQ(dialog->okButton->x, 484);
    EXPECT_FLOAT_EQ(dialog->textBox->frame->x, 300);
}

// The name dialog left alone: its caret blinks on and off while the loop idles.
TEST_F(DialogEditTest, ItsCaretBlinksOnAnIdleLoop) {
    // The loop calls Update and Draw on the dialog each frame; the middle callback is left empty.
    fixture::IDLE_LOOP loop({[this] { dialog->Update(0, 0); }, nullptr, [this] { dialog->Draw(0); }});
    ASSERT_TRUE(loop.UntilIdle());
    loop.Run(3.0f);
    EXPECT_GE(loop.idleFrames, 5); // every half second
    EXPECT_EQ(loop.missed, 0) << "first at " << loop.firstMissAt << " s";
}

TEST_F(DialogEditTest, EnterAndEscape) {
    // Enter with nothing typed answers CANCELLED and leaves no text.
    EXPECT_EQ(Frame(VK_RETURN), ZIN::ZDIALOGEDIT::CANCELLED); // an empty name cancels
    EXPECT_EQ(dialog->text, nullptr);

    Type(u"Анна");
    Frame();
    // Confirming moves the UTF-8 name into dialog->text and empties the box.
    EXPECT_EQ(Frame(VK_RETURN), ZIN::ZDIALOGEDIT::CONFIRMED);
    ASSERT_NE(dialog->text, nullptr);
    EXPECT_STREQ(dialog->text.get(), "Анна");
    EXPECT_TRUE(dialog->textBox->text.empty());

    Type(u"Bob");
    Frame();
    // Escape cancels with text typed and also empties the box. The next frame with no key gives
    // NO_ANSWER.
    EXPECT_EQ(Frame(VK_ESCAPE), ZIN::ZDIALOGEDIT::CANCELLED);
    EXPECT_TRUE(dialog->textBox->text.empty());
    EXPECT_EQ(Frame(), ZIN::ZDIALOGEDIT::NO_ANSWER);
}

TEST_F(DialogEditTest, OkButtonClick) {
    Type(u"Kim");
    Frame();
    // OK starts at x 384 and y 410, so (370, 410) falls on it.
    Mouse(370, 410); // over OK, outside the text box
    Press();
    EXPECT_EQ(Frame(), ZIN::ZDIALOGEDIT::NO_ANSWER);
    Release();
    // The answer comes on the frame the button is released, not on the frame it is pressed.
    EXPECT_EQ(Frame(), ZIN::ZDIALOGEDIT::CONFIRMED);
    EXPECT_STREQ(dialog->text.get(), "Kim");
}

} // namespace
