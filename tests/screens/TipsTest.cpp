/*
 * Checks the tip bubble beside a card, first as plain placement arithmetic and then on a real
 * panel. The fixture loads the font and creates the panel but leaves the panel's atlas to each
 * test, so a record can be given before there is anything to draw it with. Later records and
 * hiding then act on the text fields already built.
 */
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "display/DisplayFixture.h"
#include "display/text/UITextField.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "screens/tips/PanelTips.h"

using namespace vt;

TEST(TipsPlacement, SideAndVerticalClamp) {
    // With the card at x = 200 the left side would need 200 - 305 - 20 = -125, so the bubble goes
    // right, to 200 + 100 + 20 = 320. At 400 it fits on the left, at 75. Vertically it is kept
    // between 0 and 720 - 125 = 595. At the top it is pushed down by 42, and the arrow moves up
    // inside it by as much, from 59 to 17.
    struct Case {
        const char* what;
        double cardX, cardY;
        TipsContent::Placement want;
    } cases[] = {
        // bubble 305 x 125, arrow 30 high, card 100 wide, screen 720 high
        {"left edge: bubble right of the card", 200, 360, {320, 298, 59, true}},
        {"room on the left", 400, 360, {75, 298, 59, false}},
        {"top of the screen", 400, 20, {75, 0, 17, false}},
        {"bottom of the screen", 400, 700, {75, 595, 59 + 21, false}},
    };
    for (const auto& c : cases) {
        auto p = TipsContent::place(c.cardX, c.cardY, 100, 305, 125, 30, 720);
        EXPECT_DOUBLE_EQ(p.x, c.want.x) << c.what;
        EXPECT_DOUBLE_EQ(p.y, c.want.y) << c.what;
        EXPECT_DOUBLE_EQ(p.arrowY, c.want.arrowY) << c.what;
        EXPECT_EQ(p.rightOfCard, c.want.rightOfCard) << c.what;
    }
}

namespace {
class TipsTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        std::vector<test::Region> r = {{"blue_arrow_bg", 20, 30}};
        for (int i = 1; i <= 9; ++i) r.push_back({"blue_grid9_0" + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", r);
        // Glyph regions are named by character code, 65 for A and 32 for the space, so the tips
        // below are written with these two characters.
        putAtlas("ui_assets/font", "font.png", {{"65", 10, 20}, {"32", 5, 20}});
        bool done = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { done = true; }));
        for (int i = 0; i < 5 && !done; ++i) step();
        panel = std::make_shared<PanelTips>();
    }
    void TearDown() override {
        panel->dispose();
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    void load() {
        panel->loadTextuer();
        // Gives up silently after ten frames; a missing atlas shows only in the caller's own
        // checks.
        for (int i = 0; i < 10 && !panel->tipsContent()->mapPanelToAtlas(); ++i) step();
    }
    std::shared_ptr<PanelTips> panel;
};
}  // namespace

TEST_F(TipsTest, RecordGivenBeforeTheAtlasIsShownOnceItArrivesAndLongTipsGrowTheBubble) {
    auto r = std::make_shared<RewardUiData>();
    r->name = "AAA";
    r->tipsDes = "AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA";
    panel->showTips(r, 400, 360, 100);
    EXPECT_FALSE(panel->tipsContent()->nameText());
    load();
    auto& c = *panel->tipsContent();
    ASSERT_TRUE(c.nameText());
    EXPECT_EQ(c.nameText()->text().value_or(""), "AAA");
    // One line is as high as a glyph, 20, so anything above that means wrapping.
    EXPECT_GT(c.tipText()->height(), 20);  // wrapped onto several lines
    EXPECT_DOUBLE_EQ(c.bubbleHeight(), 125 + c.tipText()->height());
    // The gap to the card is 20, which puts the bubble at x = 75, as in the placement table.
    EXPECT_DOUBLE_EQ(c.bubble()->x(), 400 - 305 - 20);

    panel->refreshTips(std::make_shared<RewardUiData>());  // an empty record: the least height
    EXPECT_DOUBLE_EQ(c.bubbleHeight(), 125);
    panel->hide();
    EXPECT_EQ(c.nameText()->text().value_or(""), "");
}
