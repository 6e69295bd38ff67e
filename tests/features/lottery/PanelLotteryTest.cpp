// The draw screen on the sample art: settings before the art is in, the merchants' buttons by their rules,
// the guarantee texts, and the result overlay's cards coming in on the frames of its show, with its buttons
// taking taps only after the show, and its dimmer in pixels.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/lottery/ui/LotteryBagResultsContent.h"
#include "features/lottery/ui/LotteryCash.h"
#include "features/lottery/ui/LotteryDrawButton.h"
#include "features/lottery/ui/LotteryItemMultiLayerMc.h"
#include "features/lottery/ui/LotteryMoney.h"
#include "features/lottery/ui/LotteryOneMultiLayerMc.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "features/lottery/ui/LotteryResultsItem.h"
#include "features/lottery/ui/PanelLottery.h"
#include "platform/gpu/ConcreteTexture.h"
#include "screens/top/PanelTop.h"
#include "support/Pixels.h"
#include "support/SamplePanel.h"
#include "widgets/buttons/UISimpleButton.h"

using namespace vt;
using namespace vt::test;

namespace {

// Makes n separate rewards with the same content, as the tests look at how many cards there are
// and where they stand. With n = 0 the list is empty, which is a case of its own below.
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

using PanelLotteryTest = SamplePanel<PanelLottery, &PanelLottery::lotteryContent>;

}  // namespace

// The setters run before build(), so the panel has to keep their values and apply them once the
// buttons exist. Calls after build() must change the same texts and states directly.
TEST_F(PanelLotteryTest, SettingsBeforeTheArtAppearWithTheirButtonStates) {
    // No top bar: the player's money and cash read 0, so only free draws are open.
    panel->oneLotteryMoney(150);
    panel->tenLotteryMoney(900);
    panel->oneLotteryMoneyLastFreeTime(5);
    panel->setOneLotteryFreeTime(3);
    panel->oneLotteryCash(280);
    // A text that is not empty means the free cash draw is still cooling down, so the button falls
    // back on the player's cash, which is 0 here.
    panel->setOneCashLotteryFreeCD("01:00:00");
    panel->cashTipTimes(1);
    ASSERT_NO_FATAL_FAILURE(build());
    auto& money = *content().money();
    auto& cash = *content().cash();
    // The first number is the free draws left, the second the day's allowance; they come from two
    // separate setters.
    EXPECT_EQ(money.stateText(), text("UI_LOTTERY_FREE_TXT") + "(3/5)");
    EXPECT_TRUE(money.oneEnabled()) << "free, whatever the money";
    EXPECT_FALSE(money.tenEnabled());
    EXPECT_FALSE(cash.freeShown());
    EXPECT_FALSE(cash.oneEnabled()) << "a count-down: the cash draw needs cash";
    // A count of 1 has a text of its own without a number; other counts, such as the 10 below, are
    // filled in for "$time".
    EXPECT_EQ(cash.guaranteeText(), text("UI_LOTTERY_TEN_TIPS02"));
    panel->cashTipTimes(10);
    EXPECT_EQ(cash.guaranteeText(), StringTableManager::replaceString2(text("UI_LOTTERY_TEN_TIPS"), "$time", "10"));
    // With no free draw left the price of 150 decides, and 0 money closes the button.
    panel->setOneLotteryFreeTime(0);
    EXPECT_EQ(money.stateText(), text("UI_LOTTERY_NO_FREE_TIME"));
    EXPECT_FALSE(money.oneEnabled());
    panel->setOneCashLotteryFreeCD("");
    EXPECT_TRUE(cash.oneEnabled()) << "free again";
}

