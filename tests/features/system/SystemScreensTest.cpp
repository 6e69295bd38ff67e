// The settings screen, the binding form and the gift-code dialog on the sample install folder: what they raise,
// how the button row is laid out, what they put on the classic overlay and what they draw (headless pixels).
#include <gtest/gtest.h>

#include "display/classic/UI2DTextField.h"
#include "features/system/SystemEvents.h"
#include "features/system/giftkey/PanelGiftKey.h"
#include "features/system/ui/BindAccountContent.h"
#include "features/system/ui/PanelSystem.h"
#include "features/system/ui/SystemInfo.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/SampleScreens.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UISwitch.h"
#include "widgets/buttons/UITabGroup.h"

using namespace vt;
using namespace vt::test;

namespace {

// The row stays centred near 342 whatever the count: two buttons stand at 192 and 492, three at
// 82, 342 and 602, four from -47 to 733.
TEST(SystemInfoRowTest, TwoButtonsStandWiderApartThanAnyOtherCount) {
    struct Case {
        int32_t visible, firstX, step;
    };
    const Case cases[] = {{1, 342, 260}, {2, 192, 300}, {3, 82, 260}, {4, -47, 260}};
    for (const auto& c : cases) {
        auto row = SystemInfo::buttonRow(c.visible);
        EXPECT_EQ(row.firstX, c.firstX) << c.visible;
        EXPECT_EQ(row.step, c.step) << c.visible;
    }
}

class SystemScreenTest : public SampleScreens {
protected:
    // The tabs exist once the content is built, which ends the staging. The 30 steps after show()
    // give the fade-in time to finish, so tests start from a settled screen.
    std::shared_ptr<PanelSystem> open() {
        auto p = std::make_shared<PanelSystem>();
        stagePanel(p, [&] { return p->systemContent()->tabs() != nullptr; });
        p->show();
        step(30);
        return p;
    }
};

}  // namespace

// The title picture on its band is tinted with the yellow colour set: pale along its top, gold along its foot.
TEST_F(SystemScreenTest, TheTitleIsTintedWithTheYellowSet) {
    auto p = open();
    EXPECT_EQ(test::cornerColoursOf(*p, "system_info_txt", 60, 30), ColorUtil::yellow());
}

TEST_F(SystemScreenTest, ASwitchStateSetBeforeTheScreenIsBuiltIsKept) {
    auto p = std::make_shared<PanelSystem>();
    // The content does not exist yet, so the panel has to remember both states and apply them when
    // it is built.
    p->musicOnOrOff(false);
    p->storylineOnOrOff(false);
    stagePanel(p, [&] { return p->systemContent()->tabs() != nullptr; });
    auto info = p->systemContent()->info();
    ASSERT_TRUE(info->switchControl(SystemInfo::MUSIC));
    EXPECT_FALSE(info->switchControl(SystemInfo::MUSIC)->onOrOff());
    // Sound was never set and shows the starting state, on; only the two switches named before the
    // build are off.
    EXPECT_TRUE(info->switchControl(SystemInfo::SOUND)->onOrOff());
    EXPECT_FALSE(info->switchControl(SystemInfo::STORYLINE)->onOrOff());
}

TEST_F(SystemScreenTest, ASecondShowDuringTheFadeInStillEndsWithTheViewInTheScreen) {
    // The atlas's arrival shows the screen once and open() shows it again while that fade runs. A merged view
    // hangs by its layers: its layer parent tells where it stands, the fade's holder or the screen.
    auto p = open();
    const auto& content = p->systemContent();
    // The content as layer parent means the view has left the fade's holder, even though a second
    // fade began before the first had ended.
    EXPECT_EQ(content->info()->layerParent(), content);
    EXPECT_FALSE(content->info()->isDisposed());
}

