/*
 * Checks text fields from both sides: typing through the stage, and the layout and pixels they
 * produce. Keys, text and compositions are sent to the stage, which passes them to the focused
 * field, so typing tests need focus first; the fixture gets it with a real press. Layout tests set
 * text from the program and read line counts, widths or rasterize output. Pixel checks use the ink
 * helper with loose limits, because exact glyph shapes depend on the installed fonts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelProbe.h"
#include "platform/overlay/FontResolver.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Stage.h"
#include "platform/overlay/TextField.h"

namespace vt::overlay {
namespace {

using test::ink;

// Font, size and box are fixed here because several tests rely on them, for example on a press at
// (10, 10) landing inside the field.
TextFieldPtr inputField(double w = 200, double h = 30) {
    auto f = std::make_shared<TextField>();
    f->setType(TextField::INPUT);
    f->setWidth(w);
    f->setHeight(h);
    f->setDefaultTextFormat(TextFormat("STHeitiTC-Medium", 20, 0x000000u));
    return f;
}

struct Typing : ::testing::Test {
    StagePtr stage = std::make_shared<Stage>();
    TextFieldPtr field = inputField();
    // Each entry holds the event type and the text at that moment, which shows that a change event
    // comes after the text was updated.
    std::vector<std::string> events;
    void SetUp() override {
        stage->addChild(field);
        for (const auto& t : {Event::CHANGE, Event::FOCUS_IN, Event::FOCUS_OUT})
            field->addEventListener(t, [this](Event& e) { events.push_back(e.type + ":" + field->text()); });
        // The listeners are already attached, so the log of each test starts with "focusIn:"
        // followed by the still empty text.
        stage->mouseDown(10, 10);
        stage->mouseUp(10, 10);
    }
};

TEST_F(Typing, PressGivesFocusAndTypedTextRaisesChange) {
    EXPECT_EQ(stage->focus(), field.get());
    stage->textInput("ab");
    stage->textInput("汉字");
    // From "ab汉字" the caret steps before 字, so Backspace takes 汉 and leaves "ab字". Home and Delete
    // then remove the a. Caret moves alone raise no change, so the log has four of them.
    stage->keyDown(Key::Left);
    stage->keyDown(Key::Backspace);  // removes "汉"
    stage->keyDown(Key::Home);
    stage->keyDown(Key::Delete);
    EXPECT_EQ(field->text(), "b字");
    EXPECT_EQ((std::vector<std::string>{"focusIn:", "change:ab", "change:ab汉字", "change:ab字", "change:b字"}), events);
}

TEST_F(Typing, ProgramTextRaisesNoChangeAndIsNotCut) {
    field->setMaxChars(3);
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abcdef");
    // The text has 6 characters against a limit of 3: there is no room for more, but what is there
    // stays uncut.
    stage->textInput("x");  // already beyond the limit
    EXPECT_EQ(field->text(), "abcdef");
    field->setText("a");
    // One character is present and the limit is 3, so two of the three typed ones fit. The whole
    // insertion raises a single change event, and the setText calls raise none.
    stage->textInput("汉字和");  // cut to the limit, counted in characters
    EXPECT_EQ(field->text(), "a汉字");
    EXPECT_EQ((std::vector<std::string>{"focusIn:", "change:a汉字"}), events);
}

TEST_F(Typing, SingleLineFieldsTakeNoLineBreaks) {
    // The line break and the tab are dropped and the rest is kept, so the input is filtered, not
    // refused.
    stage->textInput("a\nb\tc");
    stage->keyDown(Key::Enter);
    EXPECT_EQ(field->text(), "abc");
    field->setMultiline(true);
    stage->keyDown(Key::Enter);
    stage->textInput("d\r");
    // Enter added the first break, and the typed carriage return is stored as a newline too.
    EXPECT_EQ(field->text(), "abc\nd\n");
}

TEST_F(Typing, FocusLeavesOnAPressElsewhereAndOnRemoval) {
    stage->textInput("a");
    stage->mouseDown(500, 500);  // the bare stage
    EXPECT_EQ(stage->focus(), nullptr);
    stage->textInput("b");  // nobody types
    stage->mouseDown(10, 10);
    field->removeFromParent();
    EXPECT_EQ(stage->focus(), nullptr);
    // A press elsewhere and a removal from the tree both raise focusOut; the "b" typed between
    // them reaches nobody and leaves no entry.
    EXPECT_EQ((std::vector<std::string>{"focusIn:", "change:a", "focusOut:a", "focusIn:a", "focusOut:a"}), events);
}

TEST_F(Typing, TextInputIsSwitchedWithTheFocus) {
    std::vector<bool> switched;
    stage->onTextInput = [&](bool on, Rect box) {
        // The field already has focus from the fixture, so the first recorded switch is off. The
        // box is meaningful only when switching on, where it is the field's area.
        switched.push_back(on);
        if (on) {
            EXPECT_EQ(box, (Rect{0, 0, 200, 30}));
        }
    };
    stage->setFocus(nullptr);
    stage->setFocus(field.get());
    EXPECT_EQ((std::vector<bool>{false, true}), switched);
}

TEST_F(Typing, AnInputMethodCompositionIsShownButNotTypedUntilCommitted) {
    stage->textInput("ab");
    stage->keyDown(Key::Left);  // caret between a and b
    const double plain = field->textWidth();
    stage->textEditing("ni", 2);
    // The composition is kept apart from the text: it widens the line as shown, but text() stays
    // "ab" until the commit.
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->composition(), "ni");
    // The shown line is now longer than the two real characters, so a point far to the right must
    // still give an index no greater than 2.
    EXPECT_GT(field->textWidth(), plain);
    // A point on the composition or past it lands on the text's own places.
    EXPECT_EQ(field->indexAtPoint(1000, 10), 2u);
    stage->textEditing("你", 1);
    stage->textInput("你");  // the commit ends the composition
    EXPECT_EQ(field->text(), "a你b");
    EXPECT_EQ(field->composition(), "");
    // The caret stood at 1 and moved past the one committed character.
    EXPECT_EQ(field->caretIndex(), 2u);
    // Only the commit raises a change; the two composition updates raise none.
    EXPECT_EQ((std::vector<std::string>{"focusIn:", "change:ab", "change:a你b"}), events);
}

TEST_F(Typing, ACompositionEndsWhenEmptiedOrWhenTheFocusLeaves) {
    field->setMaxChars(2);
    stage->textInput("ab");
    stage->textEditing("cd", std::string::npos);
    EXPECT_EQ(field->composition(), "cd");
    stage->textInput("cd");  // beyond the limit: nothing is typed, the composition still ends
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->composition(), "");
    stage->textEditing("x\n", 0);
    // An empty composition ends the running one without typing anything.
    stage->textEditing("", 0);
    EXPECT_EQ(field->composition(), "");
    stage->textEditing("xy", 1);
    stage->setFocus(nullptr);
    EXPECT_EQ(field->composition(), "");
    stage->textEditing("z", 1);  // nobody is typing
    EXPECT_EQ(field->composition(), "");
}

TEST_F(Typing, TheCompositionIsUnderlinedInTheDrawing) {
    auto inkAt = [](const BitmapDataPtr& bmp, int x0, int x1, int y) {
        int n = 0;
        // Counts pixels with any alpha in one row, from x0 up to but not including x1; the fourth
        // byte of each pixel is the alpha.
        for (int x = x0; x < x1; ++x) n += bmp->pixels()[(size_t(y) * size_t(bmp->width()) + size_t(x)) * 4 + 3] != 0;
        return n;
    };
    stage->setFocus(nullptr);  // no caret in the drawing
    field->setText("");
    stage->setFocus(field.get());
    auto before = field->rasterize(1);
    stage->textEditing("mmmm", 4);
    EXPECT_GT(field->textHeight(), 0);  // measured as shown, composition included
    auto after = field->rasterize(1);
    // Some row below the glyphs' middle is inked all along the start of the composition, only now.
    int best = 0, bestBefore = 0;
    // Scans the lower half only, where an underline would be, and keeps the fullest row of each
    // picture.
    for (int y = after->height() / 2; y < after->height(); ++y) {
        best = std::max(best, inkAt(after, 4, 24, y));
        bestBefore = std::max(bestBefore, inkAt(before, 4, 24, y));
    }
    // Columns 4 to 23 are 20 pixels, so 20 means one unbroken line, which separate letter strokes
    // would not give. The picture from before may have a few inked pixels there but no line.
    EXPECT_EQ(best, 20);
    EXPECT_LT(bestBefore, 5);
}

TEST(TextField, DynamicFieldsTakeNoFocusOrTyping) {
    auto stage = std::make_shared<Stage>();
    // The type is left at its default, which takes neither the focus nor the typed text.
    auto f = std::make_shared<TextField>();
    f->setText("fixed");
    stage->addChild(f);
    stage->mouseDown(10, 10);
    stage->textInput("x");
    EXPECT_EQ(f->text(), "fixed");
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST(TextField, FormatsMergeAndTheDefaultCoversNewText) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("Trebuchet MS", 18, 0xFF0000u, true, TextFormat::CENTER));
    f->setText("12");
    EXPECT_EQ(f->getTextFormat(), TextFormat("Trebuchet MS", 18, 0xFF0000u, true, TextFormat::CENTER));
    // An empty font and the other fields left unset mean "keep what is there", so this merges into
    // the current format instead of replacing it.
    f->setTextFormat(TextFormat({}, 30));  // only the size
    EXPECT_EQ(f->getTextFormat().size, 30);
    EXPECT_EQ(f->getTextFormat().font, "Trebuchet MS");
    f->setText("34");  // replacing text keeps its format
    EXPECT_EQ(f->getTextFormat().size, 30);
    f->setText("");
    f->setText("5");  // text in an empty field takes the default
    // The 30 set by setTextFormat belonged to the text and is gone once the text was emptied; the
    // default of 18 was never changed by it.
    EXPECT_EQ(f->getTextFormat().size, 18);
}

TEST(TextField, PasswordFieldsDrawOneMaskPerCharacter) {
    auto a = inputField(), b = inputField();
    a->setDisplayAsPassword(true);
    b->setDisplayAsPassword(true);
    a->setText("secret");
    b->setText("汉字abcd");
    EXPECT_EQ(a->text(), "secret");
    // Six stars for six characters, although the UTF-8 text takes 10 bytes: two characters of 3
    // bytes and four of 1.
    EXPECT_EQ(b->shownText(), "******");
    auto ra = a->rasterize(1), rb = b->rasterize(1);
    ASSERT_EQ(ra->width(), rb->width());
    // The two pictures match byte for byte, so the drawing gives away the length of the text and
    // nothing else. The widths are asserted first because the comparison reads both buffers over
    // the same length.
    EXPECT_TRUE(std::equal(ra->pixels(), ra->pixels() + ra->stride() * size_t(ra->height()), rb->pixels()));
    EXPECT_GT(ink(*ra).count, 0);
}

TEST(TextField, GameFontNamesMapToInstalledFontsThatDrawChinese) {
    FontResolver& fonts = FontResolver::instance();
    // The rest depends on fonts installed on the machine, Noto Sans CJK and DejaVu Sans among
    // them, so the test stops here if none could be set up.
    ASSERT_TRUE(fonts.ready());
    EXPECT_NE(fonts.resolve("STHeitiTC-Medium", false).file.find("NotoSansCJK"), std::string::npos);
    EXPECT_NE(fonts.resolve("STHeitiTC-Medium", true).file.find("Bold"), std::string::npos);
    EXPECT_NE(fonts.resolve("Trebuchet MS", true).file.find("DejaVuSans-Bold"), std::string::npos);
    EXPECT_FALSE(fonts.fallback(false).file.empty());
    // An unknown family still gives some file, so text is never left without a font.
    EXPECT_FALSE(fonts.resolve("No Such Font Family", false).file.empty());

    // The number font has no Chinese; those characters come from the fallback, so they still draw.
    for (const char* font : {"Trebuchet MS", "STHeitiTC-Medium", "No Such Font Family"}) {
        auto f = std::make_shared<TextField>();
        f->setDefaultTextFormat(TextFormat(font, 24, 0x000000u));
        f->setText("汉字");
        EXPECT_GT(ink(*f->rasterize(1)).count, 40) << font;
        // Two characters at size 24 are about 48 wide; a width over 40 shows that both were laid
        // out.
        EXPECT_GT(f->textWidth(), 40) << font;
    }
}

TEST(TextField, BoldDrawsHeavierAndAlignmentMovesTheLine) {
    auto plain = inputField(300, 40), bold = inputField(300, 40);
    bold->setDefaultTextFormat(TextFormat("STHeitiTC-Medium", 20, 0u, true));
    plain->setText("粗体 Bold");
    bold->setText("粗体 Bold");
    // A threshold of 128 leaves out the faint edge pixels, so the comparison is about solid
    // strokes.
    EXPECT_GT(ink(*bold->rasterize(1), 128).count, ink(*plain->rasterize(1), 128).count);

    std::vector<double> centres;
    for (const auto& align : {TextFormat::LEFT, TextFormat::CENTER, TextFormat::RIGHT}) {
        auto f = inputField(300, 40);
        f->setDefaultTextFormat(TextFormat("Trebuchet MS", 20, 0u, false, align));
        f->setText("12");
        centres.push_back(ink(*f->rasterize(1)).centreX());
    }
    // In a field 300 wide the short line has its middle near the left edge, at about 150, or near
    // the right edge.
    EXPECT_LT(centres[0], 60);
    EXPECT_NEAR(centres[1], 150, 4);
    EXPECT_GT(centres[2], 240);
}

TEST(TextField, WordWrapBreaksAtBlanksAndBetweenChineseCharacters) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("STHeitiTC-Medium", 20));
    f->setWidth(4 + 20 * 5.5);  // room for five 20-pixel characters
    f->setHeight(200);
    f->setText("一二三四五六七八九十一二");
    EXPECT_EQ(f->numLines(), 1);
    f->setWordWrap(true);
    // Five characters fit in a line, so twelve break into 5, 5 and 2, without any blank to break
    // at.
    EXPECT_EQ(f->numLines(), 3);
    f->setText("aaaa bbbb cccc dddd");
    EXPECT_GE(f->numLines(), 2);
    EXPECT_LE(f->textWidth(), 20 * 5.5);
    f->setText("a\nb\r\nc\n");
    // The pair \r\n counts as one break, and the break at the end opens an empty fourth line after
    // a, b and c.
    EXPECT_EQ(f->numLines(), 4);
}

TEST(TextField, ScaledFieldsRasteriseAtTheirShownSize) {
    auto f = inputField(100, 30);
    f->setText("字");
    auto one = f->rasterize(1), two = f->rasterize(2);
    EXPECT_EQ(one->width(), 100);
    EXPECT_EQ(two->width(), 200);
    EXPECT_EQ(two->height(), 60);
    // Faint edge pixels are left out of both boxes, since they would distort the ratio; the
    // tolerance of 0.25 covers rounding to whole pixels.
    test::Ink i1 = ink(*one, 64), i2 = ink(*two, 64);
    EXPECT_NEAR(double(i2.maxY - i2.minY + 1) / (i1.maxY - i1.minY + 1), 2.0, 0.25);
    EXPECT_NEAR(double(i2.maxX - i2.minX + 1) / (i1.maxX - i1.minX + 1), 2.0, 0.25);
    // Repeating a call at the same scale returns the kept picture, and changing the text discards
    // it.
    EXPECT_EQ(f->rasterize(2), two);  // unchanged: the same picture
    f->setText("字字");
    EXPECT_NE(f->rasterize(2), two);
}

TEST(TextField, AFocusedLongLineScrollsToKeepTheCaretInView) {
    auto stage = std::make_shared<Stage>();
    auto f = inputField(60, 30);
    stage->addChild(f);
    stage->setFocus(f.get());
    // Sixteen digits at size 20 are far wider than the 60-pixel field, so the line has to scroll.
    stage->textInput("0123456789012345");
    auto bmp = f->rasterize(1);
    test::Ink i = ink(*bmp);
    EXPECT_GE(i.maxX, 54);  // caret near the right edge
    // Ink near the left edge as well shows that the line fills the field and was not merely pushed
    // to the right.
    EXPECT_LT(i.minX, 10);
    EXPECT_EQ(f->caretIndex(), 16u);
    // A press on the scrolled field places the caret among the characters shown there, not the hidden ones.
    stage->mouseDown(3, 10);
    // Without counting the scroll, a press at x = 3 would land at the very start of the text.
    EXPECT_GT(f->caretIndex(), 5u);
}

}  // namespace
}  // namespace vt::overlay