// The title stands on its band in the top-left corner; the top bar's money and cash bars stand side by side to
// its right, wherever another screen left them.
TEST_F(PanelLotteryTest, TheMoneyAndCashBarsStandRightOfTheTitleWithoutOverlapping) {
    // The panel gets a raw pointer to the top bar, so this local must outlive its use. That is why
    // the panel is taken off the stage at the end of the test, before `top` goes.
    auto top = std::make_shared<PanelTop>();
    panel->addTop(top.get(), true);
    top->topContent()->setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    top->topContent()->build();
    ASSERT_NO_FATAL_FAILURE(build());
    // The home screen's layout comes first on purpose: show() then has to move the bars itself and
    // cannot rely on where they happen to stand.
    top->setType(PanelTop::TYPE_HOME);  // as the home screen leaves them
    content().show();
    const auto money = top->moneySp(), cash = top->cashSp();
    ASSERT_TRUE(money && cash);
    EXPECT_TRUE(money->visible() && cash->visible());
    constexpr double titleBandRight = 420;
    EXPECT_GE(money->x(), titleBandRight) << "the money bar covers the title";
    // The cash bar has to start at or after the money bar's right edge; touching is allowed.
    EXPECT_GE(cash->x(), money->x() + money->width()) << "the bars overlap";
    EXPECT_EQ(money->y(), cash->y());
    // Keeps the right edge at 1130 or less on the 1280 wide stage.
    EXPECT_LE(cash->x() + cash->width(), 1280 - 150) << "the cash bar runs into the buttons";
    panel->removeFromParent();
}

TEST_F(PanelLotteryTest, AnEnabledButtonRaisesItsEventAndADisabledOneNothing) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->tenLotteryCash(2520);
    // True asks for the ten draw, false for the single one. Without a top bar the cash reads 0, so
    // the ten draw at 2520 is closed and its click must leave the log empty.
    content().cash()->click(true);
    EXPECT_TRUE(log.events.empty()) << "ten cash draws the player cannot pay";
    panel->setOneCashLotteryFreeCD("");
    content().cash()->click(false);
    // The log is compared as a whole, so it also shows that the refused click did not raise its
    // event late.
    EXPECT_EQ(log.ids(), std::vector<std::string>{IPanelLottery::EVENT_PANEL_LOTTERY_ONE_CASH_CLICK});
}