TEST_F(SystemScreenTest, TheButtonRowFollowsWhatIsVisible) {
    auto p = open();
    auto info = p->systemContent()->info();
    // With account and gift code hidden two buttons remain, so the wider step applies: 192, then
    // 192 + 300 = 492. Hidden buttons take no place in the row.
    p->accountBtnIsVisible(false);
    p->giftKeyBtnIsVisible(false);
    p->bindAccountIsVisible(true);
    EXPECT_EQ(info->button(SystemInfo::BIND)->x(), 192);
    EXPECT_EQ(info->button(SystemInfo::RESIGN)->x(), 492);
    EXPECT_TRUE(info->bindTips()->visible());
    p->accountBtnIsVisible(true);
    p->giftKeyBtnIsVisible(true);
    // All four are visible now: the row starts at -47 and goes on by 260, giving 213, 473 and 733.
    EXPECT_EQ(info->button(SystemInfo::BIND)->x(), -47);
    EXPECT_EQ(info->button(SystemInfo::ACCOUNT)->x(), 213);
    EXPECT_EQ(info->button(SystemInfo::GIFT_KEY)->x(), 473);
    EXPECT_EQ(info->button(SystemInfo::RESIGN)->x(), 733);
    p->bindAccountIsVisible(false);
    EXPECT_FALSE(info->button(SystemInfo::BIND)->visible());
    // The hint belongs to the binding button and must disappear with it.
    EXPECT_FALSE(info->bindTips()->visible());
}

TEST_F(SystemScreenTest, TheBindingFormChecksEachEditAndLeavesNoFieldBehind) {
    auto p = open();
    p->showBindAccount();
    step(30);
    auto form = p->systemContent()->bindForm();
    ASSERT_TRUE(form);
    EXPECT_FALSE(p->systemContent()->tabs()->visible()) << "no tabs in binding mode";
    // The form's three text fields sit on the overlay, outside the panel's own display tree, so
    // they are counted there.
    ASSERT_EQ(overlayChildren(), 3u);
    using F = BindAccountContent;
    form->field(F::EMAIL)->setText("a@b");
    // Setting the text does not run the check; edited() does, so each change here takes both
    // calls.
    form->edited(F::EMAIL);
    EXPECT_EQ(form->mark(F::EMAIL), F::Mark::Invalid) << "one run after the at sign";
    // The form is stricter than the controller, whose own check accepts text around the address.
    form->field(F::EMAIL)->setText(" a@b.cn");
    form->edited(F::EMAIL);
    EXPECT_EQ(form->mark(F::EMAIL), F::Mark::Invalid) << "a leading blank";
    form->field(F::EMAIL)->setText("a@b.cn");
    form->edited(F::EMAIL);
    EXPECT_EQ(form->mark(F::EMAIL), F::Mark::Valid);
    form->field(F::PASSWORD)->setText("secret1");
    form->edited(F::PASSWORD);
    // Two valid fields are not enough; the button waits until the confirmation is marked valid as
    // well.
    EXPECT_FALSE(form->bindEnabled());
    form->field(F::CONFIRM)->setText("secret1");
    form->edited(F::CONFIRM);
    EXPECT_TRUE(form->bindEnabled());
    // Password and confirmation now differ while the button stays enabled. Only an edit of the
    // confirmation compares them again; the controller's check refuses a differing pair.
    form->field(F::PASSWORD)->setText("secret2");
    form->edited(F::PASSWORD);
    EXPECT_TRUE(form->bindEnabled()) << "the confirmation keeps its mark until it is edited";
    EXPECT_EQ(form->mark(F::CONFIRM), F::Mark::Valid);
    form->field(F::PASSWORD)->setText(std::string(19, 'x'));
    form->edited(F::PASSWORD);
    EXPECT_EQ(form->field(F::PASSWORD)->text(), std::string(18, 'x')) << "the 19th byte is cut at once";

    // The event carries the fields' texts as they stand at the press.
    form->pressBind();
    auto e = log.last<BindAccountEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->email, "a@b.cn");
    EXPECT_EQ(e->confirmPassword, "secret1");

    p->hide();
    EXPECT_EQ(overlayChildren(), 0u) << "leaving the screen removes the form's fields";
}

