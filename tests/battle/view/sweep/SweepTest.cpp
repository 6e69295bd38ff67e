// The sweep screen: the rows of a sweep, the fight row's money, experience and cards, and the extra row.
#include <gtest/gtest.h>

#include "../ViewFixture.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "battle/view/sweep/PanelSweep.h"
#include "battle/view/sweep/SweepItem.h"
#include "display/text/UITextField.h"
#include "support/AtlasFiles.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;

namespace {
// Builds the panel but leaves it off the screen, so a test chooses whether data arrives before or
// after open.
class SweepTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // This base is shared by the whole program. It is set before the atlas is written and the
        // panel is made, because the panel looks for its common folder below it; TearDown puts the
        // default back for other tests.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        std::vector<test::AtlasRegion> r = {{"Dummy", 4, 4, 0}, {"white_grid9", 4, 4}, {"sweep_txt", 8, 8},
                                            {"money_icon", 8, 8}, {"sweep_finished_txt", 8, 8}};
        // The digits are larger than the other regions because the fight number is drawn from them
        // and its width is used in the centring check.
        for (char c = '0'; c <= '9'; ++c) r.push_back({std::string("number_") + c, 30, 30});
        for (int i = 1; i <= 3; ++i) r.push_back({"sweep_item_grid9_0" + std::to_string(i), 4, 4});
        for (int i = 1; i <= 9; ++i) r.push_back({"select_bg_grid9_0" + std::to_string(i), 4, 4});
        test::writeAtlasFolder(roots->install, "ui_assets/zh-CN/commonRes", "common.png", r);
        panel = std::make_shared<PanelSweep>();
        panel->setSize(1280, 720);
    }
    void TearDown() override {
        panel->dispose();
        UiConstant::UI_URL_BASE = "ui_assets/";
        ViewTest::TearDown();
    }
    void open() {
        screen->addChild(panel);
        // Steps until the atlas is mapped, for 30 frames at most. The assertion after the loop
        // ends only this helper, not the calling test, so the tests check the list again where
        // they need it.
        for (int i = 0; i < 30 && !panel->sweepContent()->mapPanelToAtlas(); ++i) step();
        ASSERT_TRUE(panel->sweepContent()->mapPanelToAtlas());
    }
    // In these tests type 100 is the reward a fight row adds up as money, and type 601 is one that
    // becomes a card.
    static std::shared_ptr<RewardUiData> reward(int32_t type, double amount, const std::string& id = "r") {
        auto r = std::make_shared<RewardUiData>();
        r->type = type;
        r->designAmount = amount;
        r->rewardDataID = id;
        return r;
    }
    // The reward may be null, which lets a test build a line that carries nothing. The target flag
    // asks for a frame around the card.
    static SweepRewardUiDataPtr line(const std::shared_ptr<RewardUiData>& r, bool target = false) {
        auto l = std::make_shared<SweepRewardUiData>();
        l->bonusData = r;
        l->isTarget = target;
        return l;
    }
    static std::shared_ptr<SweepUiData> fight(int32_t index, int64_t exp, std::vector<SweepRewardUiDataPtr> rewards = {}) {
        auto f = std::make_shared<SweepUiData>();
        f->index = index;
        f->playerExp = exp;
        f->bonusAry = std::move(rewards);
        return f;
    }
    // Builds a row directly and not through the list, so its parts can be inspected. The row gets
    // its content before its data. The items vector keeps the rows alive to the end of the test,
    // and as it is declared after the panel it is destroyed first.
    std::shared_ptr<SweepItem> row(const ListItemDataPtr& data) {
        auto item = std::make_shared<SweepItem>();
        item->setContent(panel->sweepContent().get());
        item->initData(data);
        items.push_back(item);
        return item;
    }
    // A missing field and a field without text both read as an empty string, so a comparison fails
    // with a message where a null pointer would crash the run.
    static std::string text(const std::shared_ptr<UITextField>& f) { return f && f->text() ? *f->text() : ""; }

    std::shared_ptr<PanelSweep> panel;
    std::vector<std::shared_ptr<SweepItem>> items;
};
}  // namespace