TEST_F(PanelLotteryTest, EachMerchantDrawsOnItsOwnSkinsAndGreysThePlainCaptionWhenClosed) {
    panel->oneLotteryMoney(150);
    panel->tenLotteryMoney(900);
    panel->setOneLotteryFreeTime(1);
    panel->oneLotteryMoneyLastFreeTime(5);
    panel->tenLotteryCash(2520);
    ASSERT_NO_FATAL_FAILURE(build());
    // The table is filled after build() because it holds raw pointers to the built buttons. An
    // open button shows its merchant's own caption, while a closed one shows the plain caption,
    // greyed. The cash merchant's single draw is open although no count-down was set: it starts
    // out free.
    struct Case {
        const char* what;
        LotteryDrawButton* button;
        const char* skin;
        const char* caption;
        bool enabled;
    } cases[] = {
        {"money one: free", content().money()->oneButton(), "lottery_money_common", "lottery_money_one_txt", true},
        {"money ten: no money", content().money()->tenButton(), "lottery_money_common", "lottery_ten_txt", false},
        {"cash one: free", content().cash()->oneButton(), "lottery_cash_common", "lottery_cash_one_txt", true},
        {"cash ten: no cash", content().cash()->tenButton(), "lottery_cash_common", "lottery_ten_txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.button && c.button->button());
        EXPECT_EQ(c.button->enabled(), c.enabled);
        EXPECT_EQ(c.button->caption(), c.caption);
        // Grey must follow the enabled state both ways, so a button that opens again may not stay
        // grey.
        EXPECT_EQ(c.button->greyed(), !c.enabled);
        ASSERT_TRUE(c.button->button()->commonSkin()) << "the merchant's skin is in the sample art";
        ASSERT_TRUE(c.button->button()->disabledSkin());
    }
    // Held, the free money draw shows the plain caption, not greyed; let go inside, its own again and its event.
    auto* one = content().money()->oneButton();
    // The bounds are taken in stage coordinates, as the touches below are, so the middle of the
    // box lands on the button.
    const auto box = one->button()->skinLayer()->getBounds(nullptr);
    auto& touch = engine->touchProcessor();
    touch.touch(0, gpu::TouchPhase::BEGAN, box.x + box.width / 2, box.y + box.height / 2);
    step(2);
    EXPECT_EQ(one->caption(), "lottery_one_txt");
    EXPECT_FALSE(one->greyed());
    // Lifted at the point where it began, the touch counts as a tap. The single event in the log
    // then comes from this tap, as the checks in the loop raise none.
    touch.touch(0, gpu::TouchPhase::ENDED, box.x + box.width / 2, box.y + box.height / 2);
    step(2);
    EXPECT_EQ(one->caption(), "lottery_money_one_txt");
    EXPECT_EQ(log.ids(), std::vector<std::string>{IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK});
}

TEST_F(PanelLotteryTest, TenResultsPlayTheTenCardMovieOneCardEveryTwoFramesAndTheButtonsWaitForTheEnd) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->showLotteryResultes(rewards(12), IPanelLottery::LOTTERY_CASH, "");
    auto& overlay = *content().results();
    const auto& ani = content().aniLayer();
    // Counts the layer roots and skips other children of the animation layer, so the number goes
    // to 1 when the overlay opens and back to 0 when it closes.
    auto layerRoots = [&] {
        int n = 0;
        for (int i = 0; i < ani->numChildren(); ++i) n += std::dynamic_pointer_cast<LayerSprite>(ani->getChildAt(i)) != nullptr;
        return n;
    };
    EXPECT_EQ(layerRoots(), 1) << "the overlay stands in a layer root of its own on the animation layer";
    ASSERT_TRUE(overlay.tenMovie()) << "the ten-card movie of the sample content";
    EXPECT_FALSE(overlay.oneMovie());
    for (auto slot : {LotteryTenMultiLayerMc::BACKGROUND, LotteryTenMultiLayerMc::ITEM, LotteryTenMultiLayerMc::BTN_OK})
        EXPECT_TRUE(overlay.tenMovie()->holder(slot)) << "the sample movie has the layer at its place " << slot;
    // Stops one frame short to pin the exact frame of the first card: none here, one after the
    // next step.
    step(LotteryTenMultiLayerMc::FIRST_CARD_FRAME - 1);
    EXPECT_TRUE(overlay.cards().empty());
    step(1);
    EXPECT_EQ(overlay.cards().size(), 1u) << "frame 63";
    // Nine more cards at two frames each take 18 frames, from 63 to 81. Twelve rewards went in, so
    // the count of 10 also checks the cut-off.
    step(2 * 9);
    ASSERT_EQ(overlay.cards().size(), 10u) << "frame 81; results after the tenth are not shown";
    const auto& shown = overlay.tenMovie()->shownCards();
    // The cards stand five to a row, 220 apart both ways: index 5 starts the second row, and index
    // 4 ends the first, 4 * 220 = 880 to the right.
    EXPECT_EQ(shown[5]->y() - shown[0]->y(), 220);
    EXPECT_EQ(shown[4]->x() - shown[0]->x(), 4 * 220);
    ASSERT_TRUE(overlay.repeatButton());
    EXPECT_TRUE(overlay.repeatButton()->enabled()) << "the cash repeat is always open";
    // The button already looks enabled, but repeat() has a second condition: while the movie plays
    // it does nothing. After the show the same call raises the ten cash event.
    overlay.repeat();
    EXPECT_TRUE(log.events.empty()) << "no tap before the show has ended";
    EXPECT_FALSE(content().touchable());
    // The limit of 60 frames keeps a movie that never ends from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 60 && overlay.playing(); ++i) step(1);
    EXPECT_FALSE(overlay.playing());
    EXPECT_TRUE(content().touchable());
    EXPECT_EQ(overlay.cards().size(), 10u) << "the cards stay at the end";
    overlay.repeat();
    EXPECT_EQ(log.ids(), std::vector<std::string>{IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK});
    bool closed = false;
    // Set before confirm(), which runs it on closing. The same call clears the cards, disposes the
    // movie and takes the layer root away.
    panel->lotteryContent()->guideLotteryResultesHideCb = [&] { closed = true; };
    overlay.confirm();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(overlay.cards().empty());
    EXPECT_FALSE(overlay.tenMovie()) << "the movie is disposed";
    EXPECT_EQ(layerRoots(), 0) << "closed, its layer root goes";
}

