// The operating activities as a new player meets them, headless on the manual clock against the local zone
// server in this process: home's activity control opens the hub with the sample schedule's activities, each tab
// shows its pane laid out without overlaps, and the seven-day login's first day is claimed once, the second tap answered by the client itself; the sign-in lesson
// claims today's cell on any date.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "features/activity/ActivitySignModule.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/SevenDayLoginModule.h"
#include "features/activity/hub/PanelActivity.h"
#include "features/activity/login/PanelLoginBonus.h"
#include "features/activity/sign/IPanelSignBonus.h"
#include "features/activity/sign/PanelSignBonus.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/HomeTopBtn.h"
#include "features/home/ui/PanelHome.h"
#include "features/topup/IPanelInpour.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "frame/ConfirmModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserStorylineData.h"
#include "platform/runtime/Clock.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/RoadFixture.h"
#include "support/ScreenLayout.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class ActivityRoadTest : public test::RoadFixture {
protected:
    void dismiss(Program& p) {
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->hideTop();
        frames(p, 5);
    }
    void reachHome(Program& p) {
        ASSERT_NO_FATAL_FAILURE(reachCover(p));
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(p));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(p));
        ASSERT_NO_FATAL_FAILURE(createPlayer(p));
    }
    // Home's activity control, tapped where it stands, until the hub shows its tabs.
    void openHub(Program& p) {
        auto control = home()->homeContent()->topBar()->button(HomeKeys::ACTIVITY);
        ASSERT_TRUE(control);
        const auto box = control->getBounds(nullptr);
        home()->homeContent()->onClickHomeBtn(HomeKeys::ACTIVITY, int32_t(box.x + box.width / 2),
                                              int32_t(box.y + box.height / 2));
        ASSERT_TRUE(until(p, [&] {
            auto hub = panel<PanelActivity>(IPanelActivity::ID);
            return hub && onPanel(IPanelActivity::ID) && hub->activityContent()->built() &&
                   hub->activityContent()->tabRows().size() >= 5;
        }));
        frames(p, 30);
    }
    DUserInfoPtr stored() {
        const auto ids = server->store().userIds();
        auto account = ids.size() == 1 ? server->store().findByUserId(ids.front()) : nullptr;
        return account ? account->user : nullptr;
    }
};

TEST_F(ActivityRoadTest, HomesActivityControlOpensTheHubWithTheScheduledActivities) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(reachHome(program));
    const auto homeShot = shot(program, "road-activity-1-home");
    auto control = home()->homeContent()->topBar()->button(HomeKeys::ACTIVITY);
    ASSERT_TRUE(control && control->visible()) << "home shows no activity control";
    // The control's own click, at its place on the stage.
    const auto box = control->getBounds(nullptr);
    home()->homeContent()->onClickHomeBtn(HomeKeys::ACTIVITY, int32_t(box.x + box.width / 2), int32_t(box.y + box.height / 2));
    ASSERT_TRUE(until(program, [&] {
        auto hub = panel<PanelActivity>(IPanelActivity::ID);
        return hub && onPanel(IPanelActivity::ID) && hub->activityContent()->built() &&
               hub->activityContent()->tabRows().size() >= 5;
    })) << "no hub with its tabs after the activity control";
    frames(program, 30);
    auto hub = panel<PanelActivity>(IPanelActivity::ID);
    const auto tabs = hub->activityContent()->tabRows();
    EXPECT_EQ(tabs.front()->record()->state, ActivityTabUiData::ACTIVITY_NEW) << "today's daily activity leads";
    // The first activity the server lists is the one on view.
    int selected = 0;
    for (auto* t : tabs)
        if (t->record()->isSelected) {
            ++selected;
            EXPECT_EQ(OperatingActivityModule::instance()->showActivityId(), std::optional<std::string>(t->record()->id));
        }
    EXPECT_EQ(selected, 1);
    EXPECT_GE(hub->activityContent()->shownKind(), 0) << "the first tab's pane is shown";
    const auto hubShot = shot(program, "road-activity-2-hub");
    expectDrawn(hubShot, "the hub");
    EXPECT_GT(difference(homeShot, hubShot), 0.2);
}

