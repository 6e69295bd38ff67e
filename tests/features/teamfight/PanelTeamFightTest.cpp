// The drawn team-fight screen, headless: values given before the textures, the stage cards (open, locked,
// inside the room), the room's rows and countdown, and what the back button does in each view.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/UITextField.h"
#include "features/teamfight/PanelTeamFight.h"
#include "features/teamfight/TeamFightInst.h"
#include "features/teamfight/TeamFightInstItem.h"
#include "features/teamfight/TeamFightRoom.h"
#include "features/teamfight/TeamFightStrip.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// The picture name is built from the id. SetUp puts only pic_open in the battle-list atlas, so a
// stage with any other id has no picture to find.
TeamFightInstUiDataPtr stage(const std::string& id, bool open, int32_t lv) {
    auto s = std::make_shared<TeamFightInstUiData>();
    s->id = id;
    s->isOpen = open;
    s->openLevel = lv;
    s->res = "pic_" + id;
    return s;
}

// Makes a member with two heroes, named after the member as id_first and id_second. Their order
// matters, because the strip places them by position: the first goes to frame 2 and the second to
// frame 1.
TeamFightUiDataPtr member(const std::string& id, bool me = false) {
    auto m = std::make_shared<TeamFightUiData>();
    m->userId = id;
    m->userName = "name " + id;
    m->isCurUser = me;
    m->fighting = 1234;
    for (const char* h : {"first", "second"}) {
        auto v = std::make_shared<HeroUiData>();
        v->id = id + "_" + h;
        m->heroSlotAry.push_back(v);
    }
    return m;
}

class PanelTeamFightTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The atlases below are stored under this folder, so the base has to be set before any
        // texture is loaded. TearDown puts the general value back for the tests that follow.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        installTeamFightScreen();
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> common = {{"Dummy", 4, 4}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", common);
        std::vector<Region> own = {{"title_txt_bg", 8, 8}, {"team_fight_title_zh-CN", 8, 8}, {"fighting_icon", 40, 40},
                                   {"lock_icon", 8, 8}, {"blue_grid9", 8, 8}, {"inst_lv_bg", 8, 8},
                                   {"inst_lv_icon", 8, 8}, {"time_bg", 8, 8}};
        for (int d = 0; d <= 9; ++d) {
            own.push_back({"number_36_" + std::to_string(d), 8, 8});
            own.push_back({"tmie_num_" + std::to_string(d), 8, 8});
        }
        for (const char* g : {"bg_not_shadow_grid9_0", "team_fight_inst_grid9_0", "team_fight_inst_lock_grid9_0",
                              "button_bg_grid9_0", "my_name_bg_grid9_0", "other_name_bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) own.push_back({g + std::to_string(i), 4, 4});
        putAtlas(TeamFightContent::FOLDER, "teamfight.png", own);
        putAtlas(TeamFightInstItem::PICTURES, "battlelist.png", {{"pic_open", 60, 60}});
        bool loaded = false;
        // Loading finishes over several frames, so frames are stepped until the callback reports
        // it, 20 at most. Only the common textures are loaded here; the panel's own wait for
        // build(), which leaves room to test values that are set earlier.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        panel = std::dynamic_pointer_cast<PanelTeamFight>(UIMain::instance()->getPanel(IPanelTeamFight::ID));
        ASSERT_TRUE(panel);
        // Listens to every event the panel declares, so an empty events.got means that the panel
        // raised none of them.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        // The fade test adds a motion to this shared map. Left there, it would make the views fade
        // in later tests too.
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Starts loading the panel's own textures and steps frames until the content has been made
    // from them. Before this call the setters can be used, but nothing is drawn.
    void build() {
        content().loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    TeamFightContent& content() { return *panel->teamFightContent(); }
    // The list's cards once they are all built (one a frame).
    TeamFightInstItem* card(size_t i) {
        // Returns null when the card has not appeared after 20 frames, so a test checks the
        // pointer before using it. Asking for the highest index first gives the lower ones time to
        // be built as well.
        for (int n = 0; n < 20 && !content().instView()->card(i); ++n) step();
        return content().instView()->card(i);
    }
    std::vector<std::string> raised() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    std::shared_ptr<PanelTeamFight> panel;
    MessageRecorder events;
};

TEST_F(PanelTeamFightTest, ValuesGivenBeforeTheTexturesShowOnceTheyArrive) {
    // These calls come before build(), so the content has to keep the values and apply them once
    // its views exist. The checks after build() read them back from the drawn texts and frames.
    panel->fighting(4321);
    panel->setHeroData(member("me", true));
    panel->setTeamFightInst({stage("open", true, 5), stage("locked", false, 50)});
    EXPECT_FALSE(content().built());
    build();
    EXPECT_EQ(content().showing(), TeamFightContent::View::List);
    EXPECT_EQ(content().instView()->fightingText()->text(), "4321");
    EXPECT_EQ(content().instView()->strip()->heroIn(2)->id, "me_first") << "the first hero in the right frame";
    EXPECT_EQ(content().instView()->strip()->heroIn(1)->id, "me_second");
    ASSERT_TRUE(card(1));
    EXPECT_EQ(card(0)->inst()->id, "open");
}

TEST_F(PanelTeamFightTest, AnOpenCardRaisesTheRoomEventALockedOneShowsItsLevelAndDoesNot) {
    build();
    panel->setTeamFightInst({stage("open", true, 5), stage("locked", false, 50)});
    auto* open = card(0);
    auto* locked = card(1);
    ASSERT_TRUE(open && locked);
    // A picture loads apart from its card and needs more frames. The loop also gives the locked
    // card the same time, so its missing picture is not just one that is late.
    for (int i = 0; i < 30 && !open->pictureShown(); ++i) step();
    EXPECT_FALSE(open->lockShown());
    EXPECT_TRUE(open->clickable());
    EXPECT_TRUE(open->pictureShown()) << "the stage picture from the battle-list folder";
    EXPECT_TRUE(locked->lockShown());
    EXPECT_FALSE(locked->clickable());
    EXPECT_FALSE(locked->pictureShown()) << "a missing picture leaves the card without one";
    ASSERT_TRUE(locked->openLevelText());
    EXPECT_EQ(locked->openLevelText()->text(), "等级50解锁");
    // The locked card is clicked first and must leave the recorder empty; the open card's click is
    // then the one event found in it.
    locked->click();
    EXPECT_TRUE(events.got.empty());
    open->click();
    ASSERT_EQ(raised(), std::vector<std::string>{IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_INTO_ROOM});
    auto e = std::dynamic_pointer_cast<TeamFightInstEvent>(events.got[0]);
    ASSERT_TRUE(e && e->instData);
    EXPECT_EQ(e->instData->id, "open");
}

TEST_F(PanelTeamFightTest, RoomRowsFillInArrivalOrderAndAFreedRowIsTakenFirst) {
    build();
    panel->intoRoom(stage("open", true, 5));
    auto room = content().roomView();
    ASSERT_TRUE(room);
    EXPECT_EQ(content().showing(), TeamFightContent::View::Room);
    EXPECT_FALSE(room->stageCard()->clickable()) << "the room's card never raises the room event";
    room->stageCard()->click();
    EXPECT_TRUE(events.got.empty());
    // The room has three rows, so d finds none free. It is not kept waiting either: when a leaves,
    // row 0 stays empty until e is added.
    for (const char* id : {"a", "b", "c", "d"}) panel->addRoomUserData(member(id));
    EXPECT_EQ(room->rowUser(0), "a");
    EXPECT_EQ(room->rowUser(2), "c") << "a fourth member is not shown";
    panel->removeRoomUserData("a");
    EXPECT_FALSE(room->rowShowsMember(0));
    {
        LogCapture log;
        // Removing an id that sits in no row changes nothing and writes a line to the log. The
        // capture is limited to this block.
        panel->removeRoomUserData("nobody");
        EXPECT_TRUE(log.has("移除的玩家不在排队列表中"));
    }
    panel->addRoomUserData(member("e"));
    EXPECT_EQ(room->rowUser(0), "e") << "the first free row, above rows still taken";
    EXPECT_TRUE(room->rowShowsMember(0));
    // A second opening shows every row empty.
    panel->intoRoom(stage("open", true, 5));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(room->rowUser(r), "");
        EXPECT_FALSE(room->rowShowsMember(r));
    }
}

TEST_F(PanelTeamFightTest, EachCountdownStartsAgainFromItsValueAndStopsWithTheRoom) {
    build();
    panel->intoRoom(stage("open", true, 5));
    auto room = content().roomView();
    panel->teamLastTime(15);
    EXPECT_TRUE(room->countdownRunning());
    // Five of the 15 seconds pass before the second value arrives. The new value starts a fresh
    // countdown in place of the old one, and leaving the room for the list stops it.
    clock->advance(5000);
    step();
    panel->teamLastTime(15);
    EXPECT_TRUE(room->countdownRunning());
    panel->showTeamFightInst();
    EXPECT_FALSE(room->countdownRunning());
    EXPECT_EQ(content().showing(), TeamFightContent::View::List);
}

TEST_F(PanelTeamFightTest, BackFromTheRoomRaisesTheRoomBackEventOnceAndReturnsToTheList) {
    build();
    panel->intoRoom(stage("open", true, 5));
    panel->teamLastTime(15);
    // Back in the room does three things in one call: it raises the event, returns to the list and
    // stops the countdown, with no help from the controller.
    content().onBack();
    EXPECT_EQ(raised(), std::vector<std::string>{IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_ROOM_BACK});
    EXPECT_EQ(content().showing(), TeamFightContent::View::List);
    EXPECT_FALSE(content().roomView()->countdownRunning());
    content().onBack();
    EXPECT_EQ(events.got.size(), 1u) << "back from the list goes home, raising nothing";
}

// Each view comes in through the common panel fade-in, held by the fade until its end and then standing in the
// content, centred by its size (the room 50 px lower); a view switch mid-fade gives the earlier fade up.
TEST_F(PanelTeamFightTest, AViewFadesInThroughTheCommonMotionAndAnotherSwitchGivesTheFadeUp) {
    // The motion has to be registered before build(), since the list starts to fade in as soon as
    // the content is made. It runs from alpha 0 at index 0 to index 6, so the loops of 12 frames
    // below leave time to spare.
    UIXmlInfoManager::instance().mapCommonInfo["panel_fade_in.xml"] = std::make_shared<XMLInfo>(parseXml(motionXml(
        "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
        {{"index=\"0\" tweenSnap=\"true\"", "alphaMultiplier=\"0\""}, {"index=\"6\""}})));
    // A view counts as standing in the content only when its layer hangs directly under the
    // content's own layer. While a fade holds it, its parent is another one and this gives false.
    auto inContent = [&](const std::shared_ptr<GpuLayerDisplayBase>& v) {
        return v && v->panelBottomLayer()->parent() == content().panelBottomLayer().get();
    };
    build();
    auto list = content().instView();
    EXPECT_EQ(content().fadingView(), list);
    EXPECT_FALSE(inContent(list)) << "held by the fade";
    for (int i = 0; i < 12 && content().fadingView(); ++i) step();
    EXPECT_FALSE(content().fadingView());
    EXPECT_TRUE(inContent(list));
    EXPECT_EQ(list->x(), (1280 - TeamFightInst::WIDTH) / 2);
    EXPECT_EQ(list->y(), (720 - TeamFightInst::HEIGHT) / 2);
    // Counted after the list has landed, when no fade panel is present, so that one running fade
    // shows as exactly one more child.
    const int panelChildren = panel->numChildren();

    panel->intoRoom(stage("open", true, 5));
    auto room = content().roomView();
    EXPECT_FALSE(inContent(list)) << "both views off at a switch";
    EXPECT_EQ(panel->numChildren(), panelChildren + 1) << "the fade's own panel over the content";
    // Two frames are well short of the motion's end at index 6, so the switch back to the list
    // meets a fade that is still running.
    step(2);
    panel->showTeamFightInst();  // back before the room's fade ended
    for (int i = 0; i < 12 && content().fadingView(); ++i) step();
    EXPECT_TRUE(inContent(list));
    EXPECT_FALSE(inContent(room)) << "the given-up fade lands nothing";
    EXPECT_EQ(panel->numChildren(), panelChildren) << "nor leaves its panel behind";
    // After a fade was given up, the room must still be able to come in again and land normally,
    // with the list taken out of the content.
    panel->intoRoom(stage("open", true, 5));
    for (int i = 0; i < 12 && content().fadingView(); ++i) step();
    EXPECT_TRUE(inContent(room));
    EXPECT_FALSE(inContent(list));
    EXPECT_EQ(room->x(), (1280 - TeamFightRoom::WIDTH) / 2);
    EXPECT_EQ(room->y(), (720 - TeamFightRoom::HEIGHT) / 2 + 50);
    EXPECT_EQ(content().showing(), TeamFightContent::View::Room);
}

}  // namespace