TEST_F(SystemScreenTest, TheSwitchesAreDrawnInTheStateTheControllerSets) {
    auto engine = headlessEngine(1280, 720);
    // A black stage lets the comparison below count every pixel that is not black as drawn.
    engine->stage().setColor(0x000000);
    auto p = open();
    engine->stage().addChild(p);
    step(40);  // put on another stage, the screen fades in again
    auto frame = [&] {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    };
    auto info = p->systemContent()->info();
    // The boxes are measured once, after the fade has ended, so both frames are compared over the
    // same pixels.
    const auto music = info->switchControl(SystemInfo::MUSIC)->getBounds(nullptr);
    const auto sound = info->switchControl(SystemInfo::SOUND)->getBounds(nullptr);
    const auto on = frame();
    p->musicOnOrOff(false);
    step(3);
    const auto off = frame();
    // Pixels of a switch's box: how many differ between the two frames, and how many are not the stage's black.
    auto compare = [&](const gpu::Rectangle& box) {
        // The first count is the pixels that changed between the frames, the second those lit in
        // the first frame; a tolerance of 8 ignores small drawing differences.
        std::pair<int, int> counts{0, 0};
        for (int y = int(box.y); y < int(box.y + box.height); ++y)
            for (int x = int(box.x); x < int(box.x + box.width); ++x) {
                if (!near(at(on, x, y), at(off, x, y), 8)) ++counts.first;
                if (!near(at(on, x, y), {0, 0, 0}, 8)) ++counts.second;
            }
        return counts;
    };
    const auto [musicChanged, musicLit] = compare(music);
    // More than a quarter of the box must be lit. Without this a switch that was never drawn would
    // also count as unchanged.
    EXPECT_GT(musicLit, int(music.width * music.height / 4)) << "the switch is drawn";
    EXPECT_GT(musicChanged, 50) << "off looks different from on";
    const auto [soundChanged, soundLit] = compare(sound);
    EXPECT_EQ(soundChanged, 0) << "the sound switch is untouched";
    EXPECT_GT(soundLit, int(sound.width * sound.height / 4));
    // The stage belongs to the engine and not to the fixture, so the panel is taken off it by
    // hand.
    p->removeFromParent();
}

class GiftKeyScreenTest : public SampleScreens {};

TEST_F(GiftKeyScreenTest, ConfirmNeedsACodeAndAnEditClearsTheTips) {
    auto p = std::make_shared<PanelGiftKey>();
    stagePanel(p, [&] { return p->giftKeyContent()->info() != nullptr; });
    p->show();
    step(30);
    auto info = p->giftKeyContent()->info();
    ASSERT_TRUE(info->field());
    EXPECT_EQ(overlayChildren(), 1u);
    // The field starts empty, so confirming is disabled before any edit.
    EXPECT_FALSE(info->confirmButton()->enabled());
    info->field()->setText("AB");
    info->edited();
    EXPECT_TRUE(info->confirmButton()->enabled());
    // The message is set on the panel and must arrive in the content that shows it.
    p->setErrorStr("已经使用");
    EXPECT_EQ(info->errorStr(), "已经使用");
    info->field()->setText("");
    // Emptying the field is an edit like any other: it clears the message and disables the button
    // together.
    info->edited();
    EXPECT_FALSE(info->confirmButton()->enabled()) << "emptied again";
    EXPECT_EQ(info->errorStr(), "") << "the next edit clears the tips";
    info->field()->setText("CODE1");
    info->edited();
    info->pressConfirm();
    auto e = log.last<GiftKeyEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->giftKey, "CODE1");
    p->hide();
    // The code field sits on the overlay too, so hiding the panel has to take it away.
    EXPECT_EQ(overlayChildren(), 0u);
}
