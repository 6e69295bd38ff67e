// The co-op screen as a player meets it: a player who owns a pet and has a team-fight formation on the server
// opens the team-fight screen from home, taps an open stage into a matching room, and goes back to the stage
// list from the top bar. The program and the local zone server run as in the other roads (test::RoadFixture);
// each stop is saved to road-screenshots/ and checked by its pixels.
#include <gtest/gtest.h>

#include "features/home/ui/HomeKeys.h"
#include "features/teamfight/PanelTeamFight.h"
#include "features/teamfight/TeamFightInst.h"
#include "features/teamfight/TeamFightInstItem.h"
#include "features/teamfight/TeamFightRoom.h"
#include "features/teamfight/TeamFightStrip.h"
#include "model/user/UserRozivi.h"
#include "model/user/UserTacticalData.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/RoadFixture.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {
namespace {

class TeamFightRoadTest : public test::RoadFixture {
protected:
    std::shared_ptr<PanelTeamFight> teamFight() { return panel<PanelTeamFight>(IPanelTeamFight::ID); }
    TeamFightContent& content() { return *teamFight()->teamFightContent(); }

    // The created player gets its first pet and a team-fight formation of its first two heroes and that pet on
    // the server, as the dragon screen and the formation screen would leave them; the next login brings both.
    void giveTeamFightFormation() {
        auto& u = *account->user;
        ASSERT_GE(u.allHeroes.size(), 2u) << "the new player has fewer than two heroes";
        if (!u.rozivi) u.rozivi = std::make_shared<DRoziviInfo>();
        auto pet = std::make_shared<DRoziviPetInfo>();
        pet->index = 0;
        u.rozivi->pets = {pet};
        auto tc = std::make_shared<DUserTacticalInfo>();
        tc->id = "slots_team_fight";
        tc->heroIdSlots = std::vector<std::optional<std::string>>{u.allHeroes[0]->id, u.allHeroes[1]->id};
        tc->roziviPetIdxSlots = std::vector<amf::Value>{amf::Value(0)};
        if (!u.tacticalList) u.tacticalList.emplace();
        u.tacticalList->push_back(tc);
        ASSERT_TRUE(server->store().save(account));
    }

