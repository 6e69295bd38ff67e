// Home's artifact-trial building leads to the trial's chapter cards, a chapter's three difficulties and the
// information of the first; its fight is lost, revived for its price, won and settled once by the server. The
// trial's ranking button shows the trial's list over the trial screen, and its back returns there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/FightModule.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/view/panel/PanelBattle.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/arena/RankModule.h"
#include "features/arena/ui/PanelRank.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "features/trial/ArtifactBattleModule.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "features/trial/ui/ArtifactInstanceInfoContent.h"
#include "features/trial/ui/ArtifactInstanceListContent.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "frame/ConfirmModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/confirm/CommonConfirmContent.h"
#include "screens/confirm/ConfirmConsume.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

// Plays the trial by taps in a running Program and checks each stage on the drawn screen, in the
// client's user and in the server's account record. openChapters goes from home to the chapter
// cards and startWithEveryHero from the formation screen into a battle. Both lean on the state
// that freshClient, a new Program and newPlayerAtHome leave behind, in that order. Each screen is
// waited for with until before its parts are touched, since a panel lookup may give null earlier.
// Helpers that assert are called inside ASSERT_NO_FATAL_FAILURE, because a failed ASSERT leaves
// only the helper and not the test.
class ArtifactTrialRoadTest : public test::RoadFixture {
protected:
    // The relative luminance of a shot's pixel (RGBA).
    static double luminance(uint32_t p) {
        // The sRGB curve undone for one channel: 0 gives 0, 255 gives 1, and 128 gives about 0.216
        // rather than one half, so mid greys count as dark as they look.
        auto lin = [](uint32_t c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // Red sits in the top byte, so the shift alone isolates it; alpha in the lowest byte is
        // left out. The weights add up to 1: white gives 1.0 and pure red 0.2126.
        return 0.2126 * lin(p >> 24) + 0.7152 * lin((p >> 16) & 0xFF) + 0.0722 * lin((p >> 8) & 0xFF);
    }
    std::shared_ptr<PanelArtifactInstNew> trial() { return panel<PanelArtifactInstNew>(PanelArtifactInstNew::ID); }
    std::shared_ptr<PanelTactical> tactical() { return panel<PanelTactical>(PanelTactical::ID); }
    std::shared_ptr<PanelFightResult> result() { return panel<PanelFightResult>(PanelFightResult::ID); }
    // The cast yields null both when no panel stands under the id and when it is of another type,
    // so a caller tests the result while waiting.
    std::shared_ptr<PanelCommonConfirm> confirm() {
        return std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->getPanel(ConfirmModule::PANEL_ID));
    }
    // Every hero card in turn goes to the next free lead slot; the start button sends the formation.
    void startWithEveryHero(Program& p) {
        // The formation screen must already stand, as tactical() is used here without a null test;
        // the caller waits for the panel first.
        auto info = tactical()->tacticalContent()->infoBlock();
        ASSERT_TRUE(info && info->heroListView());
        for (const auto& card : info->heroListView()->itemList()) {
            tap(p, *card->panelBottomLayer());
            frames(p, 10);
        }
        ASSERT_TRUE(info->commonArea() && info->commonArea()->starBtn());
        tap(p, *info->commonArea()->starBtn()->skinLayer());
        ASSERT_TRUE(until(p, [&] { return FightModule::instance()->isFighting(); }, 600)) << "no battle after the start";
    }
    // Home's trial building, then the chapter cards once they stand.
    void openChapters(Program& p) {
        // A key missing from the map and a key stored as false both count as locked; count comes
        // first because at throws on a missing key.
        const auto& opened = *home()->homeContent()->visibility();
        ASSERT_TRUE(opened.count(HomeKeys::ARTIFACT_INST) && opened.at(HomeKeys::ARTIFACT_INST)) << "the trial building is locked";
        auto building = home()->homeContent()->homeScene()->holderOf(HomeKeys::ARTIFACT_INST);
        ASSERT_TRUE(building);
        tap(p, *building);
        ASSERT_TRUE(until(p, [&] { return chaptersShown(); })) << "no chapter cards after the trial building";
    }
    // The tests run from the outside in, each guarding the pointer the next one follows. An empty
    // list does not count as shown, so a caller may take the front card afterwards. The same test
    // serves for arriving from home and for coming back from the ranking.
    bool chaptersShown() {
        auto s = trial();
        return s && onPanel(PanelArtifactInstNew::ID) && s->trialContent()->built() && s->trialContent()->chapterViewShown() &&
               s->trialContent()->chapterList()->list() && !s->trialContent()->chapterList()->list()->itemList().empty();
    }
    // Looks n up as the stored difficulty number, not as an index, in chapter at01 of the server's
    // record. Null means that the trial, the chapter or the difficulty has no entry. The pointer
    // belongs to the record, so it is good only while that entry stays.
    const DUserDifficultyInfo* storedDifficulty(int32_t n) {
        const auto& t = account->user->artifactBattle;
        if (!t) return nullptr;
        for (const auto& e : t->entrancesList)
            if (e && e->id == "at01")
                for (const auto& d : e->difficultyList)
                    if (d && d->difficulty == n) return d.get();
        return nullptr;
    }
};

