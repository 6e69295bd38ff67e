// The story dialogue: who speaks (the same speaker keeps the portrait), the side change, the arrow and the tap,
// skip, the school's own instance, and a hide that comes before the folder.
#include <gtest/gtest.h>

#include "../ViewFixture.h"
#include "DialogArt.h"
#include "app/base/UiConstant.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "display/panel/UIDummy.h"
#include "display/panel/WidgetKit.h"
#include "display/text/UITextField.h"
#include "support/AtlasFiles.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareLargeUICard.h"

using namespace vt;

namespace {
// Drives the dialogue panel the way a battle does, by handing it lines, tapping, skipping and
// hiding, and reads the outcome from its two speaker boxes. A test puts the panel on the stage
// with open(), which steps until the boxes are built, and uses settle() to let portraits and fades
// finish. What is checked without a step in between must already hold when the call returns. The
// fixture counts the panel's fade callbacks, which shows whether a hide was reported to the UI
// root.
class BattleDialogTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The common pictures are written below this folder, so the base must point there before
        // the panel loads them. It is static, and TearDown sets it back for later tests.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIWidgetKit::install();
        test::writeDialogArt(roots->install);
        panel = std::make_shared<PanelBattleDialog>();
        panel->setSize(1280, 720);
        panel->registerFadeInCallback(PanelFadeFn([this](GpuDisplayBase*) { ++fadeIns; }));
        panel->registerFadeOutCallback(PanelFadeFn([this](GpuDisplayBase*) { ++fadeOuts; }));
    }
    // The panel goes first, while the widget kit, the URL base and the application frame it was
    // built with are still in place.
    void TearDown() override {
        panel->dispose();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        ViewTest::TearDown();
    }
    void open() {
        screen->addChild(panel);
        // The limit of 30 steps turns a folder that never arrives into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 30 && !c().ownBox(); ++i) step();
        ASSERT_TRUE(c().ownBox());
    }
    // Steps until the portraits have arrived.
    void settle() { step(6); }
    // The defaults describe a line from the own side with more lines to follow.
    static BattleDialogUiDataPtr line(const std::string& res, const std::string& name, bool enemy = false,
                                      bool next = true, const std::string& text = "...") {
        auto d = std::make_shared<BattleDialogUiData>();
        d->commonResID = res;
        d->name = name;
        d->isEnemy = enemy;
        d->isNextStr = next;
        d->str = text;
        return d;
    }
    BattleDialogContent& c() const { return *panel->dialogContent(); }
    // A missing field and a missing text both read as "", so a comparison fails with a message
    // instead of dereferencing null.
    static std::string text(const std::shared_ptr<UITextField>& f) { return f && f->text() ? *f->text() : ""; }

    std::shared_ptr<PanelBattleDialog> panel;
    int fadeIns = 0, fadeOuts = 0;
};
}  // namespace

TEST_F(BattleDialogTest, TheSameSpeakerKeepsThePortraitAndOnlyTheTextComesAgain) {
    int nexts = 0;
    panel->registerClickNextCallback([&] { ++nexts; });
    panel->setDialogData(line("hero001", "Ann"));  // before the folder: waits for it
    open();
    settle();
    auto& own = *c().ownBox();
    ASSERT_EQ(c().shownBox(), &own);
    ASSERT_TRUE(own.card());
    EXPECT_TRUE(own.card()->visible());
    // After settle() the slide is over, so the portrait stands exactly at its resting place.
    EXPECT_EQ(own.card()->x(), own.restingX());
    EXPECT_TRUE(own.textShown());
    EXPECT_TRUE(own.tapArea()->visible());
    EXPECT_TRUE(own.arrow()->visible()) << "more lines follow";
    auto card = own.card();
    own.onTap();
    EXPECT_EQ(nexts, 1);
    // The tap area goes with the tap itself, before any step, and the next line has to bring it
    // back.
    EXPECT_FALSE(own.tapArea()->visible());

    panel->setDialogData(line("hero001", "Ann", false, false, "second"));
    // No step has run since the line was set: portrait and name are unchanged, so the same card
    // object stays and just the text and arrow differ.
    EXPECT_EQ(own.card(), card);
    EXPECT_TRUE(card->visible()) << "the portrait stays still";
    EXPECT_EQ(text(own.lineText()), "second");
    EXPECT_FALSE(own.arrow()->visible()) << "the last line has no arrow";
    own.onTap();
    EXPECT_EQ(nexts, 2) << "its tap still calls next";

    // The same portrait under another name is another speaker: the portrait comes again.
    panel->setDialogData(line("hero001", "Bob"));
    // Read before any step: the portrait is hidden at once for the new speaker and is back after
    // settle().
    EXPECT_FALSE(own.card()->visible());
    settle();
    EXPECT_TRUE(own.card()->visible());
    EXPECT_EQ(text(own.nameText()), "Bob");
}