TEST_F(SweepTest, AFightRowShowsMoneyExperienceAndItsCards) {
    open();
    // Neither a null line nor a line without a reward may crash the row or count as a drop. Both
    // amounts still show, as +0.
    auto none = row(fight(0, 0, {nullptr, line(nullptr)}));
    EXPECT_EQ(text(none->moneyText()), "+0");
    EXPECT_EQ(text(none->expText()), "+0");
    ASSERT_TRUE(none->noBonusText());
    EXPECT_EQ(text(none->noBonusText()), StringTableManager::instance().getValue("UI_SWEEP_FIGHT_NO_BONUS_TXT"));

    // The money goes into the text and makes no card, so the row still says that nothing dropped.
    auto money = row(fight(1, 12, {line(reward(100, 50))}));
    EXPECT_EQ(text(money->moneyText()), "+50");
    EXPECT_EQ(text(money->expText()), "+12");
    EXPECT_TRUE(money->noBonusText()) << "money alone is no drop";

    struct Case {
        size_t cards;
        double scale, top, lastY;
    };
    // Up to four cards stand in one line at scale 0.9. Five to seven still fit one line, but at
    // 0.55 and with the layer lower, at 42. The eighth card starts a second line at y 100 within
    // the layer, and the layer moves up to 15 to make room.
    const Case cases[] = {{4, 0.9, 28, 0}, {5, 0.55, 42, 0}, {7, 0.55, 42, 0}, {8, 0.55, 15, 100}};
    for (const auto& c : cases) {
        std::vector<SweepRewardUiDataPtr> rewards;
        // Just the second card is marked as the target, so one frame is expected whatever the
        // number of cards.
        for (size_t i = 0; i < c.cards; ++i) rewards.push_back(line(reward(601, 1, "i" + std::to_string(i)), i == 1));
        auto r = row(fight(2, 0, rewards));
        ASSERT_EQ(r->cards().size(), c.cards);
        EXPECT_DOUBLE_EQ(r->rewardLayer()->scaleX(), c.scale) << c.cards;
        EXPECT_DOUBLE_EQ(r->rewardLayer()->y(), c.top) << c.cards;
        EXPECT_EQ(r->cards().back()->y(), c.lastY) << c.cards;
        EXPECT_EQ(r->targetFrames().size(), 1u) << "the farmed item is framed";
        EXPECT_FALSE(r->noBonusText());
    }
    // Fight 10 is centred on x 79 as two digits.
    auto ten = row(fight(10, 0));
    // The centre is the left edge plus half the width; the 1 px tolerance leaves room for
    // rounding.
    EXPECT_NEAR(ten->fightNumber()->x() + ten->fightNumber()->width() / 2, 79, 1);
}

TEST_F(SweepTest, TheExtraRowComesLastAndRowsWaitForTheFolder) {
    int backs = 0;
    panel->registerBackCallback([&] { ++backs; });
    // The array is shared with the panel, not copied, which is why the extra row shows up in the
    // caller's own array below.
    auto rows = std::make_shared<std::vector<ListItemDataPtr>>();
    for (int i = 1; i <= 10; ++i) rows->push_back(fight(i, 5));
    panel->showSweepBonusList(rows, std::vector<std::shared_ptr<RewardUiData>>{reward(100, 9), reward(601, 2)});
    EXPECT_EQ(rows->size(), 11u) << "the caller's array takes the extra row";
    EXPECT_TRUE(std::dynamic_pointer_cast<SweepOtherBounsUiData>(rows->back()));
    // The rows are already stored, but there is no list before the folder has loaded and the
    // content is built.
    EXPECT_FALSE(panel->sweepContent()->list());
    open();
    ASSERT_TRUE(panel->sweepContent()->list());
    EXPECT_EQ(panel->sweepContent()->list()->totalItemLength(), 11);
    auto extra = row(rows->back());
    // The same type 100 that a fight row turns into text is drawn as a card here, so the two
    // rewards give two cards.
    EXPECT_EQ(extra->cards().size(), 2u) << "money too is a card in the extra row";
    // Each call appends an extra row of its own: the array already holds one from the first call,
    // so it grows from 11 to 12.
    panel->showSweepBonusList(rows, std::vector<std::shared_ptr<RewardUiData>>{reward(601, 1)});
    EXPECT_EQ(rows->size(), 12u);
    panel->sweepContent()->onBack();
    EXPECT_EQ(backs, 1);
}

// The campaign knows the screen only as the model's IPanelSweep: its records must reach the list as they are.
TEST_F(SweepTest, TheCampaignsRecordsReachTheListThroughItsInterface) {
    // The panel is held as a plain display object and then cast across to the interface. That
    // works only while PanelSweep derives from both, and nothing but this runtime cast would
    // notice if it stopped doing so.
    std::shared_ptr<GpuDisplayBase> shown = panel;
    auto* asCampaignSees = dynamic_cast<IPanelSweep*>(shown.get());
    ASSERT_TRUE(asCampaignSees) << "the campaign would find no sweep screen";
    int backs = 0;
    asCampaignSees->registerBackCallback([&] { ++backs; });
    // This form takes the fight records by value, so the rows array checked below is the panel's
    // own: two fights and the extra row make three.
    asCampaignSees->showSweepBonusList({fight(1, 7, {line(reward(601, 3, "farmed"), true)}), fight(2, 7)},
                                       std::vector<std::shared_ptr<RewardUiData>>{reward(601, 1)});
    open();
    ASSERT_TRUE(panel->sweepContent()->list());
    const auto& rows = *panel->sweepContent()->rows();
    ASSERT_EQ(rows.size(), 3u);
    // The first row must still carry what went in: one reward of type 601 marked as target gives
    // one card with one frame, and the 7 experience shows as +7.
    auto first = row(rows.front());
    ASSERT_EQ(first->cards().size(), 1u);
    EXPECT_EQ(first->targetFrames().size(), 1u);
    EXPECT_EQ(text(first->expText()), "+7");
    EXPECT_TRUE(std::dynamic_pointer_cast<SweepOtherBounsUiData>(rows.back()));
    panel->sweepContent()->onBack();
    EXPECT_EQ(backs, 1);
}
