// The fight statistics screen inside the result panel: bars relative to the largest value, the panel's size,
// and the way back to the result view.
#include <gtest/gtest.h>

#include "../result/ResultFixture.h"
#include "battle/view/info/FightInfoContent.h"
#include "battle/view/result/FightResultLoseMultiLayerMc.h"

using namespace vt;

namespace {
// Checks the statistics rows and the screen that holds them, using small pictures written over the
// result panel's texture folder. The bar test builds single rows against the opened content, while
// the panel test goes through showFightInfo and back with onTopBack. Both prepare the lose clips
// before open().
class FightInfoTest : public test::ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        std::vector<test::AtlasRegion> r = {{"Dummy", 4, 4, 0}};
        // The arrow and bevel pictures come in three numbered pieces each, and the grid below in
        // nine.
        for (const char* p : {"black_arrow_grid9_0", "pure_black_bevel_grid9_0", "white_bevel_pure_grid9_0"})
            for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 4, 4});
        for (int i = 1; i <= 9; ++i) r.push_back({"white_grid9_0" + std::to_string(i), 4, 4});
        for (const char* n : {"black_grid9", "bonus_activity_txt_bg", "fight_info_title"}) r.push_back({n, 8, 8});
        test::writeAtlasFolder(roots->install, FightResultContent::TEXTURE_PATH, "info.png", r);
    }
    // Each current value is followed by the largest value it is measured against, damage first and
    // then healing.
    static FightInfoUiDataPtr row(int64_t damage, int64_t maxDamage, int64_t healed, int64_t maxHealed) {
        auto d = std::make_shared<FightInfoUiData>();
        d->curDamage = damage;
        d->maxDamage = maxDamage;
        d->curHealed = healed;
        d->maxHealed = maxHealed;
        return d;
    }
};
}  // namespace

TEST_F(FightInfoTest, ABarIsItsShareOfTheLargestWithAStubAndAShortForm) {
    struct Case {
        int64_t value, largest;
        int32_t width;
        size_t pieces;  // 1: the opening piece (or the whole bar), 2: opening and middle pieces
    };
    // A full bar is 185 px and fractions are cut: 20 of 500 is 7.4, so 7, and 35 of 500 is 12.95,
    // so 12. A value above the largest is held at 185, and a positive value with a largest of 0
    // also fills the bar. Widths 7 and 11 need two pieces, while from 12 on one whole bar is
    // enough.
    const Case cases[] = {{0, 500, 0, 1}, {0, 0, 0, 1}, {500, 500, 185, 1}, {20, 500, 7, 2}, {30, 500, 11, 2},
                          {35, 500, 12, 1}, {40, 0, 185, 1}, {900, 500, 185, 1}};
    loseClips();
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(FightInfoItem::barWidth(c.value, c.largest), c.width) << c.value << " of " << c.largest;
        auto item = std::make_shared<FightInfoItem>(&content());
        item->build();
        item->initData(row(c.value, c.largest, 0, 0));
        ASSERT_EQ(item->damageBar().size(), c.pieces) << c.value;
        if (c.width < 12) {
            EXPECT_EQ(item->damageBar()[0]->width(), 5) << "the 5 px opening piece";
        }
        if (c.pieces == 2) {
            // The middle piece fills what the opening piece leaves, for example 7 - 5 = 2 px.
            EXPECT_EQ(item->damageBar()[1]->width(), c.width - 5);
        }
        EXPECT_EQ(item->healBar().size(), 1u) << "no healing: the opening piece alone";
        item->dispose();
    }
}

TEST_F(FightInfoTest, ThePanelGrowsByARowAndTheWayBackShowsTheSameViewUnplayed) {
    loseClips();
    int backs = 0;
    panel->registerBackCallback([&] { ++backs; });
    panel->showWinOrLose(false);
    open();
    step(10);
    panel->showFightInfo(std::vector<FightInfoUiDataPtr>{row(10, 20, 0, 0), row(20, 20, 5, 5), nullptr});
    ASSERT_TRUE(content().fightInfo());
    // The height fits 70 + 80 per entry, with the absent one counted: 70 + 3 * 80 = 310, and 150
    // for the single entry at the end.
    EXPECT_EQ(content().fightInfo()->panelHeight(), 310);
    EXPECT_EQ(content().fightInfo()->rows().size(), 2u) << "an absent entry leaves its slot empty";
    // Centred on the 720 px screen and moved down by 35: 35 + 205 = 240.
    EXPECT_EQ(content().fightInfo()->holder()->y(), 35 + (720 - 310) / 2);
    EXPECT_TRUE(content().fightInfoShown());
    auto clip = content().loseView()->clip();
    // The first way back just closes the statistics; the back callback is called by the second
    // one, from the result view.
    content().onTopBack();
    EXPECT_FALSE(content().fightInfoShown());
    EXPECT_EQ(content().shownView(), static_cast<GpuLayerDisplayBase*>(content().loseView().get()));
    EXPECT_EQ(content().loseView()->clip(), clip);
    EXPECT_TRUE(clip->blockAddRemove) << "re-added without replaying its opening";
    EXPECT_EQ(backs, 0);
    content().onTopBack();
    EXPECT_EQ(backs, 1);
    panel->showFightInfo(std::vector<FightInfoUiDataPtr>{row(1, 1, 1, 1)});
    EXPECT_EQ(content().fightInfo()->panelHeight(), 150);
}
