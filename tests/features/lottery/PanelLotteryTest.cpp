// The draw screen on the sample art: settings before the art is in, the merchants' buttons by their rules,
// the guarantee texts, and the result overlay's cards coming in on the frames of its show, with its buttons
// taking taps only after the show, and its dimmer in pixels.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/lottery/ui/LotteryMerchant.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "features/lottery/ui/PanelLottery.h"
#include "screens/top/PanelTop.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/SampleScreens.h"
#include "widgets/buttons/UISimpleButton.h"

using namespace vt;
using namespace vt::test;

namespace {

std::vector<RewardUiDataPtr> rewards(size_t n) {
    std::vector<RewardUiDataPtr> out;
    for (size_t i = 0; i < n; ++i) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 100;
        r->name = "金币";
        r->designAmount = 100;
        out.push_back(r);
    }
    return out;
}

class PanelLotteryTest : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        engine = headlessEngine(1280, 720);
        engine->stage().setColor(0x000000);
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::make_shared<PanelLottery>();
    }
    void TearDown() override {
        if (panel) panel->dispose();
        panel.reset();
        engine.reset();
        UIMain::resetForTests();
        SampleScreens::TearDown();
    }
    LotteryContent& content() { return *panel->lotteryContent(); }
    void build() {
        panel->setSize(1280, 720);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &log);
        engine->stage().addChild(panel);
        panel->loadTextuer();
        for (int i = 0; i < 30 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    void play(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    image::Bitmap frame() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    static std::string text(const char* k) { return StringTableManager::instance().getValue(k); }
    std::unique_ptr<gpu::Engine> engine;
    std::shared_ptr<PanelLottery> panel;
};

}  // namespace

TEST_F(PanelLotteryTest, SettingsBeforeTheArtAppearWithTheirButtonStates) {
    // No top bar: the player's money and cash read 0, so only free draws are open.
    panel->oneLotteryMoney(150);
    panel->tenLotteryMoney(900);
    panel->oneLotteryMoneyLastFreeTime(5);
    panel->setOneLotteryFreeTime(3);
    panel->oneLotteryCash(280);
    panel->setOneCashLotteryFreeCD("01:00:00");
    panel->cashTipTimes(1);
    ASSERT_NO_FATAL_FAILURE(build());
    auto& money = *content().money();
    auto& cash = *content().cash();
    EXPECT_EQ(money.stateText(), text("UI_LOTTERY_FREE_TXT") + "(3/5)");
    EXPECT_TRUE(money.oneEnabled()) << "free, whatever the money";
    EXPECT_FALSE(money.tenEnabled());
    EXPECT_FALSE(cash.freeShown());
    EXPECT_FALSE(cash.oneEnabled()) << "a count-down: the cash draw needs cash";
    EXPECT_EQ(cash.guaranteeText(), text("UI_LOTTERY_TEN_TIPS02"));
    panel->cashTipTimes(10);
    EXPECT_EQ(cash.guaranteeText(), StringTableManager::replaceString2(text("UI_LOTTERY_TEN_TIPS"), "$time", "10"));
    panel->setOneLotteryFreeTime(0);
    EXPECT_EQ(money.stateText(), text("UI_LOTTERY_NO_FREE_TIME"));
    EXPECT_FALSE(money.oneEnabled());
    panel->setOneCashLotteryFreeCD("");
    EXPECT_TRUE(cash.oneEnabled()) << "free again";
}

// The title stands on its band in the top-left corner; the top bar's money and cash bars stand side by side to
// its right, wherever another screen left them.
TEST_F(PanelLotteryTest, TheMoneyAndCashBarsStandRightOfTheTitleWithoutOverlapping) {
    auto top = std::make_shared<PanelTop>();
    panel->addTop(top.get(), true);
    top->topContent()->setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    top->topContent()->build();
    ASSERT_NO_FATAL_FAILURE(build());
    top->setType(PanelTop::TYPE_HOME);  // as the home screen leaves them
    content().show();
    const auto money = top->moneySp(), cash = top->cashSp();
    ASSERT_TRUE(money && cash);
    EXPECT_TRUE(money->visible() && cash->visible());
    constexpr double titleBandRight = 420;
    EXPECT_GE(money->x(), titleBandRight) << "the money bar covers the title";
    EXPECT_GE(cash->x(), money->x() + money->width()) << "the bars overlap";
    EXPECT_EQ(money->y(), cash->y());
    EXPECT_LE(cash->x() + cash->width(), 1280 - 150) << "the cash bar runs into the buttons";
    panel->removeFromParent();
}

TEST_F(PanelLotteryTest, AnEnabledButtonRaisesItsEventAndADisabledOneNothing) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->tenLotteryCash(2520);
    content().cash()->click(true);
    EXPECT_TRUE(log.events.empty()) << "ten cash draws the player cannot pay";
    panel->setOneCashLotteryFreeCD("");
    content().cash()->click(false);
    EXPECT_EQ(log.ids(), std::vector<std::string>{IPanelLottery::EVENT_PANEL_LOTTERY_ONE_CASH_CLICK});
}

TEST_F(PanelLotteryTest, TenResultsComeInOneEveryTwoFramesAndTheButtonsWaitForTheEnd) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->showLotteryResultes(rewards(12), IPanelLottery::LOTTERY_CASH, "");
    auto& overlay = *content().results();
    play(LotteryResultsContent::FIRST_CARD_FRAME - 1);
    EXPECT_TRUE(overlay.cards().empty());
    play(1);
    EXPECT_EQ(overlay.cards().size(), 1u) << "frame 63";
    play(2 * 9);
    ASSERT_EQ(overlay.cards().size(), 10u) << "frame 81; results after the tenth are not shown";
    EXPECT_EQ(overlay.cards()[5]->y() - overlay.cards()[0]->y(), 220);
    EXPECT_EQ(overlay.cards()[4]->x() - overlay.cards()[0]->x(), 4 * 220);
    ASSERT_TRUE(overlay.repeatButton());
    overlay.repeat();
    EXPECT_TRUE(log.events.empty()) << "no tap before the show has ended";
    EXPECT_FALSE(content().touchable());
    play(LotteryResultsContent::TEN_END);
    EXPECT_FALSE(overlay.playing());
    EXPECT_TRUE(content().touchable());
    overlay.repeat();
    EXPECT_EQ(log.ids(), std::vector<std::string>{IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK});
    bool closed = false;
    panel->lotteryContent()->guideLotteryResultesHideCb = [&] { closed = true; };
    overlay.confirm();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(overlay.cards().empty());
}

TEST_F(PanelLotteryTest, OneResultIsPlacedAtFrame56OverTheDimmedScreen) {
    ASSERT_NO_FATAL_FAILURE(build());
    const Rgb before = at(frame(), 230, 567);
    panel->showLotteryResultes(rewards(1), IPanelLottery::LOTTERY_MONEY, "");
    auto& overlay = *content().results();
    play(55);
    EXPECT_TRUE(overlay.cards().empty());
    play(1);
    EXPECT_EQ(overlay.cards().size(), 1u);
    EXPECT_FALSE(overlay.repeatButton()) << "a single result has none";
    const Rgb after = at(frame(), 230, 567);
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 30) << "the dimmer";
}
