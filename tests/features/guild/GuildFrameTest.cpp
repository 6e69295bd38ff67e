// The guild screen's frame, headless: a sub-view switch fades the new view in and lets it join the frame at the
// fade's end, the view already shown stays as it is, and the top bar's back leads from the other guilds to the
// details, from the information view, patrol and bounty to the home view, without a request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/anim/UIXmlInfoManager.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/ShortMotions.h"

using namespace vt;
using namespace vt::test;

namespace {

const Rgb BAND{64, 64, 160};

class GuildFrameTest : public ScreenFixture<PanelGuild> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GuildScreens::install();
        const std::vector<Region> common = {{"Dummy", 4, 4, 0x00000000}, {"black_grid9", 8, 8, 0x6B6BFFFF}};
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelGuild::ID, common));
        engine = headlessEngine(1280, 720);
        engine->stage().setColor(0x000000);
        engine->stage().addChild(panel);
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        events.got.clear();
    }
    void TearDown() override {
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        panel->removeFromParent();
        engine.reset();
        ScreenFixture::TearDown();
    }
    GuildContent& content() { return *panel->guildContent(); }
    void back() {
        content().pressBack();
        step(10);
    }
    image::Bitmap draw() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    std::unique_ptr<gpu::Engine> engine;
};

std::vector<GuildUiDataPtr> guilds(int n) {
    std::vector<GuildUiDataPtr> out;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<GuildUiData>();
        g->id = "g" + std::to_string(i);
        out.push_back(g);
    }
    return out;
}

}  // namespace

TEST_F(GuildFrameTest, ASwitchFadesTheViewInAndItJoinsTheFrameAtTheEndTheShownOneStaysPut) {
    installShortMotions();  // the panel fade-in lasts six frames
    panel->setSearchList(guilds(3));
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    EXPECT_FALSE(content().viewShown()) << "the new view fades in first";
    step(2);
    EXPECT_FALSE(content().viewShown()) << "half-way";
    const int rowX = GuildContent::SEARCH_LIST_X + 400, rowY = GuildContent::SEARCH_LIST_Y + 50;
    step(8);
    EXPECT_TRUE(content().viewShown()) << "in the frame once the fade has ended";
    step(2);
    EXPECT_TRUE(near(at(draw(), rowX, rowY), BAND, 8)) << "its rows in place";

    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    EXPECT_TRUE(content().viewShown()) << "the view shown already plays no fade";

    // A redraw during the fade hands it to the new view, which still joins at the end.
    panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    step(2);
    panel->setVipLevel(1, 0.1);
    panel->showHeroList({}, {});
    EXPECT_FALSE(content().viewShown());
    step(10);
    EXPECT_TRUE(content().viewShown());
}

TEST_F(GuildFrameTest, BackFromTheOtherGuildsShowsTheDetailsThenTheHomeAndPatrolAndBountyLeadHome) {
    struct Case {
        int from;
        bool others;
        std::vector<int> after;  // the view shown after each back
        const char* what;
    };
    const Case cases[] = {
        {IPanelGuild::GUILD_PANEL_INFO, true, {IPanelGuild::GUILD_PANEL_INFO, IPanelGuild::GUILD_PANEL_INDEX},
         "the other guilds: first the details, then home"},
        {IPanelGuild::GUILD_PANEL_INFO, false, {IPanelGuild::GUILD_PANEL_INDEX}, "the details lead home"},
        {IPanelGuild::GUILD_PANEL_PATROL, false, {IPanelGuild::GUILD_PANEL_INDEX}, "patrol leads home"},
        {IPanelGuild::GUILD_PANEL_BOUNTY, false, {IPanelGuild::GUILD_PANEL_INDEX}, "bounty leads home"}};
    for (const auto& c : cases) {
        panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        panel->showPanel(c.from);
        if (c.others) panel->showOtherGuildList(guilds(2));
        else if (c.from == IPanelGuild::GUILD_PANEL_INFO) panel->showGuildDetail(guilds(1)[0], "");
        step(10);
        events.got.clear();
        for (size_t i = 0; i < c.after.size(); ++i) {
            back();
            EXPECT_EQ(panel->shownPanel(), c.after[i]) << c.what << ", back " << i + 1;
        }
        if (c.others) {
            EXPECT_EQ(content().infoTab, 0) << c.what << ": the details";
        }
        EXPECT_TRUE(events.got.empty()) << c.what << ": nothing is asked of the server";
    }
}
