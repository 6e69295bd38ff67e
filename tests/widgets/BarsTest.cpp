// Digit numbers, amounts and bars: glyph placement, bar geometry and the fill rules.
#include <gtest/gtest.h>

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "widgets/WidgetFixture.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UIHp.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/counters/UIPropNum.h"

using namespace vt;

namespace {
// Loads one atlas of blank regions into a content panel. The expected positions and widths below
// follow from the region sizes given here, so changing a size changes the numbers in the tests.
class BarsTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        std::vector<test::Region> r = {{"Dummy", 2, 2}, {"white_grid9", 4, 4}, {"hp_bg", 1, 6}, {"hp_fill", 10, 4},
                                       {"bar", 50, 30}};
        // Punctuation goes by word: ":" is drawn from "colon", "(" from "left" and ")" from
        // "right". Every glyph is 20 wide, and characters outside this list have no picture.
        for (const char* g : {"1", "2", "4", "0", "colon", "left", "right"}) r.push_back({std::string("n_") + g, 20, 30});
        for (int i = 1; i <= 3; ++i) {
            r.push_back({"progress_grid9_0" + std::to_string(i), 10, 42});
            r.push_back({"fill_grid9_0" + std::to_string(i), 8, 31});
        }
        // This name is a region of its own and also the stem of the three slices above, which add
        // 1, 2 and 3 to it.
        r.push_back({"fill_grid9_0", 8, 32});
        putAtlas("ui/b", "b.png", r);
        TextureMapPtr map;
        loadFolder("ui/b", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
    }
    std::shared_ptr<GpuContentDisplayBase> content;
};
}  // namespace

TEST_F(BarsTest, DigitNumbersPlaceGlyphsByTheirTable) {
    auto n = UIAutoNumber::create(content.get());
    n->initRes("n_");
    n->dis = 0;
    n->setNumber(1024);
    ASSERT_EQ(n->row()->numChildren(), 4);
    // With dis at 0 the glyphs stand edge to edge: 0, 20, 40, 60.
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(n->row()->getChildAt(i)->x(), 20 * i);
    // dis is an overlap: the second glyph moves from 20 to 20 - 4 = 16, and a plain third one
    // would stand at 16 + 20 - 4 = 32.
    n->dis = 4;
    n->setStr("12:40");
    ASSERT_EQ(n->row()->numChildren(), 5);
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(1)->x(), 16);
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(2)->x(), 36 - 5);  // the colon one pixel closer
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(2)->y(), 10);
    n->setStr("1 2");
    // A blank has no picture but still takes a child of the row, so child indexes match the
    // characters here.
    ASSERT_EQ(n->row()->numChildren(), 3);
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(1)->width(), 8);  // the blank
    n->setStr("(1)");
    ASSERT_EQ(n->row()->numChildren(), 4);  // bracket, 2 px blank, digit, bracket
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(0)->y(), -1);
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(1)->width(), 2);
    EXPECT_DOUBLE_EQ(n->row()->getChildAt(3)->y(), -1);
    n->setStr("12x4");  // no glyph for "x": the row ends there
    EXPECT_EQ(n->row()->numChildren(), 2);
}

TEST_F(BarsTest, SegmentedBarHasItsDividersAndCapsTheFill) {
    auto l = UIPctLine::create(content.get(), 250, 10, 20);
    // Twenty segments need 21 dividers, as both ends have one; the step is 250 / 20 = 12.5, which
    // puts the last at 250.
    ASSERT_EQ(l->dividers().size(), 21u);
    EXPECT_DOUBLE_EQ(l->dividers()[1]->x(), 12.5);
    EXPECT_DOUBLE_EQ(l->dividers()[20]->x(), 250);
    // Anything above 1 fills the bar and no more: 250, not 350.
    l->setPct(1.4);
    EXPECT_DOUBLE_EQ(l->fill()->width(), 250);
    l->setPct(0.5);
    EXPECT_DOUBLE_EQ(l->fill()->width(), 125);
}

