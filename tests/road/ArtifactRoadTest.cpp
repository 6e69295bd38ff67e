// Home's artifact button through the feature's unseal to an artifact activated and strengthened, as a player
// does it, headless on the manual clock against the local zone server in this process: each screen is drawn,
// the strengthen movie plays, and the server's stored artifact agrees with the client's.
#include <gtest/gtest.h>

#include "ZoneServer.h"
#include "features/artifact/IPanelArtifact.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/ArtifactLeft.h"
#include "features/artifact/ui/ArtifactOpen.h"
#include "features/artifact/ui/ArtifactStrengthen.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "model/hero/Artifact.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class ArtifactRoadTest : public test::RoadFixture {};

TEST_F(ArtifactRoadTest, ANewPlayerActivatesAndStrengthensAnArtifactFromHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    auto& user = *UserManager::instance().user;
    // Money for the activation and a strengthen, held alike by the server's record and the client's.
    account->user->money = 10000;
    user.setMoney(10000);
    // A new player's start items hold the unseal item for the four charges (25 each) of the feature's bar.
    const auto items = user.readMaterials(601).getAmount("i020");
    ASSERT_GE(items, 4);

    const auto homeShot = shot(program, "road-artifact-1-home");
    home()->homeContent()->guideClickBtn(HomeKeys::ARTIFACT);
    auto screen = [&] { return panel<PanelArtifact>(IPanelArtifact::ID); };
    // A feature not yet charged opens on its unseal view; each charge is a request the server answers.
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(IPanelArtifact::ID) && s->artifactContent()->built() && s->artifactContent()->openView() &&
               s->artifactContent()->attached(s->artifactContent()->openView());
    })) << "no unseal view for a feature not yet charged";
    frames(program, 20);
    const auto unsealShot = shot(program, "road-artifact-1-unseal");
    expectDrawn(unsealShot, "the unseal view");
    auto& open = *screen()->artifactContent()->openView();
    for (int charge = 1; charge <= 4; ++charge) {
        ASSERT_TRUE(open.chargeButton());
        frames(program, 30);  // the button takes touches again a moment after a tap
        tap(program, *open.chargeButton()->skinLayer());
        ASSERT_TRUE(until(program, [&] { return account->user->unsealExp == 25 * charge && user.unsealExp == 25 * charge; }))
            << "charge " << charge << " was never answered: server " << account->user->unsealExp << ", client "
            << user.unsealExp;
        if (charge != 1) continue;
        // A quarter charged: the bar's blue fill shows over its first quarter, and its rest is still the trough.
        frames(program, 20);
        ASSERT_TRUE(open.bar());
        const auto bar = open.bar()->getBounds(nullptr);
        const auto chargedShot = shot(program, "road-artifact-1-unseal-quarter");
        const auto blue = [](uint32_t r, uint32_t g, uint32_t b) { return b > 150 && b > r + 60 && b > g + 20; };
        const gpu::Rectangle filled(bar.x + bar.width * 0.05, bar.y, bar.width * 0.15, bar.height);
        const gpu::Rectangle empty(bar.x + bar.width * 0.4, bar.y, bar.width * 0.5, bar.height);
        EXPECT_GT(test::shots::count(chargedShot, filled, blue), size_t(filled.width * 4)) << "no blue fill at 25 %";
        EXPECT_EQ(test::shots::count(chargedShot, empty, blue), 0u) << "the fill runs past 25 %";
    }
    EXPECT_EQ(user.readMaterials(601).getAmount("i020"), items - 4) << "each charge takes its item";
    EXPECT_EQ(account->user->materials["601"]["i020"], items - 4) << "client and server disagree on the items";
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(IPanelArtifact::ID) && s->artifactContent()->built() && s->artifactContent()->heroSelect() &&
               s->artifactContent()->heroSelect()->list() && !s->artifactContent()->heroSelect()->list()->itemList().empty();
    })) << "no hero list after the full bar";
    frames(program, 20);
    const auto listShot = shot(program, "road-artifact-2-heroes");
    expectDrawn(listShot, "the artifact hero list");
    EXPECT_GT(difference(homeShot, listShot), 0.2);

    auto& content = *screen()->artifactContent();
    // The tutorial's hook, as a tap on the first card does.
    content.guideSelectHero(0);
    ASSERT_TRUE(until(program, [&] { return content.attached(content.detail()); })) << "the first hero shows no artifact";
    ASSERT_TRUE(until(program, [&] { return !content.fading(); })) << "the artifact never fades in";
    auto& detail = *content.detail();
    ASSERT_TRUE(detail.activateButton() && detail.activateButton()->enabled()) << "the activation is not open";
    const std::string dataId = content.hero()->dataId;
    frames(program, 10);
    const auto activateShot = shot(program, "road-artifact-3-activation");
    expectDrawn(activateShot, "the activation view");
    tap(program, *detail.activateButton()->skinLayer());
    ASSERT_TRUE(until(program, [&] {
        auto a = user.readArtifactByHeroId(dataId);
        return a && !content.fading() && !detail.activateButton()->visible();
    })) << "the activation was never answered";

    tapWidget(program, *content.left()->tab(1));
    ASSERT_TRUE(until(program, [&] {
        auto s = content.strengthen();
        return s && content.attached(s) && s->strengthenButton() && s->strengthenButton()->enabled();
    })) << "no strengthen layer";
    frames(program, 10);
    const auto strengthenShot = shot(program, "road-artifact-4-strengthen");
    expectDrawn(strengthenShot, "the strengthen layer");
    EXPECT_GT(difference(activateShot, strengthenShot), 0.02);
    const double money = user.money();
    tap(program, *content.strengthen()->strengthenButton()->skinLayer());
    ASSERT_TRUE(until(program, [&] { auto a = user.readArtifactByHeroId(dataId); return a && a->strengthenLevel == 1; }))
        << "the strengthen was never answered";
    EXPECT_EQ(content.strengthen()->resultShown(), 1) << "the first step always succeeds and plays its movie";
    frames(program, 5);
    const auto movieShot = shot(program, "road-artifact-5-movie");
    EXPECT_GT(difference(strengthenShot, movieShot), 0.001) << "the success movie draws over the layer";
    EXPECT_LT(user.money(), money);

    DHeroInfoPtr stored;
    for (const auto& h : account->user->allHeroes)
        if (h && h->dataId == dataId) stored = h;
    ASSERT_TRUE(stored && stored->artifact);
    EXPECT_EQ(stored->artifact->strengthenLevel, 1);
    EXPECT_EQ(account->user->money, user.money()) << "client and server disagree on the cost";
}

}  // namespace
}  // namespace vt
