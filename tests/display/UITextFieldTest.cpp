/*
 * Draws marked-up text with a small bitmap font and checks where its glyphs and icons go. Setting
 * the text lays it out and fills three containers: ordinary glyphs and blanks, figures, and icons.
 * The icon container is not a child of the field, so position and visibility have to be passed on
 * to it, and the owner must give it a parent. The font and common texture managers have to be
 * loaded before text is drawn, which SetUp does.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"

using namespace vt;

namespace {
class UITextFieldTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        struct Host : DisplayHost {
            std::string uiUrlBase() override { return "ui_assets/zh-CN"; }
            std::string clientLanguage() override { return language; }
            std::string language = "zh-CN";
        };
        host = std::make_shared<Host>();
        // Installed before the loads below, because the common folder's path is built from
        // uiUrlBase().
        DisplayHost::install(host);
        // A small font: a few glyphs named by character code, the blank among them.
        putAtlas("ui_assets/font", "font.png",
                 {{"65", 10, 20}, {"66", 12, 20}, {"49", 8, 20}, {"50", 8, 20}, {"32", 4, 20}, {"20013", 20, 20}});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", {{"cash_icon", 16, 16}, {"money_icon", 16, 16}});
        bool font = false, common = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { common = true; }));
        // Both folders load over shared frames; the bound turns a load that never ends into a
        // failed assertion.
        for (int i = 0; i < 10 && !(font && common); ++i) step();
        ASSERT_TRUE(font && common);
    }
    struct HostBase : DisplayHost {};
    std::shared_ptr<DisplayHost> host;
};
}  // namespace

TEST_F(UITextFieldTest, FontMapAndLatinWidths) {
    auto& f = UITextFieldTextureManager::instance();
    EXPECT_EQ(f.mapTxtAtlas().count("20013"), 1u);
    // Widths are keyed by character code, 65 being "A". A character without an entry is absent
    // rather than zero, so at() throws for it.
    EXPECT_EQ(f.enWeight().at(65), 10);
    EXPECT_EQ(f.enWeight().count(32), 0u);  // below 33
    EXPECT_EQ(f.enWeight().count(67), 0u);  // no glyph
    int later = 0;
    f.loadTextures(Fn<void()>([&] { ++later; }));
    // An already loaded font still answers a frame later, not inside the call.
    EXPECT_EQ(later, 0);
    step();
    EXPECT_EQ(later, 1);
}

TEST_F(UITextFieldTest, DrawsGlyphsAndIconsIntoTheirContainers) {
    auto t = UITextField::create();
    t->setText("中[cash]12");
    // 中 ordinary; six blanks; two figures.
    EXPECT_EQ(t->textSp()->numChildren(), 7);
    EXPECT_EQ(t->numberSp()->numChildren(), 2);
    // The [cash] tag is drawn from cash_icon in the common atlas, and the blanks in the text
    // container keep its room free.
    ASSERT_EQ(t->iconSp()->numChildren(), 1);
    // The pen is at 21 because the glyph is 20 wide with a spacing of 1; 21 + 3 = 24.
    EXPECT_DOUBLE_EQ(t->iconSp()->getChildAt(0)->x(), 24);  // pen 21 after 中, then 3
    EXPECT_EQ(t->iconSp()->parent(), nullptr);  // its owner places it
    EXPECT_FALSE(t->glyphImages()[0]->touchable());
    // The colour of text outside a colour tag.
    EXPECT_EQ(t->glyphImages()[0]->getVertexColor(0), 0xFFFFF3u);
    // text() returns the markup as it was set, not the drawn characters.
    EXPECT_EQ(t->text(), "中[cash]12");
}

TEST_F(UITextFieldTest, RefreshColorRepaintsEveryGlyphButNotIcons) {
    auto t = UITextField::create();
    t->setText("<green>A</green>B");
    EXPECT_EQ(t->glyphImages()[0]->getVertexColor(3), 0x36FF00u);
    // Overrides tag colours as well: "A" was green through its tag and turns red along with "B".
    t->refreshColor(ColorUtil::red());
    for (auto& g : t->glyphImages()) EXPECT_EQ(g->getVertexColor(0), 0xE10019u);
}

TEST_F(UITextFieldTest, AlignmentPlacesFieldAndIconsFromTheAnchor) {
    auto t = UITextField::create();
    t->setFontSize(24);
    t->setStarX(200);
    t->setAlign(UITextField::TEXT_ALIGN_RIGHT);
    t->setText("中中");  // 20 + 1 + 20 = 41 wide
    // The right edge sits on the anchor: 200 - 41 = 159. The icon container must get the same x or
    // the icons would drift from their text.
    EXPECT_DOUBLE_EQ(t->gpu::Sprite::x(), 159);
    EXPECT_DOUBLE_EQ(t->iconSp()->x(), 159);
    t->setAlign(UITextField::TEXT_ALIGN_CENTER);
    t->setText("中中");
    // Half of 41 is 20.5, which would put the field at 179.5; it lands on the whole pixel 180.
    EXPECT_DOUBLE_EQ(t->gpu::Sprite::x(), 180);
    t->setY(7);
    t->setVisible(false);
    EXPECT_DOUBLE_EQ(t->iconSp()->y(), 7);
    EXPECT_FALSE(t->iconSp()->visible());
}

// A motion that knows only the display object moves the icons along and leaves the font's scale alone.
TEST_F(UITextFieldTest, PlainDisplayObjectSettersKeepIconsAlongAndScaleFixed) {
    auto t = UITextField::create();
    // Through the base reference the calls reach the field only by virtual dispatch, as they do
    // for a motion that holds any display object.
    gpu::DisplayObject& o = *t;
    o.setX(30);
    o.setY(8);
    o.setVisible(false);
    o.setScaleX(3);
    o.setScaleY(3);
    EXPECT_DOUBLE_EQ(t->iconSp()->x(), 30);
    EXPECT_DOUBLE_EQ(t->iconSp()->y(), 8);
    EXPECT_FALSE(t->iconSp()->visible());
    // The scale of 3 is ignored, because the field's size comes from its font settings.
    EXPECT_DOUBLE_EQ(t->scaleX(), 1);
    EXPECT_DOUBLE_EQ(t->scaleY(), 1);
}

TEST_F(UITextFieldTest, NullTextEmptiesTheField) {
    auto t = UITextField::create();
    t->setText("AB[cash]");
    // No text is a state of its own: text() then holds no value, and the glyphs, figures and icons
    // of the former text are removed.
    t->setText(std::nullopt);
    EXPECT_FALSE(t->text().has_value());
    EXPECT_EQ(t->textSp()->numChildren(), 0);
    EXPECT_EQ(t->numberSp()->numChildren(), 0);
    EXPECT_EQ(t->iconSp()->numChildren(), 0);
}

TEST_F(UITextFieldTest, EnglishModePreWrapsAtWords) {
    static_cast<void>(host);
    struct En : DisplayHost {
        std::string clientLanguage() override { return "en"; }
        std::string uiUrlBase() override { return "ui_assets/zh-CN"; }
    };
    DisplayHost::install(std::make_shared<En>());
    auto t = UITextField::create();
    // Set before the text, because the wrap is worked out when the text is laid out.
    t->setMultilineW(30);
    t->setText("AB BA");  // each word 10 + 12 + 6 = 28; 56 >= 30 breaks
    // Five characters give four glyphs, since the blank at the break is not drawn. Index 2 is
    // therefore the "B" that opens the second line.
    ASSERT_EQ(t->glyphImages().size(), 4u);
    EXPECT_DOUBLE_EQ(t->glyphImages()[2]->x(), 0);
    EXPECT_GT(t->glyphImages()[2]->y(), t->glyphImages()[0]->y());
}

TEST_F(UITextFieldTest, BuildersPutFieldAndIconsOnTheirLayers) {
    auto w = std::make_shared<GpuLayerDisplayBase>();
    auto t = w->addText({.text = "中[cash]", .fontSize = 24, .x = 10, .y = 20});
    // Field and icons get different parents, so taking one off its layer does not take the other
    // along.
    EXPECT_EQ(t->parent(), w->textLayer().get());
    EXPECT_EQ(t->iconSp()->parent(), w->panelTopLayer().get());
    EXPECT_DOUBLE_EQ(t->iconSp()->y(), 20);
    EXPECT_EQ(t->fontSize(), 24);
    auto n = w->addNumber({.text = "12", .fontSize = 24, .color = ColorUtil::yellow(), .slanted = true});
    // A number field does not keep the size asked for: 24 becomes 22, with separate scales for
    // glyphs and figures.
    EXPECT_EQ(n->fontSize(), 22);
    EXPECT_NEAR(n->glyphScaleX(), 0.91, 1e-9);
    EXPECT_NEAR(n->numberScale(), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(n->skewX(), 0.15);
    // The slant applies to the field only; its icons stay upright.
    EXPECT_DOUBLE_EQ(n->iconSp()->skewX(), 0);
    EXPECT_EQ(n->glyphImages()[0]->getVertexColor(0), 0xFFFF66u);
}