TEST_F(BarsTest, SlicedProgressFillAndItsShortForm) {
    auto p = ShareProgress::create(content.get(), "fill_grid9_0", 220, 20, true);
    // At 0.05 the fill is the short form, at 0.1 it is already the sliced one. From 1 on the
    // sliced width stays at 224, so 2 looks the same as 1.
    struct Case {
        double pct;
        bool slices;
        double width;
    } cases[] = {{0.05, false, 6}, {0.1, true, 22}, {1, true, 224}, {2, true, 224}};
    for (const auto& c : cases) {
        p->setPct(c.pct);
        // For a positive share exactly one of the two forms is visible; both at once would draw
        // the fill twice.
        EXPECT_EQ(p->grid3Fill()->visible(), c.slices) << c.pct;
        EXPECT_EQ(p->shortFill()->visible(), !c.slices) << c.pct;
        if (c.slices) {
            EXPECT_EQ(p->grid3Fill()->sizeW(), c.width) << c.pct;
        } else {
            EXPECT_DOUBLE_EQ(p->shortFillWidth(), c.width) << c.pct;
        }
        // The share reads back as it was set, 2 included; the cap applies to the drawing.
        EXPECT_DOUBLE_EQ(p->pct(), c.pct);
    }
    p->setPct(-1);  // L = 0: no negative width, nothing shown
    EXPECT_DOUBLE_EQ(p->pct(), -1);
    EXPECT_FALSE(p->shortFill()->visible());
    EXPECT_FALSE(p->grid3Fill()->visible());
    EXPECT_GE(p->shortFillWidth(), 0);

    auto img = ShareProgress::create(content.get(), "bar", 100);
    img->setPct(0.3);
    // The plain picture fill is proportional, 0.3 * 100 = 30, while the frame is 20 wider than the
    // bar's 100.
    EXPECT_DOUBLE_EQ(img->imageFillWidth(), 30);
    EXPECT_DOUBLE_EQ(img->frame()->sizeW(), 120);
}

TEST_F(BarsTest, LifeBarStretchesAOnePixelBackground) {
    auto hp = UIHp::create(UIUtil::getImage(content.get(), "hp_bg"), UIUtil::getImage(content.get(), "hp_fill"), 81);
    // The background picture is 1 wide and is stretched to 81 + 2, leaving a one-pixel border on
    // both sides of a full fill that starts at 1, 1.
    EXPECT_DOUBLE_EQ(hp->background()->width(), 83);
    EXPECT_DOUBLE_EQ(hp->fill()->x(), 1);
    EXPECT_DOUBLE_EQ(hp->fill()->y(), 1);
    EXPECT_DOUBLE_EQ(hp->fill()->width(), 0);
    hp->setPct(1.5);
    EXPECT_DOUBLE_EQ(hp->fill()->width(), 81);
    // Half of 81 stays 40.5: the width is not rounded to whole pixels.
    hp->setPct(0.5);
    EXPECT_DOUBLE_EQ(hp->fill()->width(), 40.5);
}

TEST_F(BarsTest, AmountOfAnArenaCountTakesItsIconFromTheItemFolder) {
    putAtlas("art_assets/item", "item.png", {{"mini_item_arenafight", 30, 30}});
    auto r = std::make_shared<RewardUiData>();
    r->type = 800;
    r->curAmount = 5;
    auto p = UIPropNum::create(r, false, false, true, 24, true, 130);
    // Creating the amount writes this id into the caller's record; the picture looked up is the id
    // with "mini_" in front.
    EXPECT_EQ(r->smallResID, "item_arenafight");
    EXPECT_EQ(p->numTxt()->text(), "5");
    EXPECT_EQ(p->numTxt()->color(), ColorUtil::red());
    // Text and colour are there right after create, but the icon is looked at only after some
    // frames have run.
    step(3);
    ASSERT_TRUE(p->icon());
    EXPECT_DOUBLE_EQ(p->icon()->x(), -5);
    EXPECT_DOUBLE_EQ(p->numTxt()->x() + p->numTxt()->width(), 130);  // right-aligned on starX
}

// An amount shows the record's own mini picture; a kind without an icon id (experience, energy) and a picture the
// item folder lacks leave it without an icon, whatever picture the reward cards fall back on.
TEST_F(BarsTest, AmountShowsItsOwnMiniPictureOrNone) {
    // The folder does hold pictures for experience, energy and the default, so an icon taken from
    // one of them by mistake would appear. Every picture has its own width, which tells which one
    // was drawn.
    putAtlas("art_assets/item", "item.png",
             {{"mini_item_exp", 32, 32}, {"mini_item_energy", 28, 28}, {"mini_item_i001", 26, 26}, {"mini_item_default", 24, 24}});
    struct Case {
        int32_t type;
        const char* smallResID;
        double iconWidth;  // 0: no icon
    } cases[] = {
        {1, "", 0},                // experience
        {300, "", 0},              // energy
        {601, "item_i001", 26},    // an item's own picture
        {601, "item_gone", 0},     // an item whose picture is missing
        {800, "", 0},              // the arena's count: its fixed id, which this folder lacks
        {2, "", 0},                // a kind the item folder does not serve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " id \"" << c.smallResID << "\"");
        auto r = std::make_shared<RewardUiData>();
        r->type = c.type;
        // "item_i001" finds mini_item_i001, 26 wide. "item_gone" finds nothing and must not end up
        // with mini_item_default, 24 wide.
        r->smallResID = c.smallResID;
        r->curAmount = 32;
        auto p = UIPropNum::create(r, false, true, true, 24);
        step(3);
        if (c.iconWidth == 0) {
            EXPECT_FALSE(p->icon());
            continue;
        }
        ASSERT_TRUE(p->icon());
        EXPECT_DOUBLE_EQ(p->icon()->width(), c.iconWidth);
        EXPECT_DOUBLE_EQ(p->numTxt()->x(), 33);
    }
}
