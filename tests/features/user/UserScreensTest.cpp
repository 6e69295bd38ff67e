/*
 * Tests the user screens on their own, without the modules: two plain rules from case tables, then
 * the creation and information panels staged with sample pictures. The panel tests step frames
 * until movies, lists or loads are ready, press controls directly and read the events that reach
 * the log. The information tests share builders for a player record and an avatar list, and vary
 * the record to move the experience bar, the guild line and the home figure. Timing matters
 * throughout: a control pressed before its content is built or its movie is over has no effect or
 * no target.
 */
#include <gtest/gtest.h>

#include "app/ui/IHomeFigure.h"
#include "app/ui/UIMain.h"
#include "display/classic/UI2DTextField.h"
#include "features/user/CreateUserEvent.h"
#include "features/user/PanelUserInfo.h"
#include "features/user/ResIdGuard.h"
#include "features/user/UserChangeAvatarEvent.h"
#include "features/user/UserInfoSp.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/NickNameRule.h"
#include "features/user/create/PanelCreateUser.h"
#include "support/DrawnPictures.h"
#include "support/SampleScreens.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// The cases fit one sum: the weighted length plus the width of the first character. Above 12 the
// field locks, and a name is accepted if the sum without its last character was still at most 12.
// For thirteen letters the first twelve already give 12 + 1 = 13, so the last could not have been
// typed.
TEST(NickNameRuleTest, TheFieldLocksPastTwelveAndANameMustFitWhatItTakes) {
    struct Case {
        std::string text;
        bool locks, accepts;
    };
    const Case cases[] = {
        {"", false, true},
        {"中文中文中", false, true},       // weighted 10 + first 2 = 12: one more may be typed
        {"中文中文中文", true, true},      // 12 + 2 = 14: locked at six, and six is what the field let in
        {"中文中文中文中", true, false},   // the seventh could never have been typed
        {"abcdefghijk", false, true},      // 11 + 1
        {"abcdefghijkl", true, true},      // 12 + 1: locked at twelve
        {"abcdefghijklm", true, false},
        {"a中文中文中", false, true},      // a Latin first letter counts 1 whatever follows: 11 + 1
        {"a中文中文中文", true, true},
        {"a中文中文中文中", true, false},
        {"ü12345678901", true, true},      // above U+00FF counts 2 first; ü (U+00FC) does not
        {"ā1234567890", true, true},       // ā (U+0101): first width 2, weighted 11
        {"ā12345678901", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NickNameRule::locks(c.text), c.locks) << c.text;
        EXPECT_EQ(NickNameRule::accepts(c.text), c.accepts) << c.text;
    }
}

TEST(ResIdGuardTest, IdsThatCouldLeaveTheirFolderAreRefused) {
    // The last id is built with an explicit length of 3 to keep the zero byte inside it; a bare
    // literal would end at "a", which is accepted. One dot is fine, while two in a row or a slash
    // of either kind are not.
    const std::pair<std::string, bool> cases[] = {
        {"hero_h001", true}, {"", true}, {"a.b", true},
        {"../secret", false}, {"a/b", false}, {"a\\b", false}, {"..", false}, {std::string("a\0b", 3), false},
    };
    for (const auto& [id, safe] : cases) {
        EXPECT_EQ(ResIdGuard::isSafe(id), safe) << id;
        EXPECT_EQ(ResIdGuard::orFallback(id, "fallback"), safe ? id : "fallback") << id;
    }
    // The two fallbacks differ: a refused id gives the bare fallback path, while a well-formed id
    // without a picture gives the fallback with ".png" added.
    EXPECT_EQ(UserInfoContent::homeBustPath("../../etc/passwd"), UserInfoContent::HOME_BUST_FALLBACK);
    EXPECT_EQ(UserInfoContent::homeBustPath("no_such_bust"), std::string(UserInfoContent::HOME_BUST_FALLBACK) + ".png");
}

class CreateUserScreenTest : public SampleScreens {};

