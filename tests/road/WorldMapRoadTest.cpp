// Home's world-map building to a won cell fight, as a player does it, headless on the manual clock against the
// local zone server in this process: the area's grid opens, the player explores towards a monster, fights it
// with the starter heroes, and the monster's cell is open on the client and in the server's stored map alike.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/PanelFightResult.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestMaskMultiLayer.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "features/worldmap/ui/PanelForest.h"
#include "frame/ConfirmModule.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class WorldMapRoadTest : public test::RoadFixture {
protected:
    std::shared_ptr<PanelForest> forest() { return panel<PanelForest>(IPanelForest::ID); }
    std::shared_ptr<PanelTactical> tactical() { return panel<PanelTactical>(PanelTactical::ID); }
    // Dialogs and the reward screen a step brings are put away, as a player closes them.
    void dismiss(Program& p) {
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->hideTop();
        frames(p, 5);
    }
    // A tap on a cell of the grid where the stage shows its diamond's middle, once the grid takes touches again
    // (a boss reveal holds them while it plays), as a player waits for it.
    void tapCell(Program& p, int32_t x, int32_t y) {
        auto& grid = *forest()->forestContent()->search();
        ASSERT_TRUE(until(p, [&] { return grid.touchable(); }, 200)) << "the grid never took touches again";
        const auto o = ForestSearch::cellOrigin(x, y, H);
        const auto at = grid.lattice()->panelBottomLayer()->localToGlobal({o.first + 90, o.second});
        tapAt(p, at.x, at.y);
    }
};