// Exactly one result plays the one-card movie. Other counts play the ten-card one, even 0, which
// runs to its end without cards so that the player can still close it.
TEST_F(PanelLotteryTest, TheMovieFollowsTheNumberOfResultsAndTheMoneyRepeatTheSettings) {
    ASSERT_NO_FATAL_FAILURE(build());
    // Sets the price the money repeat is checked against. The player has no money here, so that
    // button stays closed, unlike the cash repeat, which is open whatever the balance.
    panel->tenLotteryMoney(900);
    struct Case {
        size_t results;
        bool ten;
        size_t cards;
    } cases[] = {{1, false, 1}, {2, true, 2}, {9, true, 9}, {0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.results);
        panel->showLotteryResultes(rewards(c.results), IPanelLottery::LOTTERY_MONEY, "");
        // Fetched anew for every row, after the results were shown, so it is the overlay now in
        // use.
        auto& overlay = *content().results();
        EXPECT_EQ(static_cast<bool>(overlay.tenMovie()), c.ten);
        EXPECT_EQ(static_cast<bool>(overlay.oneMovie()), !c.ten);
        for (int i = 0; i < 120 && overlay.playing(); ++i) step(1);
        EXPECT_FALSE(overlay.playing()) << "the movie ends however few cards it has";
        EXPECT_EQ(overlay.cards().size(), c.cards);
        if (c.ten) {
            ASSERT_TRUE(overlay.repeatButton());
            EXPECT_FALSE(overlay.repeatButton()->enabled()) << "no money for the last ten-draw price";
        }
        ASSERT_TRUE(overlay.confirmButton());
        EXPECT_TRUE(overlay.touchable());
        ASSERT_TRUE(overlay.confirmButton()->skinLayer());
        EXPECT_TRUE(overlay.confirmButton()->skinLayer()->stage()) << "the confirm button is on the screen";
        // Stage coordinates again: the button's top edge must lie between 360 and 720, in the
        // lower half of the screen.
        const auto box = overlay.confirmButton()->skinLayer()->getBounds(nullptr);
        EXPECT_GT(box.y, 720 / 2);
        EXPECT_LT(box.y, 720) << "near the foot of the screen, not off it";
        // Closes the overlay, so the next row starts from a closed one and its movie is newly
        // chosen.
        overlay.confirm();
    }
}

TEST_F(PanelLotteryTest, OneResultIsPlacedAtFrame56OverTheDimmedScreen) {
    ASSERT_NO_FATAL_FAILURE(build());
    // The pixel is read before the overlay opens and again at the same place afterwards, so the
    // background art itself does not matter.
    const Rgb before = at(frame(), 230, 567);
    panel->showLotteryResultes(rewards(1), IPanelLottery::LOTTERY_MONEY, "");
    auto& overlay = *content().results();
    ASSERT_TRUE(overlay.oneMovie());
    step(LotteryOneMultiLayerMc::ITEM_FRAME - 1);
    EXPECT_TRUE(overlay.cards().empty());
    step(1);
    EXPECT_EQ(overlay.cards().size(), 1u);
    EXPECT_FALSE(overlay.repeatButton()) << "a single result has none";
    const Rgb after = at(frame(), 230, 567);
    // The three channels together must drop by more than 30, so a tiny difference in drawing does
    // not pass for the dimmer.
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 30) << "the dimmer";
}