TEST_F(CreateUserScreenTest, ButtonsWaitForTheOpeningAndTheFieldFollowsTheLengthRule) {
    auto p = std::make_shared<PanelCreateUser>();
    // Set before the content exists, so the panel has to keep the name until the field is built;
    // the blanks at both ends test the trimming.
    p->setNickName("  中文中文中文 ");
    auto c = p->createContent();
    stagePanel(p, [&] { return c->built(); });
    ASSERT_TRUE(c->openingMovie());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c->openingMovie()->filled(i)) << CreateUserMultiLayerMc::LAYER_NAMES[i];
    ASSERT_TRUE(c->smokeMovie());
    EXPECT_TRUE(c->smokeMovie()->loop);
    ASSERT_TRUE(c->background());
    // The picture must cover the whole 1280 by 720 stage.
    EXPECT_GE(c->background()->width(), 1280);
    EXPECT_GE(c->background()->height(), 720);

    p->showAni();
    // Five frames are well inside the opening movie, which the 60 stepped later are meant to
    // outlast.
    step(5);
    c->pressConfirm();
    c->pressRandom();
    EXPECT_TRUE(log.events.empty()) << "the buttons are inert while the movie plays";
    EXPECT_FALSE(c->field());
    EXPECT_FALSE(c->openingMovie()->touchable());

    step(60);
    ASSERT_TRUE(c->formReady());
    ASSERT_TRUE(c->field());
    EXPECT_TRUE(c->openingMovie()->touchable());
    // The text field is the one child expected in the overlay, so this count and the zero after
    // hiding show that it is added and removed with the form.
    EXPECT_EQ(overlayChildren(), 1u);
    EXPECT_EQ(c->field()->text(), "中文中文中文") << "trimmed";
    // The limit is set to the present length: 12 + 2 = 14 is over 12, so nothing more fits. Five
    // hanzi give 10 + 2 = 12, and the 0 checked next means no limit.
    EXPECT_EQ(c->field()->maxChars(), 6) << "six hanzi lock the field";
    p->setNickName("中文中文中");
    EXPECT_EQ(c->field()->maxChars(), 0) << "five still allow typing";
    c->pressConfirm();
    auto e = log.last<CreateUserEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), PanelCreateUser::EVENT_CONFIRM);
    EXPECT_EQ(e->nickName, "中文中文中");
    c->pressRandom();
    EXPECT_EQ(log.ids().back(), PanelCreateUser::EVENT_RANDOM);

    p->hide();
    EXPECT_EQ(overlayChildren(), 0u);
    EXPECT_FALSE(c->openingMovie());
    EXPECT_FALSE(c->smokeMovie());
}

class UserInfoScreenTest : public SampleScreens {
protected:
    // The two numbers drive the experience bar, and an empty guild name stands for a player
    // without a guild.
    static std::shared_ptr<UserInfoUiData> record(double cur, double max, const std::string& guild = "") {
        auto r = std::make_shared<UserInfoUiData>();
        r->nickName = "Hero";
        r->account = "10001";
        r->userLevel = 7;
        r->heroLevelLimit = 7;
        r->curExp = cur;
        r->maxExp = max;
        r->societyName = guild;
        r->commonResID = "hero_h001";
        return r;
    }
    // Sixteen avatars, the player owning the odd ones and using the fourteenth (on the second page of twelve).
    static std::vector<std::shared_ptr<UserAvatarUiData>> avatars() {
        std::vector<std::shared_ptr<UserAvatarUiData>> out;
        for (int i = 1; i <= 16; ++i) {
            auto a = std::make_shared<UserAvatarUiData>();
            // Pads to three digits, so 3 becomes h003 and 14 becomes h014.
            a->id = (i < 10 ? "h00" : "h0") + std::to_string(i);
            a->smallResID = "hero_" + a->id + "_s";
            a->commonResID = "hero_" + a->id;
            // The fourteenth is even but has to be owned as well, since it is the avatar in use.
            a->isGet = i % 2 == 1 || i == 14;
            a->isCurAvatar = i == 14;
            out.push_back(a);
        }
        return out;
    }
    std::shared_ptr<PanelUserInfo> open() {
        auto p = std::make_shared<PanelUserInfo>();
        // The record is set before staging, so the first drawing has data. The wait ends when the
        // tabs exist, and the tests may then reach the content through them.
        p->setUserDetailInfo(record(50, 100));
        stagePanel(p, [&] { return p->infoContent()->tabs() != nullptr; });
        return p;
    }
};