TEST_F(ActivityRoadTest, ANewPlayerClaimsTheFirstDayOfTheSevenDayLoginOnce) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(reachHome(program));
    SevenDayLoginModule::instance()->showLoginBonusPanel();
    auto screen = [&] { return panel<PanelLoginBonus>(IPanelLoginBonus::ID); };
    ASSERT_TRUE(until(program, [&] { return screen() && screen()->loginContent()->rows().size() >= 3; }))
        << "no day rows";
    frames(program, 20);
    auto rows = screen()->loginContent()->rows();
    ASSERT_EQ(rows.front()->record()->day, 1);
    ASSERT_EQ(rows.front()->record()->state, LoginBonusUiData::BONUS_CAN_RECEIVE);
    EXPECT_EQ(rows[1]->record()->state, LoginBonusUiData::BONUS_NOT_CAN_RECEIVE);
    ASSERT_TRUE(rows.front()->button());
    const int32_t cashBefore = UserManager::instance().user->cash();
    const double moneyBefore = UserManager::instance().user->money();
    expectDrawn(shot(program, "road-activity-3-seven-day"), "the seven-day login");
    tapWidget(program, *rows.front()->button());
    ASSERT_TRUE(until(program, [&] { return rows.front()->stateText() == "已领取"; })) << "day 1 is not shown claimed";
    auto s = stored();
    ASSERT_TRUE(s && s->operatingActivity && s->operatingActivity->sevenDayLoginInfo);
    EXPECT_EQ(s->operatingActivity->sevenDayLoginInfo->getRewardsStates.at(0), UserOperatingActivity::RECEIVED);
    EXPECT_GT(UserManager::instance().user->money(), moneyBefore) << "the day's money was granted";
    EXPECT_EQ(UserManager::instance().user->money(), s->money) << "client and server agree";
    EXPECT_EQ(UserManager::instance().user->cash(), cashBefore + 50);
    dismiss(program);
    // A second claim of the day is answered by the client itself, and the server grants nothing more.
    const double moneyAfter = s->money;
    ASSERT_TRUE(SevenDayLoginModule::instance()->alreadyClaimedToday());
    UIMain::instance()->getPanel(IPanelLoginBonus::ID)->invokeCallback(
        std::make_shared<LoginBonusEvent>(IPanelLoginBonus::EVENT_PANEL_LOGIN_BONUS_RECEIVE_CLICK, rows.front()->record()));
    frames(program, 10);
    auto dialog = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel(ConfirmModule::PANEL_ID));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text(), "7天登录奖励 今天已经领取过了");
    EXPECT_EQ(stored()->money, moneyAfter);
}

// Home's activity dot stands until the first top-up gift is claimed; its sign-in dot while today can be signed,
// from the login record on, and goes out at the next home refresh once today is signed.
TEST_F(ActivityRoadTest, HomesActivityAndSignInDotsFollowTheFirstTopUpGiftAndTodaysSignIn) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(reachHome(program));
    auto top = home()->homeContent()->topBar();
    auto activity = top->button(HomeKeys::ACTIVITY);
    auto sign = top->button(HomeKeys::SIGN_BONUS);
    ASSERT_TRUE(activity && sign);
    EXPECT_TRUE(activity->tipsVisible()) << "the first top-up gift is not claimed";
    EXPECT_TRUE(sign->tipsVisible()) << "today is not signed yet, before the calendar was ever opened";

    ActivitySignModule::instance()->showPanel();
    ASSERT_TRUE(until(program, [&] { return onPanel(IPanelSignBonus::ID); })) << "no calendar";
    auto today = std::make_shared<SignBonusUiData>();
    today->day = runtime::Calendar::local(runtime::Clock::deviceMs()).day;
    today->state = SignBonusUiData::CAN_SING;
    UIMain::instance()->getPanel(IPanelSignBonus::ID)->invokeCallback(
        std::make_shared<SignBonusEvent>(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK, today));
    ASSERT_TRUE(until(program, [&] {
        auto s = stored();
        return s && s->operatingActivity && s->operatingActivity->signInfo &&
               s->operatingActivity->signInfo->getRewardsStates.at(size_t(today->day - 1)) != UserOperatingActivity::CAN_RECEIVE;
    })) << "today was not signed";
    frames(program, 10);
    dismiss(program);
    HomeModule::instance()->refreshHome();
    // The client marks the signed day received whatever the server keeps for a VIP share, so the dot goes out
    // (one sign-in is short of every accumulated reward).
    EXPECT_FALSE(sign->tipsVisible());
    EXPECT_TRUE(activity->tipsVisible());
}