TEST_F(BattleDialogTest, AnEnemyLineTakesTheOwnBoxAwayAndSpeaksFromTheRightMirrored) {
    open();
    panel->setDialogData(line("hero001", "Ann"));
    settle();
    panel->setDialogData(line("hero001", "Foe", true));
    settle();
    auto& enemy = *c().enemyBox();
    EXPECT_EQ(c().shownBox(), &enemy);
    EXPECT_FALSE(c().ownBox()->card()) << "the own portrait slid out and went";
    ASSERT_TRUE(enemy.card());
    EXPECT_EQ(enemy.card()->isScaleX, -1);
    EXPECT_EQ(enemy.card()->x(), enemy.restingX());
    EXPECT_EQ(enemy.band()->y(), 154) << "the band is there at once";
    EXPECT_EQ(text(enemy.nameText()), "Foe");
    // A blank portrait widens the text.
    panel->setDialogData(line(BattleDialogUiData::BLANK, "", true));
    // Text width and arrow position are read without a step, so the blank line's layout takes
    // effect immediately.
    EXPECT_EQ(enemy.lineText()->multilineW(), 1020);
    EXPECT_EQ(enemy.arrow()->x(), 1170);
}

TEST_F(BattleDialogTest, SkipAndHideEndTheExchangeAndTheNextLineStartsAfresh) {
    int skips = 0;
    open();
    panel->setSkipIsVisible(true);
    panel->registerClickSkipCallback([&] { ++skips; });
    panel->setDialogData(line("hero001", "Ann"));
    settle();
    EXPECT_TRUE(c().skipGroup()->visible());
    c().clickSkip();
    EXPECT_EQ(skips, 1);
    panel->hide();
    // The fade-out is reported after the panel has had time to fade, hence the steps before the
    // count is read.
    settle();
    EXPECT_EQ(fadeOuts, 1) << "the UI root takes the panel away";
    EXPECT_FALSE(c().shownBox());
    c().clickSkip();
    EXPECT_EQ(skips, 1) << "hide forgets the skip callback";
    // The first line after a hide is a new speaker with its band faded in again.
    panel->setDialogData(line("hero001", "Ann"));
    settle();
    // The line equals the one before the hide. If hide kept the old speaker, it would pass for a
    // repeated one and no portrait would be brought in.
    ASSERT_TRUE(c().ownBox()->card());
    EXPECT_TRUE(c().ownBox()->card()->visible());
}

TEST_F(BattleDialogTest, TheSchoolsInstanceEndsThroughItsOwnCallback) {
    int done = 0;
    panel->setIsPanel(false);
    panel->setTouchable(false);
    panel->cbBattleDialogHideFinished = [&] { ++done; };
    open();
    panel->setDialogData(line("hero001", "Event", false, false));
    settle();
    // Taken after the line has fully appeared, so the later comparison covers just what the hide
    // adds.
    const int shownFadeIns = fadeIns;
    EXPECT_FALSE(c().ownBox()->arrow()->visible());
    EXPECT_FALSE(c().skipGroup()->visible());
    panel->hide();
    settle();
    // This instance finishes through its own callback exactly once, and the root's fade-out count
    // stays at 0.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fadeOuts, 0);
    EXPECT_EQ(fadeIns, shownFadeIns) << "the text's fade-in reports to no UI root";
}

TEST_F(BattleDialogTest, AHideWhileTheFolderLoadsOnlyForgetsTheLine) {
    int nexts = 0;
    panel->registerClickNextCallback([&] { ++nexts; });
    panel->setDialogData(line("hero001", "Ann"));
    screen->addChild(panel);
    panel->hide();  // the boxes are not built yet
    // open() cannot be used here, because the hide has to fall between adding the panel and the
    // arrival of its folder.
    for (int i = 0; i < 30 && !c().ownBox(); ++i) step();
    settle();
    ASSERT_TRUE(c().ownBox());
    EXPECT_FALSE(c().shownBox()) << "nothing left to show";
    EXPECT_FALSE(c().line());
    // A tap after the hide must not reach the next callback that was registered before it.
    c().ownBox()->onTap();
    EXPECT_EQ(nexts, 0);
}

TEST_F(BattleDialogTest, AHideWithNoBoxOnScreenStillTakesThePanelAway) {
    open();
    // No line was ever set, so there is no box to fade, yet the panel must still report its
    // fade-out once.
    panel->hide();
    settle();
    EXPECT_EQ(fadeOuts, 1);
    EXPECT_FALSE(c().shownBox());
    // The next exchange starts as a first line.
    panel->setDialogData(line("hero001", "Ann"));
    settle();
    ASSERT_TRUE(c().ownBox()->card());
    EXPECT_TRUE(c().ownBox()->card()->visible());
}