// The title picture on its band is tinted with the yellow colour set: pale along its top, gold along its foot.
TEST_F(UserInfoScreenTest, TheTitleIsTintedWithTheYellowSet) {
    auto p = open();
    EXPECT_EQ(test::cornerColoursOf(*p, "user_info_txt", 60, 30), ColorUtil::yellow());
}

TEST_F(UserInfoScreenTest, DetailShowsTheGuildOrItsAbsenceAndAFullBarNeverOverflows) {
    auto p = open();
    auto detail = p->infoContent()->info()->detail();
    EXPECT_TRUE(detail->societyIsNone());
    EXPECT_DOUBLE_EQ(detail->barFraction(), 0.5);
    struct Case {
        double cur, max, fraction;
    };
    // Experience past the maximum stops at a full bar. With a maximum of 0 there is nothing to
    // divide by: 5 of 0 counts as full, 0 of 0 as empty.
    for (const auto& c : {Case{100, 100, 1}, Case{250, 100, 1}, Case{5, 0, 1}, Case{0, 0, 0}}) {
        p->setUserDetailInfo(record(c.cur, c.max, "Guild"));
        EXPECT_DOUBLE_EQ(detail->barFraction(), c.fraction) << c.cur << "/" << c.max;
        EXPECT_FALSE(detail->societyIsNone());
    }
}

TEST_F(UserInfoScreenTest, TheChooserKeepsThePickWhenALaterPageDrawsTheAvatarInUse) {
    auto p = open();
    auto sp = p->infoContent()->info();
    p->showUserAvatarList(avatars());
    step(20);
    auto chooser = sp->chooser();
    ASSERT_TRUE(chooser && chooser->list());
    EXPECT_TRUE(sp->chooserShown());
    EXPECT_TRUE(sp->bust()->confirmShown());
    EXPECT_EQ(chooser->selectedId(), "") << "the avatar in use is on a page not drawn yet";

    // An avatar the player lacks ignores the tap; an owned one becomes the pick.
    chooser->onTapCell(chooser->cell(1));
    EXPECT_EQ(chooser->selectedId(), "");
    // Cells count from zero: the tap before hit cell 1, h002, which is not owned, while cell 2 is
    // h003, which is.
    chooser->onTapCell(chooser->cell(2));
    EXPECT_EQ(chooser->selectedId(), "h003");
    EXPECT_TRUE(chooser->cell(2)->selected());

    // The second page draws the avatar in use: the player's pick stays. Were the drawing to take the selection
    // back, the pick would still show its marker on the first page while confirm sent the avatar in use.
    chooser->list()->showNextList();
    step(20);
    EXPECT_EQ(chooser->selectedId(), "h003");
    chooser->list()->showPreList();
    step(20);
    EXPECT_TRUE(chooser->cell(2)->selected()) << "the marker and the sent id agree";
    chooser->list()->showNextList();
    step(20);
    chooser->onTapCell(chooser->cell(0));  // h013 on the second page, owned
    p->infoContent()->onClickTopBack();
    EXPECT_FALSE(sp->chooserShown()) << "back from the chooser returns to the detail";
    EXPECT_FALSE(sp->bust()->confirmShown());

    // Opened again, nothing picked: drawing the avatar in use selects it, and confirm sends it.
    p->showUserAvatarList(avatars());
    step(20);
    sp->chooser()->list()->showNextList();
    step(20);
    // The h013 picked before going back is not carried over; were it still held, drawing the
    // avatar in use would have left it alone, as on the first visit.
    EXPECT_EQ(sp->chooser()->selectedId(), "h014");
    sp->onConfirmAvatar();
    auto e = log.last<UserChangeAvatarEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->avatarId, "h014");
}