// The sign-in lesson by taps, on the first of the month and on a later day: the lesson's highlight stands on
// today's cell of the calendar as the screen draws it, and its tap claims that day, which the server accepts
// (an earlier day it refuses as overdue).
TEST_F(ActivityRoadTest, TheSignInLessonClaimsTodaysCellOnTheFirstAndOnALaterDay) {
    for (const int day : {1, 20}) {
        SCOPED_TRACE("day " + std::to_string(day));
        // A new guest on an empty zone store each time.
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(zoneData, ec);
        std::filesystem::create_directories(zoneData);
        startZone();
        freshClient();
        clock = runtime::Clock::installManual(runtime::Calendar::fromLocal(2017, 6, day, 12, 0, 0));
        ASSERT_EQ(runtime::Calendar::local(runtime::Clock::deviceMs()).day, day);
        Program program(options());
        ASSERT_NO_FATAL_FAILURE(reachHome(program));
        // A player who has come through the armor lesson and has just won chapter 3's fourth stage.
        GuideModule::resetSwitchForTests("on");
        auto& user = *UserManager::instance().user;
        for (const char* s : {"step_n00", "step_n01", "step_n02", "step_n03", "step_n11", "step_n04", "step_n05",
                              "step_n06", "step_n07", "step_n08", "step_n09", "step_n10", "step_n13", "step_n14"})
            user.guideStep[s] = amf::Value(true);
        auto pass = std::make_shared<UserStorylineData>();
        pass->chapterId = "cha03";
        pass->instId = "ins03_04";
        pass->bPass = true;
        user.addStorylineData(pass);
        GuideModule::instance()->checkOpenFuntion();

        auto guide = [] { return std::dynamic_pointer_cast<PanelGuide>(UIMain::instance()->cachedPanel(PanelGuide::ID)); };
        auto area = [&] {
            auto g = guide();
            return g && g->parent() ? g->guideContent()->touchArea() : std::nullopt;
        };
        auto announcement = [] {
            auto a = std::dynamic_pointer_cast<PanelGuideFunction>(UIMain::instance()->cachedPanel(PanelGuideFunction::ID));
            return a && a->parent() && a->functionContent()->waiting();
        };
        // The sign-in button's announcement, then its highlight on home.
        ASSERT_TRUE(until(program, announcement, 300)) << "no announcement of the sign-in button";
        tapAt(program, W / 2.0, H / 2.0);
        ASSERT_TRUE(until(program, [&] { return area().has_value(); }, 300)) << "no highlight on the sign-in button";
        auto a = *area();
        tapAt(program, a.x + a.w / 2, a.y + a.h / 2);
        ASSERT_TRUE(until(program, [&] {
            const auto now = area();
            return onPanel(IPanelSignBonus::ID) && now && (now->x != a.x || now->y != a.y);
        }, 900)) << "no highlight on the calendar";
        auto calendar = std::dynamic_pointer_cast<PanelSignBonus>(UIMain::instance()->cachedPanel(IPanelSignBonus::ID));
        ASSERT_TRUE(calendar);
        auto* today = calendar->signContent()->todayCell();
        ASSERT_TRUE(today);
        EXPECT_EQ(today->record()->day, day);
        a = *area();
        const auto cell = boxOf(*today);
        const double cx = a.x + a.w / 2, cy = a.y + a.h / 2;
        EXPECT_TRUE(cx > cell.x && cx < cell.x + cell.width && cy > cell.y && cy < cell.y + cell.height)
            << "the highlight's middle " << cx << "," << cy << " is off today's cell " << cell.x << "," << cell.y;
        tapAt(program, cx, cy);
        ASSERT_TRUE(until(program, [&] {
            auto s = stored();
            return s && s->operatingActivity && s->operatingActivity->signInfo &&
                   s->operatingActivity->signInfo->getRewardsStates.at(size_t(day - 1)) != UserOperatingActivity::CAN_RECEIVE;
        })) << "today was not signed";
        frames(program, 10);
        auto refused = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel(ConfirmModule::PANEL_ID));
        EXPECT_FALSE(refused && refused->stage() && refused->shown()) << "the claim was refused: " << refused->text();
        EXPECT_EQ(today->stateImage(), "green_grid9") << "today's cell is not shown signed";
        EXPECT_TRUE(until(program, [&] {
            auto s = stored();
            if (!s) return false;
            auto it = s->guideStep.find("step_n15");
            return it != s->guideStep.end() && it->second.isBool() && it->second.asBool();
        })) << "the lesson was not saved";
        const auto shotNow = shot(program, "road-activity-4-sign-lesson-day-" + std::to_string(day));
        expectDrawn(shotNow, "the calendar after the lesson's claim");
    }
}

