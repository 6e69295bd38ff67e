// The title plate: its image on the bottom layer, the caption in the yellow set, centred on x 125 and lowered
// for smaller fonts.
#include <gtest/gtest.h>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "widgets/WidgetFixture.h"
#include "widgets/labels/UITitle.h"

using namespace vt;

namespace {

// Builds titles against a two-region atlas and a sheet of equal glyphs, then checks where the
// plate and the caption land. Both atlases are put in place before the loads that read them, and
// the font load is stepped until its callback fires. The panel gets its texture map before a title
// is built on it. Tests hand it over as a raw pointer, which owns nothing, so the fixture holds it
// until tear-down.
class UITitleTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        putAtlas("ui/t", "t.png", {{"Dummy", 2, 2}, {"title_bg", 250, 46}});
        std::vector<test::Region> glyphs;
        // Regions are named by decimal character code: 48 to 90 takes in the digits and the
        // capitals, so captions in these tests keep to those.
        for (int ch = 48; ch <= 90; ++ch) glyphs.push_back({std::to_string(ch), 10, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
        TextureMapPtr map;
        loadFolder("ui/t", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
        stage->addChild(content);
    }
    void TearDown() override {
        content.reset();
        WidgetFixture::TearDown();
    }
    std::shared_ptr<GpuContentDisplayBase> content;
};

}  // namespace

TEST_F(UITitleTest, ThePlateLiesOnTheBottomLayerAndTheCaptionStartsEmpty) {
    auto title = std::make_shared<UITitle>(content.get());
    const auto& bottom = title->panelBottomLayer()->children();
    ASSERT_EQ(bottom.size(), 1u);
    auto plate = std::dynamic_pointer_cast<gpu::Image>(bottom[0]);
    ASSERT_TRUE(plate);
    EXPECT_DOUBLE_EQ(plate->width(), 250);
    EXPECT_DOUBLE_EQ(plate->x(), 0);
    EXPECT_DOUBLE_EQ(plate->y(), 0);
    ASSERT_TRUE(title->caption());
    EXPECT_EQ(title->caption()->text().value_or("?"), "");
    EXPECT_EQ(title->caption()->parent(), title->textLayer().get());
    EXPECT_EQ(title->caption()->color(), ColorUtil::yellow());
}

TEST_F(UITitleTest, TheCaptionIsLoweredByHalfTheFontShortfallCutTowardZero) {
    // The expected y is 23 + (28 - size) / 2 in whole numbers: 20 gives 23 + 4 = 27, and 31 gives
    // 23 - 1 = 22. Sizes 27 and 29 both stay at 23; rounding down would put 29 at 22.
    struct Case {
        int32_t fontSize;
        double y;
    } cases[] = {{28, 23}, {24, 25}, {27, 23}, {20, 27}, {29, 23}, {31, 22}, {32, 21}};
    for (const auto& c : cases) {
        UITitle title(content.get(), c.fontSize);
        EXPECT_DOUBLE_EQ(title.caption()->y(), c.y) << c.fontSize;
    }
}

TEST_F(UITitleTest, EachTitleIsCentredOnTheSameLine) {
    UITitle title(content.get(), 24);
    // One title takes all three texts, the shortest last, so a width kept from the longer text
    // would show as an off-centre caption.
    for (const char* text : {"AB", "ABCDEFGH", "A"}) {
        title.setTitle(text);
        EXPECT_EQ(title.caption()->text(), text);
        EXPECT_GT(title.caption()->width(), 0) << text;
        EXPECT_NEAR(title.caption()->x() + title.caption()->width() / 2, 125, 1) << text;
    }
}
