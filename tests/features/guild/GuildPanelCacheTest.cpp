// The guild frame's sub-screen cache, headless: one sub-screen per key 0 to 5, made on first use with the
// frame's size and the same object on every later request, none for any other key; a request before the
// textures are in logs its development line and still makes the sub-screen; and what the module gives a
// sub-screen that is not shown lands in it and shows, as it was drawn, once the player switches to it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuildScreenFixture.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildIndex.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildPatrol.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"

using namespace vt;
using namespace vt::test;

namespace {

const Rgb GREEN{32, 255, 32};
const char* const EARLY = "请在贴图加载完的消息后，在获得相应面板";

class GuildPanelCacheTest : public GuildScreenFixture {
protected:
    void SetUp() override {
        GuildScreenFixture::SetUp();
        std::vector<Region> common = {{"Dummy", 4, 4, 0x00000000},
                                      {"green_grid9", 8, 8, 0x20FF20FF},
                                      {"line_grid9", 8, 8, 0x602020FF}};
        ASSERT_NO_FATAL_FAILURE(openGuild(common));
    }
    void showAndWait(int32_t key) {
        panel->showPanel(key);
        for (int i = 0; i < 30 && !content().viewShown(); ++i) step();
        ASSERT_TRUE(content().viewShown()) << key << " has faded in";
    }
};

}  // namespace

TEST_F(GuildPanelCacheTest, EachKeyHasOneSubScreenMadeWithTheFrameSizeAndOtherKeysNone) {
    // Made after a size change: each stands where a 1280 x 720 design is centred on 1480 x 820.
    content().setSize(1480, 820);
    const std::function<bool(GpuLayerDisplayBase*)> kinds[] = {
        [](GpuLayerDisplayBase* p) { return dynamic_cast<GuildSearch*>(p) != nullptr; },
        [](GpuLayerDisplayBase* p) { return dynamic_cast<GuildCreat*>(p) != nullptr; },
        [](GpuLayerDisplayBase* p) { return dynamic_cast<GuildIndex*>(p) != nullptr; },
        [](GpuLayerDisplayBase* p) { return dynamic_cast<GuildInfo*>(p) != nullptr; },
        [](GpuLayerDisplayBase* p) { return dynamic_cast<GuildPatrol*>(p) != nullptr; },
        [](GpuLayerDisplayBase* p) { return dynamic_cast<GuildBounty*>(p) != nullptr; }};
    for (int32_t key = 0; key < 6; ++key) {
        EXPECT_FALSE(content().hasPanel(key)) << key << ": nothing is made before it is asked for";
        const auto first = panel->getPanel(key);
        ASSERT_TRUE(first) << key;
        EXPECT_TRUE(kinds[key](first.get())) << key << ": the sub-screen of its key";
        EXPECT_EQ(panel->getPanel(key), first) << key << ": the cached one again";
        EXPECT_DOUBLE_EQ(first->x(), 100) << key;
        EXPECT_DOUBLE_EQ(first->y(), 50) << key;
    }
    for (const int32_t key : {-1, 6, 100}) EXPECT_FALSE(panel->getPanel(key)) << key;
}

TEST_F(GuildPanelCacheTest, AskedBeforeTheTexturesAreInItLogsTheLineAndStillMakesTheSubScreen) {
    LogCapture log;
    auto early = std::make_shared<GuildContent>();
    ASSERT_FALSE(early->built());
    const auto made = early->getPanel(IPanelGuild::GUILD_PANEL_PATROL);
    EXPECT_TRUE(dynamic_cast<GuildPatrol*>(made.get()));
    EXPECT_EQ(log.count(EARLY), 1u);
    EXPECT_EQ(early->getPanel(IPanelGuild::GUILD_PANEL_PATROL), made);
    EXPECT_EQ(log.count(EARLY), 1u) << "a cached one is handed out without the line";
    EXPECT_FALSE(early->getPanel(6));
    EXPECT_EQ(log.count(EARLY), 1u) << "no line for a key without a sub-screen";
    early->dispose();

    log.clear();
    EXPECT_TRUE(panel->getPanel(IPanelGuild::GUILD_PANEL_INFO));
    EXPECT_FALSE(log.has(EARLY)) << "none once the textures are in";
}

TEST_F(GuildPanelCacheTest, AReplyForASubScreenNotShownLandsInItAndShowsWhenSwitchedTo) {
    ASSERT_NO_FATAL_FAILURE(showAndWait(IPanelGuild::GUILD_PANEL_PATROL));
    // The running bounty, half received, reaches the bounty sub-screen through the cache while patrol shows.
    auto* bounty = dynamic_cast<IGuildBounty*>(panel->getPanel(IPanelGuild::GUILD_PANEL_BOUNTY).get());
    ASSERT_TRUE(bounty);
    bounty->inBounty(true);
    bounty->setTaskPropNum(5, 10);
    bounty->endTime(3'600'000);
    EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_PATROL) << "a reply switches nothing";
    EXPECT_TRUE(content().bounty().drawn()) << "drawn into while hidden";
    const int barY = GuildBounty::BOUNTY_BAR_Y + 8, half = GuildBounty::BOUNTY_BAR_X + GuildBounty::BAR_W / 4,
              rest = GuildBounty::BOUNTY_BAR_X + GuildBounty::BAR_W * 3 / 4;
    EXPECT_FALSE(near(at(draw(), half, barY), GREEN, 8)) << "nothing of it on the patrol";

    ASSERT_NO_FATAL_FAILURE(showAndWait(IPanelGuild::GUILD_PANEL_BOUNTY));
    const auto shot = draw();
    EXPECT_TRUE(near(at(shot, half, barY), GREEN, 8)) << "the bar as the reply left it";
    EXPECT_FALSE(near(at(shot, rest, barY), GREEN, 8)) << "half of it";

    // Away and back: the same sub-screen shows as it was left, not drawn again.
    const auto timeLine = content().bounty().bountyTimeLine();
    ASSERT_TRUE(timeLine);
    ASSERT_NO_FATAL_FAILURE(showAndWait(IPanelGuild::GUILD_PANEL_INDEX));
    ASSERT_NO_FATAL_FAILURE(showAndWait(IPanelGuild::GUILD_PANEL_BOUNTY));
    EXPECT_EQ(content().bounty().bountyTimeLine(), timeLine);
    EXPECT_TRUE(near(at(draw(), half, barY), GREEN, 8));
}

// The join and create tabs mark the tab touched last: a switch made by the module (the create form after a
// cancelled cost, say) leaves the highlight where it was.
TEST_F(GuildPanelCacheTest, TheTabsKeepTheTouchedTabAcrossSwitches) {
    const auto& tabs = content().tabGroup()->tabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_TRUE(tabs[0]->curTab()) << "the join tab is current from the start";
    ASSERT_NO_FATAL_FAILURE(showAndWait(IPanelGuild::GUILD_PANEL_CREAT));
    EXPECT_TRUE(tabs[0]->curTab());
    EXPECT_FALSE(tabs[1]->curTab());
    content().tabGroup()->setCurTab(IPanelGuild::GUILD_PANEL_CREAT);  // as a touch on it marks it
    ASSERT_NO_FATAL_FAILURE(showAndWait(IPanelGuild::GUILD_PANEL_SEARCH));
    EXPECT_TRUE(tabs[1]->curTab()) << "the search list shown by a reply keeps the create tab marked";
    EXPECT_TRUE(content().tabGroup()->visible());
}