TEST_F(ArtifactTrialRoadTest, AFightIsLostRevivedWonAndSettledOnce) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // The revive's price, held alike by the server's record and the client's.
    account->user->cash = 50;
    // The record is edited in place and then saved, while the client keeps its own number and is
    // set separately. With both at 50, the later checks can expect the same remainder on either
    // side.
    server->store().save(account);
    UserManager::instance().user->setCash(50, std::string("TEST"));
    const auto homeShot = shot(program, "road-trial-1-home");

    ASSERT_NO_FATAL_FAILURE(openChapters(program));
    frames(program, 20);
    const auto chaptersShot = shot(program, "road-trial-2-chapters");
    expectDrawn(chaptersShot, "the trial's chapter cards");
    // A tap that left home standing would fail here. The difficulties are asked for only 0.05
    // below, since they appear within the same panel.
    EXPECT_GT(difference(homeShot, chaptersShot), 0.2);
    auto& content = *trial()->trialContent();
    ASSERT_TRUE(content.counter()) << "no fights-left counter";

    tapWidget(program, *content.chapterList()->list()->itemList().front());
    // The information block must have chosen a difficulty by itself, as nothing is tapped for it;
    // the checks below read shown()->id and the list's records without further null tests.
    auto difficultiesShown = [&] {
        return content.difficultyViewShown() && content.instanceList()->list() && content.info()->shown();
    };
    ASSERT_TRUE(until(program, difficultiesShown)) << "no difficulties after the chapter card";
    frames(program, 20);
    const auto difficultiesShot = shot(program, "road-trial-3-difficulties");
    expectDrawn(difficultiesShot, "the chapter's difficulties");
    EXPECT_GT(difference(chaptersShot, difficultiesShot), 0.05);
    // The star rules are read on their box: each line's lightest pixels stand well apart from the box's backdrop.
    {
        const auto& info = *content.info();
        ASSERT_TRUE(info.starBox());
        ASSERT_FALSE(info.starFields().empty()) << "no star rules drawn";
        // The bounds are used directly as pixel positions in the shot, so both must share one
        // coordinate system.
        const auto box = info.starBox()->getBounds(nullptr);
        std::vector<double> backdrop;
        // Samples a strip of the box, 4 pixels clear of its top and bottom edges. A box at x 100
        // with width 200 is read from column 210 to 259.
        for (int y = int(box.y + 4); y < int(box.y + box.height - 4); ++y)
            for (int x = int(box.x + box.width * 0.55); x < int(box.x + box.width * 0.8); ++x)
                backdrop.push_back(luminance(difficultiesShot.pixel(x, y)));
        // The median stands for the backdrop, so a minority of bright pixels in the strip does not
        // raise it as an average would. nth_element puts the middle value in place without sorting
        // the rest.
        std::nth_element(backdrop.begin(), backdrop.begin() + backdrop.size() / 2, backdrop.end());
        const double ground = backdrop[backdrop.size() / 2];
        for (const auto& f : info.starFields()) {
            const auto line = f->getBounds(nullptr);
            // Starting at 0 makes a line with empty bounds fail: its ratio can then be at most 1.
            double lightest = 0;
            for (int y = int(line.y); y < int(line.y + line.height); ++y)
                for (int x = int(line.x); x < int(line.x + line.width); ++x)
                    lightest = std::max(lightest, luminance(difficultiesShot.pixel(x, y)));
            // The contrast ratio of light text on a darker ground. A ground of 0.05 needs a pixel
            // of at least 0.25, as 0.30 / 0.10 = 3; on a ground above 0.30 even white falls short.
            EXPECT_GE((lightest + 0.05) / (ground + 0.05), 3.0) << "the star rule \"" << f->text().value_or("") << "\" is lost on its box";
        }
    }
    // This stops the test on a wrong size because the next lines index the records. Only the first
    // difficulty is open until it has been won.
    ASSERT_EQ(content.instanceList()->records().size(), 3u) << "the sample chapter has three difficulties";
    EXPECT_TRUE(content.instanceList()->records()[0]->isOpen());
    EXPECT_FALSE(content.instanceList()->records()[1]->isOpen());
    EXPECT_EQ(content.info()->shown()->id, "1");
    auto fight = content.info()->fightButton();
    ASSERT_TRUE(fight && fight->visible() && fight->enabled());

    tap(program, *fight->skinLayer());
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
    auto fm = FightModule::instance();
    // startWithEveryHero returns as soon as isFighting is true. The arena is waited for
    // separately, because the next step reaches into its allies.
    ASSERT_TRUE(until(program, [&] { return fm->battleStg && fm->battleStg->arena() && !fm->battleStg->bFinished(); }, 900))
        << "the trial fight never started";
    EXPECT_TRUE(fm->battleStg->isArtifactBattle());

    // Every ally falls: the battle stops and the revive is offered for its price.
    for (const auto& u : std::vector<BattleUnitPtr>(fm->battleStg->arena()->allies()))
        if (u && u->unitHero && !u->unitHero->isDead()) u->unitHero->changeHp(-u->unitHero->hp - 1);
    // The form is checked too, so that a confirm box of another kind is not taken for the revive
    // offer and its consume block is the one in use.
    auto offered = [&] {
        auto c = confirm();
        return c && c->waiting() && c->form() == PanelCommonConfirm::Form::Consume;
    };
    ASSERT_TRUE(until(program, offered, 300)) << "no revive offer after the defeat";
    frames(program, 20);
    shot(program, "road-trial-4-revive");
    auto ok = confirm()->confirmContent()->consume()->confirmButton();
    ASSERT_TRUE(ok);
    tap(program, *ok->skinLayer());
    // The request stays held until its answer arrives; reading the cash before that could still
    // show the old sum.
    ASSERT_TRUE(until(program, [&] { return !ArtifactBattleModule::instance()->pendingRevive().held(); }, 300))
        << "the revive was not answered";
    // 50 less a price of 10 leaves 40; a second charge would leave less.
    EXPECT_EQ(account->user->cash, 40) << "the server took the first revive's price";
    EXPECT_EQ(UserManager::instance().user->cash(), 40);
    EXPECT_EQ(UserManager::instance().user->artifactBattle().reviveAmount, 1);
    EXPECT_FALSE(fm->battleStg->bFinished()) << "the fight goes on";

    // The limit is 30 * 200 = 6000, well above the 900 allowed for the start, because the fight
    // now plays to its end without another tap.
    ASSERT_TRUE(until(program, [&] { return result() && onPanel(PanelFightResult::ID); }, 30 * 200))
        << "the revived fight never ended on its result screen";
    frames(program, 60);
    EXPECT_TRUE(result()->resultContent()->isWin()) << "the revived heroes lost the first difficulty";
    shot(program, "road-trial-5-result");
    const auto* d = storedDifficulty(1);
    ASSERT_TRUE(d) << "the server kept no record of the difficulty";
    EXPECT_TRUE(d->pass);
    EXPECT_EQ(d->rewardReceivedAmount, 1) << "settled once";
    // Winning difficulty 1 moves the server's mark to 2, the record that was closed before the
    // fight. The list cannot be empty here, since storedDifficulty has just found an entry in it.
    EXPECT_EQ(account->user->artifactBattle->entrancesList.front()->openDifficulty, 2);
    // Equal money on both sides shows that the client's balance after the win matches the record;
    // the finish request below must also have been released.
    EXPECT_EQ(UserManager::instance().user->money(), account->user->money);
    EXPECT_FALSE(ArtifactBattleModule::instance()->pendingFinish().held());
}