TEST_F(WorldMapRoadTest, ANewPlayerWinsACellFightOfTheFirstAreaFromHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    const auto homeShot = shot(program, "road-forest-1-home");
    const auto& opened = *home()->homeContent()->visibility();
    ASSERT_TRUE(opened.count(HomeKeys::FOREST) && opened.at(HomeKeys::FOREST)) << "the world-map building is locked";
    auto building = home()->homeContent()->homeScene()->holderOf(HomeKeys::FOREST);
    ASSERT_TRUE(building);
    tap(program, *building);
    ASSERT_TRUE(until(program, [&] {
        auto f = forest();
        return f && onPanel(IPanelForest::ID) && f->forestContent()->current() == IPanelForest::FOREST_PANEL_ENTRANCE &&
               f->forestContent()->entrance()->polygons().size() == 2;
    })) << "no world-map pages after the world-map building";
    frames(program, 30);
    const auto pagesShot = shot(program, "road-forest-2-pages");
    expectDrawn(pagesShot, "the world-map pages");
    EXPECT_GT(difference(homeShot, pagesShot), 0.2);
    {
        // A new player may enter the forest but not the marsh (level 10): along one row of the page picture the
        // marsh's outline is shaded and the forest's is not; each area wears its plate, the marsh its level.
        auto* page = forest()->forestContent()->entrance()->currentPage();
        ASSERT_TRUE(page && page->mask() && page->mask()->finished()) << "the page's mask movie never finished";
        const auto& mask = *page->mask();
        const auto light = [&](int x, int y) {
            const uint8_t* p = &pagesShot.pixels[(size_t(y) * size_t(pagesShot.width) + size_t(x)) * 4];
            return int(p[0]) + int(p[1]) + int(p[2]);
        };
        EXPECT_LT(light(760, 440), light(700, 440) * 6 / 10) << "the marsh is shaded";
        EXPECT_GT(light(300, 440), light(180, 440) * 9 / 10) << "the forest is not";
        for (const char* area : {"fd_01", "fd_02"}) {
            ASSERT_TRUE(mask.titles().count(area)) << area;
            auto& plate = *mask.titles().at(area);
            EXPECT_GT(shareDrawnBy(program, plate, plate.getBounds(nullptr), pagesShot), 0.5) << area << "'s plate";
        }
        ASSERT_TRUE(mask.levelLines().count("fd_02"));
        EXPECT_FALSE(mask.levelLines().count("fd_01"));
        auto& line = *mask.levelLines().at("fd_02");
        const auto box = line.getBounds(nullptr);
        EXPECT_GT(shareDrawnBy(program, line, box, pagesShot), 0.2) << "the marsh's level line";
        EXPECT_GT(test::shots::count(pagesShot, box, [](uint32_t r, uint32_t g, uint32_t b) { return r > 180 && g < 120 && b < 80; }), 20u)
            << "the level's digits are red";
        EXPECT_NEAR(box.x + box.width / 2, 910, 3) << "the line is centred under the marsh's plate";
    }

    // The first area's outline, tapped at its middle.
    const auto& outline = forest()->forestContent()->entrance()->polygons().at("fd_01");
    double cx = 0, cy = 0;
    for (const auto& [x, y] : outline) cx += x, cy += y;
    cx /= double(outline.size()), cy /= double(outline.size());
    tapAt(program, cx, cy + double(int32_t((H - 960) / 2)));
    auto& user = *UserManager::instance().user;
    ASSERT_TRUE(until(program, [&] { return user.forest->readExplore("F_01") && forest()->forestContent()->current() == 1; }))
        << "the area's grid never opened";
    frames(program, 30);
    auto explore = user.forest->readExplore("F_01");
    // The lattice lies over the area's picture: the open cells show their own look.
    {
        auto& g = *forest()->forestContent()->search();
        EXPECT_EQ(g.panelBottomLayer()->getChildIndex(g.lattice()->panelBottomLayer().get()), 1) << "the picture covers the grid";
    }
    const auto gridShot = shot(program, "road-forest-3-grid");
    expectDrawn(gridShot, "the grid");

    // Towards the nearest monster through cells that hold no fight: the exit portal is left alone.
    const auto monsterNear = [&]() -> std::optional<std::pair<int32_t, int32_t>> {
        for (const auto& [key, e] : explore->events) {
            auto cell = forestCellOf(key);
            if (e && e->type == 2 && !e->pass && cell && explore->canExplore(cell->first, cell->second)) return cell;
        }
        return std::nullopt;
    };
    for (int guard = 0; guard < 40 && !monsterNear(); ++guard) {
        std::optional<std::pair<int32_t, int32_t>> next;
        for (int32_t x = 0; x < 6 && !next; ++x)
            for (int32_t y = 0; y < 6 && !next; ++y) {
                auto e = explore->readUserEvent(x, y);
                if (explore->canExplore(x, y) && (!e || e->type <= 1 || e->pass)) next = std::make_pair(x, y);
            }
        ASSERT_TRUE(next) << "no safe cell left to explore";
        const size_t before = explore->opens().size();
        tapCell(program, next->first, next->second);
        ASSERT_TRUE(until(program, [&] { return explore->opens().size() > before; }, 200)) << "the step was never answered";
        dismiss(program);
        explore = user.forest->readExplore("F_01");
    }
    auto target = monsterNear();
    ASSERT_TRUE(target) << "no monster within reach";
    tapCell(program, target->first, target->second);
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation for the monster";
    frames(program, 30);
    auto info = tactical()->tacticalContent()->infoBlock();
    ASSERT_TRUE(info && info->heroListView());
    for (const auto& card : info->heroListView()->itemList()) {
        tap(program, *card->panelBottomLayer());
        frames(program, 10);
    }
    tap(program, *info->commonArea()->starBtn()->skinLayer());
    auto fm = FightModule::instance();
    ASSERT_TRUE(until(program, [&] { return fm->isFighting(); }, 600)) << "no battle after the formation's start";
    ASSERT_TRUE(until(program, [&] { return panel<PanelFightResult>(PanelFightResult::ID) && onPanel(PanelFightResult::ID); },
                      30 * 200))
        << "the cell fight never reached its result";
    frames(program, 60);
    EXPECT_FALSE(ForestModule::instance()->pendingInstanceFinish().held()) << "the settlement is still held";
    EXPECT_TRUE(explore->isOpen(target->first, target->second)) << "the won cell is not open on the client";
    // The server's map, as it answers the next entry, holds the cell open too.
    ForestModule::instance()->onForestEnter("F_01");
    ASSERT_TRUE(until(program, [&] { return user.forest->readExplore("F_01") != explore; }, 200));
    EXPECT_TRUE(user.forest->readExplore("F_01")->isOpen(target->first, target->second)) << "the server lost the won cell";
}

}  // namespace
}  // namespace vt