TEST_F(UserInfoScreenTest, AnEmptyAvatarListGivesAnEmptyChooserWhoseConfirmSendsTheKeptId) {
    auto p = open();
    auto sp = p->infoContent()->info();
    p->showUserAvatarList({});
    step(5);
    EXPECT_TRUE(sp->bust()->confirmShown());
    sp->onConfirmAvatar();
    auto none = log.last<UserChangeAvatarEvent>();
    ASSERT_TRUE(none) << "the confirm is not disabled";
    EXPECT_EQ(none->avatarId, "") << "no id was ever set";
    p->showUserAvatarList(avatars());
    step(20);
    sp->chooser()->onTapCell(sp->chooser()->cell(2));
    // The list is replaced without going back first. An empty list draws no cell that could set a
    // new selection, so h003 remains what confirm sends.
    p->showUserAvatarList({});
    step(5);
    sp->onConfirmAvatar();
    auto kept = log.last<UserChangeAvatarEvent>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->avatarId, "h003") << "the selection kept from before";
}

// The home screen as the player-information screen sees it.
struct FakeHome : GpuDisplayBase, IHomeFigure {
    std::string heroCommonRes() const override { return figure; }
    // Notes the request without changing the figure, so home goes on reporting hero_h001 and a
    // later record with another id still counts as a change.
    void setHeroFigure(const std::string& id, const std::string& path) override { loads.emplace_back(id, path); }
    std::string figure = "hero_h001";
    std::vector<std::pair<std::string, std::string>> loads;
};

TEST_F(UserInfoScreenTest, LeavingReloadsTheHomeFigureOnlyAfterAnAvatarChange) {
    auto ui = UIMain::instance();
    ui->setSize(1280, 720);
    stage->addChild(ui);
    std::shared_ptr<FakeHome> home;
    ui->registerPanelClass("PanelHome", [&] { return home = std::make_shared<FakeHome>(); });
    // Builds the home panel now, so that the information screen finds it and the local pointer is
    // set before it is read.
    ASSERT_TRUE(ui->getPanel("PanelHome"));
    auto p = open();
    auto c = p->infoContent();

    c->onClickTopBack();  // the same figure: straight back, nothing loaded
    step(60);
    EXPECT_TRUE(home->loads.empty());

    // Given the same figure first and a different one after it, so the change happens while the
    // screen is in use, as after a successful avatar choice.
    p->setUserDetailInfo(record(1, 2));
    auto changed = record(1, 2);
    changed->commonResID = "hero_nobust";
    p->setUserDetailInfo(changed);
    c->onClickTopBack();
    // The load comes some frames after the tap; the loop stops as soon as it is seen and gives up
    // after 90 frames.
    for (int i = 0; i < 90 && home->loads.empty(); ++i) step();
    ASSERT_EQ(home->loads.size(), 1u) << "once the spinner has faded in";
    EXPECT_EQ(home->loads[0].first, "hero_nobust");
    EXPECT_EQ(home->loads[0].second, std::string(UserInfoContent::HOME_BUST_FALLBACK) + ".png") << "no such home bust";

    // An id that would leave its folder never becomes a path.
    auto bad = record(1, 2);
    bad->commonResID = "../../secret";
    p->setUserDetailInfo(bad);
    c->onClickTopBack();
    for (int i = 0; i < 90 && home->loads.size() < 2; ++i) step();
    ASSERT_EQ(home->loads.size(), 2u);
    // The id is refused before a picture is looked for, so the path is the bare fallback, without
    // the ".png" of the case before.
    EXPECT_EQ(home->loads[1].second, UserInfoContent::HOME_BUST_FALLBACK);
    for (auto& panel : panels) panel->dispose();
    panels.clear();
    // The home panel's factory captures a local of this test by reference, so the UI has to forget
    // it before the test returns.
    UIMain::resetForTests();
}

}  // namespace