TEST_F(ArtifactTrialRoadTest, TheRankingButtonShowsTheTrialListAndBackReturnsToTheTrial) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    ASSERT_NO_FATAL_FAILURE(openChapters(program));
    frames(program, 20);
    auto button = trial()->trialContent()->rankButton();
    ASSERT_TRUE(button && button->visible()) << "no ranking button on the trial screen";
    const auto box = button->skinLayer()->getBounds(nullptr);
    // The bottom edge is y plus height, and it may at most equal the screen's height.
    EXPECT_LE(box.y + box.height, test::shots::H) << "the ranking button is cut by the screen's bottom edge";

    tap(program, *button->skinLayer());
    auto ranking = [&] { return panel<PanelRank>(PanelRank::ID); };
    // The panel's kind is compared as well, since a ranking screen showing a different list must
    // not pass.
    auto listShown = [&] {
        auto r = ranking();
        return r && onPanel(PanelRank::ID) && r->rankContent()->built() && r->rankContent()->kind() == PanelRank::RANK_ARTIFACTINST_LIST;
    };
    ASSERT_TRUE(until(program, listShown)) << "the ranking button did not show the trial's list";
    frames(program, 20);
    shot(program, "road-trial-6-ranking");
    EXPECT_EQ(RankModule::instance()->artifactBattleRank, RankModule::instance()->shownOwn()->rank)
        << "the shown list's own place is the trial place kept for sharing";

    // The content hands out its top bar as a more general type; the cast gives null if there is
    // none or it is not a PanelTop, and the assertion stops before the back button is used.
    auto* top = dynamic_cast<PanelTop*>(ranking()->rankContent()->topPanel());
    ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK)) << "no back button on the ranking screen";
    tap(program, *top->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, [&] { return chaptersShown(); })) << "back did not return to the trial's chapters";
}

}  // namespace
}  // namespace vt
