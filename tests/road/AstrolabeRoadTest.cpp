// Home's astrolabe button to a point lit, as a player does it, headless on the manual clock against the local
// zone server in this process: the chart list and a chart's detail are drawn, the first point of the first chart
// is lit on the client and in the server's stored player alike, and the screen total's fighting value rises.
#include <gtest/gtest.h>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "features/hero/astrolabe/IPanelAstrolabe.h"
#include "features/hero/astrolabe/ui/AstrolabeDetail.h"
#include "features/hero/astrolabe/ui/AstrolabeIndex.h"
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "model/user/AstrolabeRules.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

// Walks from home into the first chart, lights its first point and compares the client's user with
// the server's account record. Each screen is waited for before its parts are used, and the
// fighting text, the chart's id and the earlier shots are kept as the values to compare against.
// The card is tapped on the screen, while home's button, the point and the way back are triggered
// by direct calls. The order matters: the point's state and the total are read only after the
// client's record shows the activation.
class AstrolabeRoadTest : public test::RoadFixture {};

TEST_F(AstrolabeRoadTest, ANewPlayerLightsAPointOfTheFirstChartFromHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    auto& user = *UserManager::instance().user;

    const auto homeShot = shot(program, "road-astrolabe-1-home");
    home()->homeContent()->guideClickBtn(HomeKeys::ASTROLABE);
    auto screen = [&] { return panel<PanelAstrolabe>(IPanelAstrolabe::ID); };
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(IPanelAstrolabe::ID) && s->astrolabeContent()->built() && s->astrolabeContent()->index()->list() &&
               !s->astrolabeContent()->index()->list()->itemList().empty();
    })) << "no chart list after home's astrolabe button";
    frames(program, 20);
    const auto indexShot = shot(program, "road-astrolabe-2-charts");
    expectDrawn(indexShot, "the chart list");
    EXPECT_GT(difference(homeShot, indexShot), 0.2);
    auto& content = *screen()->astrolabeContent();
    // Kept as a string of its own, so the comparison after the activation is with the old text and
    // not with the updated field.
    const std::string before = content.index()->fightingText();

    // The list holds general items, so the cast is what gives access to the chart. The list keeps
    // ownership of the card.
    auto* card = dynamic_cast<AstrolabeItem*>(content.index()->list()->itemList().front().get());
    ASSERT_TRUE(card && card->chart());
    const std::string chartId = card->chart()->id;
    ASSERT_FALSE(card->chart()->heroAry.empty());
    // The point must be ready to light before it is tapped; otherwise the wait for an answer below
    // would only run out.
    ASSERT_EQ(card->chart()->heroAry.front()->state, AstrolabePointUiData::STATE_CAN_ACTIVATION)
        << "a new player owns the first chart's first hero";
    tapWidget(program, *card);
    ASSERT_TRUE(until(program, [&] { return content.detailShown() && content.detail()->pageAt(0); }))
        << "a tap on the first chart shows no detail";
    frames(program, 10);
    const auto detailShot = shot(program, "road-astrolabe-3-detail");
    expectDrawn(detailShot, "the chart detail");
    EXPECT_GT(difference(indexShot, detailShot), 0.1);

    content.detail()->pageAt(0)->tapPoint(0);
    // The player may have no astrolabe data yet, and the chart no record, so both are looked up
    // anew and tested for null on each pass. A record with an empty point list does not count as
    // an answer.
    ASSERT_TRUE(until(program, [&] {
        const auto* record = user.astrolabe ? AstrolabeRules::readAstrolabe(*user.astrolabe, chartId) : nullptr;
        return record && !record->pointList.empty();
    })) << "the point's activation was never answered";
    frames(program, 10);
    EXPECT_EQ(content.detail()->pageAt(0)->chart()->heroAry.front()->state, AstrolabePointUiData::STATE_ALREADY_ACTIVATION);
    EXPECT_NE(content.index()->fightingText(), before) << "the screen total's fighting value stayed";
    ASSERT_TRUE(account->user->astrolabeInfo);
    // The server keys its open charts by the same id. The iterator and the pointer behind it are
    // both asserted before the lists are compared.
    auto stored = account->user->astrolabeInfo->openAstrolabes.find(chartId);
    ASSERT_NE(stored, account->user->astrolabeInfo->openAstrolabes.end());
    ASSERT_TRUE(stored->second);
    EXPECT_EQ(stored->second->pointList, AstrolabeRules::readAstrolabe(*user.astrolabe, chartId)->pointList)
        << "client and server disagree on the lit points";

    // Called while the detail is up, so it must go one level back to the list and hide the detail.
    content.onBack();
    EXPECT_TRUE(until(program, [&] { return content.indexShown(); })) << "back from a chart's detail leads to the chart list";
    EXPECT_FALSE(content.detailShown());
}

}  // namespace
}  // namespace vt