// The bag plays the same movies without a repeat button, its ten-card confirm button 100 to the right.
TEST_F(PanelLotteryTest, TheBagsOverlayHasNoRepeatAndMovesTheTenCardConfirm) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->showLotteryResultes(rewards(3), IPanelLottery::LOTTERY_MONEY, "");
    ASSERT_TRUE(content().results()->confirmButton());
    // The draw overlay's position is the yardstick. Both overlays get three rewards and so play
    // the ten-card movie, which makes their x values comparable.
    const double drawX = content().results()->confirmButton()->x();
    // The bag's overlay gets a raw pointer to the panel's content, so it is disposed at the end
    // while that content is still alive.
    auto bag = std::make_shared<LotteryBagResultsContent>(&content());
    bag->setSize(1280, 720);
    // It is put on the stage before its results are shown, as the draw screen's own overlay
    // already is.
    content().addChild(bag);
    bag->showLotteryResultes(rewards(3));
    ASSERT_TRUE(bag->tenMovie());
    EXPECT_FALSE(bag->repeatButton());
    ASSERT_TRUE(bag->confirmButton());
    EXPECT_EQ(bag->confirmButton()->x() - drawX, 100);
    bag->dispose();
}

// The background picture hangs in the panel's own display tree, under everything else the screen draws.
TEST_F(PanelLotteryTest, TheBackgroundPictureIsDrawnWithThePanel) {
    ASSERT_NO_FATAL_FAILURE(build());
    ImageView picture;
    picture.bitmap = std::make_shared<image::Bitmap>(64, 48, 0x336699FF);
    auto img = ImageWrapper::create(picture);
    panel->bgImg(img);
    bool onPanel = false;
    // Walks up from the picture through its parents; it passes at any depth, as long as the panel
    // is one of them.
    for (const gpu::DisplayObject* o = img.get(); o; o = o->parent())
        if (o == panel.get()) onPanel = true;
    EXPECT_TRUE(onPanel) << "the picture is not under the panel, so it is never drawn";
}

// Hidden under another screen the picture leaves its holder; the next showing puts it back.
TEST_F(PanelLotteryTest, HidingTakesThePictureOutAndShowingPutsItBack) {
    ASSERT_NO_FATAL_FAILURE(build());
    ImageView picture;
    picture.bitmap = std::make_shared<image::Bitmap>(64, 48, 0x336699FF);
    auto img = ImageWrapper::create(picture);
    panel->bgImg(img);
    ASSERT_TRUE(img->parent());
    panel->hide();
    EXPECT_FALSE(img->parent()) << "hidden";
    // The local `img` would keep the picture alive anyway, so the content's own reference is
    // checked: that is what show() puts back.
    EXPECT_EQ(content().picture(), img) << "kept for the next showing";
    panel->show();
    EXPECT_TRUE(img->parent()) << "shown again";
}

// The UI root drops the screen with clearPanel before or after dispose: either way its folder's sheets and its
// background picture go back, so a closed draw screen holds no textures.
TEST_F(PanelLotteryTest, ADroppedScreenHandsBackItsFolderAndBackgroundInEitherOrder) {
    for (const bool clearFirst : {true, false}) {
        SCOPED_TRACE(clearFirst ? "clearPanel, then dispose" : "dispose, then clearPanel");
        // Taken before the panel is built, so its sheets and the background must be gone again for
        // the final count to match.
        const size_t before = gpu::ConcreteTexture::liveCount();
        panel = std::make_shared<PanelLottery>();
        ASSERT_NO_FATAL_FAILURE(build());
        ImageView picture;
        picture.bitmap = std::make_shared<image::Bitmap>(64, 48, 0x336699FF);
        // The wrapper is handed over without a local copy. A reference held here could keep its
        // texture alive and spoil the count at the end.
        panel->bgImg(ImageWrapper::create(picture));
        ASSERT_TRUE(TextureManager::instance().isLoaded(LotteryContent::FOLDER));
        // Shows that textures were really made, since otherwise the equal count at the end would
        // prove nothing.
        ASSERT_GT(gpu::ConcreteTexture::liveCount(), before);
        panel->removeFromParent();
        if (clearFirst) panel->clearPanel();
        panel->dispose();
        if (!clearFirst) panel->clearPanel();
        // Drops the test's own reference before counting, so that textures the panel object holds
        // are not counted.
        panel.reset();
        EXPECT_FALSE(TextureManager::instance().isLoaded(LotteryContent::FOLDER));
        EXPECT_EQ(gpu::ConcreteTexture::liveCount(), before);
    }
}
