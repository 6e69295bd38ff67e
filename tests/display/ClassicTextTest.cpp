/*
 * Exercises the text fields of the classic layer, from typed input to the outlined group that can
 * replace a field. The tests run on DisplayFixture, whose hand-stepped frames let the font load
 * finish. Typing goes through userInsert; text() then reads back the filtered string, while the
 * base class's text() gives what is on display, and the two may differ until focus leaves.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/classic/TextUtil.h"
#include "display/classic/UI2DTextField.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/Sprite.h"

using namespace vt;

namespace {
class ClassicTextTest : public test::DisplayFixture {
protected:
    // The region names are decimal character codes: 65 is A, 66 is B and 20013 is 中, so x and the
    // emoji have no glyph. The load ends on a later frame, hence the stepping, with five frames as
    // the limit.
    void loadFont() {
        putAtlas("ui_assets/font", "font.png", {{"65", 10, 20}, {"66", 10, 20}, {"20013", 20, 20}});
        bool done = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { done = true; }));
        for (int i = 0; i < 5 && !done; ++i) step();
        ASSERT_TRUE(done);
    }
};
}  // namespace

TEST_F(ClassicTextTest, TypedCharactersWithoutGlyphAreDroppedFromTheReadText) {
    loadFont();
    auto f = UIUtil::getTextField2D(200, 30);
    int changes = 0;
    f->registerChangeTxtCallback(Fn<void(overlay::Event&)>([&] { ++changes; }));
    f->userInsert("A");
    EXPECT_EQ(f->text(), "A");
    f->userInsert("x中😀B");
    EXPECT_EQ(changes, 2);  // after every edit, also when nothing was dropped
    EXPECT_EQ(f->text(), "A中B");
    EXPECT_EQ(f->overlay::TextField::text(), "Ax中😀B");  // still shown until focus leaves
    // Losing focus is the moment the filtered text replaces the displayed one.
    overlay::Event out(overlay::Event::FOCUS_OUT);
    f->dispatchEvent(out);
    EXPECT_EQ(f->overlay::TextField::text(), "A中B");
    // Set by the program: kept as it is in both until the next edit.
    f->setText("xyz");
    EXPECT_EQ(f->text(), "xyz");
}

TEST_F(ClassicTextTest, BeforeTheFontLoadsEveryTypedCharacterIsDropped) {
    auto f = UIUtil::getTextField2D(200, 30);
    f->userInsert("AB");
    EXPECT_EQ(f->text(), "");
}

TEST_F(ClassicTextTest, InputFieldDefaultsAndFormats) {
    auto f = UIUtil::getTextField2D(120, 40);
    EXPECT_TRUE(f->isInput());
    EXPECT_FALSE(f->displayAsPassword());
    EXPECT_EQ(f->defaultTextFormat().size, 24);
    EXPECT_EQ(f->defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(f->defaultTextFormat().align, "left");
    EXPECT_DOUBLE_EQ(f->boxWidth(), 120);
    TextUtil::setTextFormat(*f, TextUtil::FONT_CLASS_NUMBER);
    EXPECT_EQ(f->defaultTextFormat().font, "Trebuchet MS");
    EXPECT_EQ(f->defaultTextFormat().bold, true);
    EXPECT_EQ(f->defaultTextFormat().size, 24);  // -1 leaves the size
    TextUtil::setTextFormat(*f, "other", 30);
    // An unknown font class keeps the font set by the call before; the size is still applied.
    EXPECT_EQ(f->defaultTextFormat().font, "Trebuchet MS");
    EXPECT_EQ(f->defaultTextFormat().size, 30);
}

TEST_F(ClassicTextTest, OutlinedTextReplacesTheField) {
    auto parent = std::make_shared<overlay::Sprite>();
    auto f = std::make_shared<overlay::TextField>();
    overlay::TextFormat fmt;
    fmt.color = 0x33CC99;
    f->setDefaultTextFormat(fmt);
    f->setText("old");
    f->setX(10);
    f->setY(20);
    parent->addChild(f);
    // The group takes the field's place in the parent. Its last child, on top, carries the field's
    // own colour, and the one below it is a black copy shifted by 2 on both axes: 10 + 2 and 20 +
    // 2.
    auto group = std::dynamic_pointer_cast<overlay::Sprite>(TextUtil::setText(*f, "hi", TextUtil::FONT_CLASS_CHINESE));
    ASSERT_TRUE(group);
    EXPECT_EQ(f->parent(), nullptr);
    EXPECT_EQ(group->parent(), parent.get());
    ASSERT_EQ(group->numChildren(), 6);
    auto last = std::dynamic_pointer_cast<overlay::TextField>(group->getChildAt(5));
    EXPECT_EQ(last->getTextFormat().color, 0x33CC99u);
    EXPECT_EQ(last->getTextFormat().font, "STHeitiTC-Medium");
    auto shadow = std::dynamic_pointer_cast<overlay::TextField>(group->getChildAt(4));
    EXPECT_EQ(shadow->getTextFormat().color, 0u);
    EXPECT_DOUBLE_EQ(shadow->x(), 12);
    EXPECT_DOUBLE_EQ(shadow->y(), 22);
    EXPECT_TRUE(group->cacheAsBitmap());
    auto orphan = std::make_shared<overlay::TextField>();
    // Without a parent there is nowhere to put a group, so null comes back.
    EXPECT_EQ(TextUtil::setText(*orphan, "x"), nullptr);
}

TEST_F(ClassicTextTest, BuilderPutsTheFieldOnTheClassicLayer) {
    struct Host : DisplayHost {
        // Hands out a raw pointer; the host keeps the layer alive.
        overlay::DisplayObjectContainer* layer2d() override { return layer.get(); }
        std::shared_ptr<overlay::Sprite> layer = std::make_shared<overlay::Sprite>();
    };
    auto host = std::make_shared<Host>();
    DisplayHost::install(host);
    auto w = std::make_shared<GpuLayerDisplayBase>();
    auto f = w->addTextField2D({.width = 100, .height = 30, .size = 20, .color = 0xFF0000, .password = true});
    EXPECT_EQ(f->parent(), host->layer.get());
    EXPECT_TRUE(f->displayAsPassword());
    EXPECT_EQ(f->defaultTextFormat().size, 20);
}