    // Home raises the team-fight key as its tutorial does (no control of the town raises it); the screen comes
    // with the formation strip and the stage cards, each card with its picture.
    void openTeamFight(Program& p) {
        home()->homeContent()->guideClickBtn(HomeKeys::TEAM_FIGHT);
        ASSERT_TRUE(until(p, [&] {
            auto t = teamFight();
            if (!t || !onPanel(IPanelTeamFight::ID) || !t->teamFightContent()->built()) return false;
            auto& c = *t->teamFightContent();
            if (c.fadingView() || c.showing() != TeamFightContent::View::List) return false;
            auto* card = c.instView()->card(0);
            return card && card->pictureShown();
        })) << "no stage list with its cards after home's team-fight key";
        frames(p, 20);
    }
    void tapOpenStage(Program& p, TeamFightInstItem& card) {
        ASSERT_TRUE(card.clickable()) << "the first stage is not open";
        tapWidget(p, card);
        ASSERT_TRUE(until(p, [&] {
            auto room = content().roomView();
            return room && content().showing() == TeamFightContent::View::Room && !content().fadingView() &&
                   room->rowShowsMember(0);
        }, 300)) << "no room with the player's row after the stage card";
        frames(p, 10);
    }
    void tapBack(Program& p) {
        auto* top = dynamic_cast<PanelTop*>(content().topPanel());
        ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK)) << "no back button in the top bar";
        tap(p, *top->topContent()->button(TopContent::BACK)->skinLayer());
        ASSERT_TRUE(until(p, [&] {
            return content().showing() == TeamFightContent::View::List && !content().fadingView();
        }, 120)) << "back from the room did not lead to the stage list";
        frames(p, 10);
    }
    bool serverSays(const std::string& part) const {
        for (const auto& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TeamFightRoadTest, APlayerOpensTheStageListEntersARoomByTapAndGoesBack) {
    freshClient();
    {
        Program first(options());
        ASSERT_NO_FATAL_FAILURE(reachCover(first));
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(first));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(first));
        ASSERT_NO_FATAL_FAILURE(createPlayer(first));
    }
    ASSERT_NO_FATAL_FAILURE(giveTeamFightFormation());
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(reachCover(program));
    ASSERT_NO_FATAL_FAILURE(loginAsGuest(program));
    ASSERT_TRUE(until(program, [&] {
        return UserManager::instance().user && onPanel(PanelHome::ID) && home()->homeContent()->homeScene();
    })) << "the second login did not reach home";
    frames(program, 60);
    const auto homeShot = shot(program, "road-teamfight-1-home");
    expectDrawn(homeShot, "home");

    ASSERT_NO_FATAL_FAILURE(openTeamFight(program));
    const auto listShot = shot(program, "road-teamfight-2-stages");
    expectDrawn(listShot, "the team-fight stage list");
    EXPECT_GT(difference(homeShot, listShot), 0.2) << "the stage list still looks like home";
    auto list = content().instView();
    auto* card = list->card(0);
    ASSERT_TRUE(card);
    EXPECT_GT(shareDrawnByWidget(program, *card, boxOf(*card), listShot), 0.2) << "the first stage card is not drawn";
    auto& badge = *card->levelBadgeNumber();
    EXPECT_GT(shareDrawnBy(program, badge, badge.getBounds(nullptr), listShot), 0.1)
        << "the level badge's number is not drawn";
    ASSERT_TRUE(list->strip()->heroIn(2)) << "the formation's first hero is not in its frame";
    EXPECT_EQ(list->strip()->heroIn(2)->id, account->user->allHeroes[0]->id);
    EXPECT_GT(shareDrawnByWidget(program, *list->strip(), boxOf(*list->strip()), listShot), 0.1)
        << "the formation strip is not drawn";

    ASSERT_NO_FATAL_FAILURE(tapOpenStage(program, *card));
    const auto roomShot = shot(program, "road-teamfight-3-room");
    expectDrawn(roomShot, "the room");
    EXPECT_GT(difference(listShot, roomShot), 0.05) << "the room looks like the stage list";
    auto room = content().roomView();
    EXPECT_EQ(room->rowUser(0), playerId);
    // The room builds the player's row from the server's record of the formation, the stage list from the
    // player's own heroes: the same heroes in the same armor give the same number.
    ASSERT_TRUE(room->rowFightingText(0) && list->fightingText());
    EXPECT_EQ(room->rowFightingText(0)->text(), list->fightingText()->text());
    EXPECT_FALSE(room->rowShowsMember(1)) << "a second row filled with nobody matched";
    EXPECT_GT(shareDrawnByWidget(program, *room->rowMember(0), boxOf(*room->rowMember(0)), roomShot), 0.1)
        << "the player's row is not drawn";
    EXPECT_GT(shareDrawnByWidget(program, *room->stageCard(), boxOf(*room->stageCard()), roomShot), 0.2)
        << "the chosen stage's card is not drawn";
    ASSERT_TRUE(room->countdownRunning());
    auto& digits = *room->countdownNumber();
    ASSERT_GT(digits.row()->numChildren(), 0) << "the countdown shows no digit";
    EXPECT_GT(shareDrawnBy(program, digits, digits.getBounds(nullptr), roomShot), 0.1) << "the countdown is not drawn";
    EXPECT_TRUE(serverSays("<- 1038001")) << "the card's tap asked for no match";

    ASSERT_NO_FATAL_FAILURE(tapBack(program));
    const auto backShot = shot(program, "road-teamfight-4-stages-again");
    expectDrawn(backShot, "the stage list after the room");
    EXPECT_LT(difference(listShot, backShot), 0.05) << "back from the room does not show the stage list as it was";
    EXPECT_FALSE(room->countdownRunning());
    ASSERT_TRUE(until(program, [&] { return serverSays("team fight room 1 closed"); }, 60))
        << "leaving the room did not cancel the match on the server";
}

}  // namespace
}  // namespace vt
