// The guild screen headless: the panel made by the UI root on a small common atlas, filled as the guild module
// fills it; its sub-views' controls raise the guild events with what was typed or tapped, and each view draws.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/classic/UI2DTextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "widgets/buttons/UIWidgetKit.h"

using namespace vt;
using namespace vt::test;

namespace {

GuildUiDataPtr guildView(const std::string& id, int32_t level) {
    auto g = std::make_shared<GuildUiData>();
    g->id = id;
    g->name = "会" + id;
    g->level = level;
    return g;
}

GuildTaskHeroUiDataPtr patrolHero(const std::string& name) {
    auto e = std::make_shared<GuildTaskHeroUiData>();
    e->hero = std::make_shared<HeroUiData>();
    e->hero->name = name;
    e->hero->dataId = "d_" + name;
    e->taskName = "巡逻";
    e->patrolTime = 90;
    return e;
}

class PanelGuildTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        GuildScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // The dot red, the titles green: what the pixel checks look for.
        putAtlas("ui_assets/zh-CN/commonRes", "commonRes.png",
                 {{"Dummy", 4, 4}, {"btn_tips", 24, 24, 0xFF2020FF}, {"guild_title_txt", 40, 20, 0x20FF20FF},
                  {"guild_patrol_title", 40, 20, 0x2020FFFF}});
        panel = std::dynamic_pointer_cast<PanelGuild>(UIMain::instance()->getPanel(IPanelGuild::ID));
        ASSERT_TRUE(panel);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(3);
    }
    GuildContent& content() { return *panel->guildContent(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    template <class E>
    std::shared_ptr<E> last() const {
        return events.got.empty() ? nullptr : std::dynamic_pointer_cast<E>(events.got.back());
    }
    image::Bitmap draw(gpu::Engine& engine) {
        step(3);
        engine.renderer().renderStage(engine.stage());
        return engine.renderer().readBackBuffer();
    }

    std::shared_ptr<PanelGuild> panel;
    MessageRecorder events;
};

}  // namespace

TEST_F(PanelGuildTest, TheLoadedFrameAsksForTheGuildAndShowsWhatWasSentBefore) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    panel->setSearchList({guildView("a", 1), guildView("b", 2)});
    EXPECT_EQ(panel->shownPanel(), -1) << "nothing shows before the textures";
    build();
    EXPECT_EQ(names().front(), SocietyModule::EVENT_TEXTURE_LOAD_COMPLETE);
    EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_SEARCH);
    panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_SEARCH) << "no bounty view: the shown one stays";
}

TEST_F(PanelGuildTest, TheSearchAndCreateFormsRaiseWhatWasTyped) {
    build();
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    ASSERT_TRUE(content().field());
    content().field()->setText("雄鹰");
    content().pressSearch();
    auto search = last<GuildSearchEvent>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->searchTxt, "雄鹰");

    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    events.got.clear();
    content().pressCreate();
    EXPECT_TRUE(events.got.empty()) << "an empty name sends nothing";
    content().field()->setText("一二三四五六七");
    content().pressCreate();
    auto create = last<GuildCreatEvent>();
    ASSERT_TRUE(create);
    EXPECT_EQ(create->guildName, "一二三四五六") << "twelve units, an ideograph counting two";
    EXPECT_EQ(GuildContent::cutName("ab一二三四五"), "ab一二三四五");
    EXPECT_EQ(GuildContent::cutName("abc一二三四五"), "abc一二三四");
}

TEST_F(PanelGuildTest, TheHomeViewSendsChatAndShowsItsDotOnlyWhenAsked) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    panel->guildData(guildView("g", 3));
    panel->setNoticeAry({});
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    auto quiet = draw(*engine);
    EXPECT_FALSE(near(at(quiet, 1190 + 12, 100 + 12), {255, 32, 32}, 8));
    EXPECT_TRUE(near(at(quiet, 20 + 5, 15 + 5), {32, 255, 32}, 8)) << "the guild title";
    panel->infoTipsVisible(true);
    auto dot = draw(*engine);
    EXPECT_TRUE(near(at(dot, 1190 + 12, 100 + 12), {255, 32, 32}, 8)) << "the information button's dot";

    ASSERT_TRUE(content().field());
    content().field()->setText(std::string(120, 'x'));
    content().pressSendChat();
    auto chat = last<GuildChatEvent>();
    ASSERT_TRUE(chat && chat->chatStr);
    EXPECT_EQ(chat->chatStr->size(), 100u) << "the chat limit";
    EXPECT_EQ(content().field()->text(), "");

    auto line = std::make_shared<GuildChatUiData>();
    line->chatStr = "晚上好";
    panel->addNotice(line);
    EXPECT_EQ(content().board.size(), 1u);
}

TEST_F(PanelGuildTest, APatrolHeroGoesIntoAFreeSlotAndTheSlotRaisesItsEvent) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    auto a = patrolHero("甲"), b = patrolHero("乙"), c = patrolHero("丙");
    auto running = patrolHero("丁");
    running->state = GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK;
    panel->showHeroList({a, b, c, running}, {{1, running}});
    panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    auto shot = draw(*engine);
    EXPECT_TRUE(near(at(shot, 20 + 5, 15 + 5), {32, 32, 255}, 8)) << "the patrol title";

    content().choosePatrolHero(a);
    EXPECT_EQ(content().patrolSlots[0], a);
    EXPECT_EQ(a->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_TASK_READY);
    content().choosePatrolHero(b);
    EXPECT_EQ(content().patrolSlots[0], b) << "the running slot keeps its patrol; the unsent choice gives way";
    EXPECT_EQ(a->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_EMPTY);
    EXPECT_EQ(content().patrolSlots[1], running);

    panel->starTask(5000, 0, 12);
    EXPECT_EQ(b->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK);
    EXPECT_EQ(b->quickTaskCash, 12);
    panel->endTask(1);
    EXPECT_EQ(running->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_RECEIVE_BONUS);
    EXPECT_EQ(GuildContent::countdown(3'723'000, 0), "01:02:03");
    EXPECT_EQ(GuildContent::countdown(0, 10), "00:00:00");
}