// The column builds a tab once it scrolls into view: scroll through it so that every tab is built.
void buildEveryTab(PanelActivity& hub) {
    if (auto* column = hub.activityContent()->tabList()) {
        column->setY(-1e6);
        column->setY(0);
    }
}

// Each tab of the hub shows its pane, laid out as support/ScreenLayout.h accepts it (the town's layout road
// meets the hub on its first tab only: its tabs are list rows, not tab buttons).
TEST_F(ActivityRoadTest, EachTabShowsItsPaneWithoutOverlapsOrCutTexts) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(reachHome(program));
    ASSERT_NO_FATAL_FAILURE(openHub(program));
    auto hub = panel<PanelActivity>(IPanelActivity::ID);
    // Still open, as the layout road lists it: the back button over the hub's frame.
    const std::regex backButton("a frame at [0-9,]+ 968x575 and a tap target panelTopLayer");
    std::set<int32_t> kinds;
    buildEveryTab(*hub);
    for (auto* tab : hub->activityContent()->tabRows()) {
        const std::string id = tab->record()->id;
        SCOPED_TRACE(id);
        hub->activityContent()->onTabClick(tab);
        frames(program, 60);
        const int32_t kind = hub->activityContent()->shownKind();
        EXPECT_GE(kind, 0) << "no pane";
        kinds.insert(kind);
        expectDrawn(shot(program, "road-activity-pane-" + id), id);
        for (const auto& f : test::layout::faults(program.engine().stage(), W, H))
            if (!std::regex_search(f, backButton) && !test::layout::knownFault("activity-pane", f)) ADD_FAILURE() << f;
    }
    using P = IPanelActivity;
    for (int32_t kind : {P::ACTIVITY_TYPE_BATTLE, P::ACTIVITY_TYPE_OPEN_SHOP, P::ACTIVITY_TYPE_NOTICE,
                         P::ACTIVITY_TYPE_FUND, P::ACTIVITY_TYPE_CASH_SIGN})
        EXPECT_TRUE(kinds.count(kind)) << "the sample schedule shows no pane of kind " << kind;
}

// Every top-up button of the hub's panes (the cash sign-in's, the fund's) opens the top-up screen, whose back
// leads to the hub again.
TEST_F(ActivityRoadTest, ThePanesTopUpButtonsOpenTheTopUpScreen) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(reachHome(program));
    ASSERT_NO_FATAL_FAILURE(openHub(program));
    using P = IPanelActivity;
    for (int32_t kind : {P::ACTIVITY_TYPE_CASH_SIGN, P::ACTIVITY_TYPE_FUND}) {
        SCOPED_TRACE(kind);
        auto hub = panel<PanelActivity>(IPanelActivity::ID);
        ASSERT_TRUE(hub);
        bool found = false;
        buildEveryTab(*hub);
        for (auto* tab : hub->activityContent()->tabRows()) {
            hub->activityContent()->onTabClick(tab);
            frames(program, 60);
            if (hub->activityContent()->shownKind() == kind) {
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << "no pane of this kind";
        auto* pane = dynamic_cast<ActivityPane*>(hub->pane(kind));
        ASSERT_TRUE(pane && pane->headerButton()) << "the pane shows no button";
        ASSERT_TRUE(pane->headerButton()->caption());
        EXPECT_EQ(pane->headerButton()->caption()->text(), std::optional<std::string>("充值"));
        tap(program, *pane->headerButton()->commonSkin());
        ASSERT_TRUE(until(program, [&] { return onPanel(IPanelInpour::ID); })) << "no top-up screen after its button";
        frames(program, 30);
        auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP));
        auto back = top ? top->topContent()->button(TopContent::BACK) : nullptr;
        ASSERT_TRUE(back && back->skinLayer()) << "the top-up screen shows no back button";
        // As a top-up result that earned today's gift leaves the record: the pane shows it on the way back.
        auto* u = UserManager::instance().user.get();
        if (kind == P::ACTIVITY_TYPE_CASH_SIGN && u && u->operatingActivity && u->operatingActivity->cashSignInfo)
            u->operatingActivity->cashSignInfo->isGetRewards = true;
        tap(program, *back->skinLayer());
        ASSERT_TRUE(until(program, [&] { return onPanel(IPanelActivity::ID); })) << "the top-up's back leads elsewhere";
        frames(program, 30);
        if (kind == P::ACTIVITY_TYPE_CASH_SIGN) {
            EXPECT_EQ(pane->paneState(), 0) << "the pane is not redrawn on the way back";
        }
    }
}

}  // namespace
}  // namespace vt
