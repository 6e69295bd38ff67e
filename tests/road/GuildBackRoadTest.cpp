// The guild screen left by its back button as a player leaves it: a new player taps the guild building on home,
// the guild screen comes with the top bar, and a tap at the back button where the stage shows it brings home
// back. Headless on the manual clock against the local zone server in this process.
#include <gtest/gtest.h>

#include "app/ui/UIMain.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/PanelGuild.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "model/user/UserManager.h"
#include "screens/top/PanelTop.h"
#include "support/RoadFixture.h"

namespace vt {
namespace {

class GuildBackRoadTest : public test::RoadFixture {
protected:
    HomeContent& content() { return *home()->homeContent(); }
    std::shared_ptr<PanelGuild> guild() { return panel<PanelGuild>(IPanelGuild::ID); }
    // Home is the current screen with its town, taking touches.
    void reachTown(Program& p) {
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && home() && content().homeScene(); }));
        if (content().guideIsTowPanel()) content().guideClickBack();
        ASSERT_TRUE(until(p, [&] { return !content().guideIsTowPanel() && content().touchable() && !content().clickPending(); }));
        frames(p, 30);
    }
    // The guild building tapped; the guild screen's list view (a player in no guild) stands in its frame.
    void openGuild(Program& p) {
        ASSERT_NO_FATAL_FAILURE(reachTown(p));
        auto building = content().homeScene()->holderOf(HomeKeys::SOCIETY);
        ASSERT_TRUE(building && building->stage()) << "home draws no guild building";
        tap(p, *building);
        ASSERT_TRUE(until(p, [&] {
            auto g = guild();
            return onPanel(IPanelGuild::ID) && g && g->stage() && g->guildContent()->built() &&
                   g->shownPanel() == IPanelGuild::GUILD_PANEL_SEARCH && g->guildContent()->viewShown() &&
                   g->guildContent()->touchable();
        })) << "no guild screen (current " << UIMain::instance()->newPanelID().value_or("none") << ")";
        frames(p, 30);
    }
    static bool within(const gpu::DisplayObject* o, const gpu::DisplayObject& ancestor) {
        for (; o; o = o->parent())
            if (o == &ancestor) return true;
        return false;
    }
    // The top bar's back button as the stage shows it.
    static std::shared_ptr<UISimpleButton> topBack() {
        auto top = panel<PanelTop>("PanelTop");
        return top ? top->topContent()->button(TopContent::BACK) : nullptr;
    }
};

TEST_F(GuildBackRoadTest, TheBackButtonWhereTheStageShowsItLeavesTheGuildScreenForHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    account->user->level = UserManager::instance().user->level = 30;

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        ASSERT_NO_FATAL_FAILURE(openGuild(program));
        const auto opened = shot(program, "road-guild-back-" + std::to_string(visit) + "-0-guild");
        expectDrawn(opened, "the guild screen");
        auto back = topBack();
        ASSERT_TRUE(back) << "no top bar with a back button";
        auto skin = back->skinLayer();
        ASSERT_TRUE(skin && skin->stage() && skin->visible()) << "the top bar's back button is not shown";
        const auto box = skin->getBounds(nullptr);
        EXPECT_GT(shareDrawnBy(program, *skin, box, opened), 0.1) << "the back button is covered";
        // A finger at the button's middle lands in the button's skin layer, which takes its touches: no layer of
        // the guild screen over it catches the finger first.
        const gpu::DisplayObject* hit =
            program.engine().stage().hitTest({box.x + box.width / 2, box.y + box.height / 2}, true);
        EXPECT_TRUE(within(hit, *skin)) << (hit ? "a touch there finds another object" : "a touch there finds nothing");

        tap(program, *skin);
        ASSERT_TRUE(until(program, [&] { return onPanel(PanelHome::ID); }))
            << "the back button left the guild screen up (current " << UIMain::instance()->newPanelID().value_or("none")
            << ")";
        EXPECT_FALSE(guild()) << "home disposes the guild screen";
        frames(program, 40);
        const auto home = shot(program, "road-guild-back-" + std::to_string(visit) + "-1-home");
        EXPECT_GT(difference(opened, home), 0.1) << "home is not drawn again";
    }
}

}  // namespace
}  // namespace vt
