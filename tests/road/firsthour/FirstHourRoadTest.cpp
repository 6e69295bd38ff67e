// A new player's first hour, headless at 1280 x 720 on the manual clock against the local zone server in this
// process, from an empty storage folder and an empty zone store: the cover, the guest login, the name, the
// scripted first battle, home, then the tutorial's guided steps in the order its chain offers them, each played
// by taps at the highlighted control. After every saved step the client's record must agree with what the
// server holds; a second run of the client resumes at the stored step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/dialog/BattleDialog.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "display/panel/UIDummy.h"
#include "features/home/ui/PanelHome.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Hero.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/RoadFixture.h"
#include "vantor/Program.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {
namespace {

class FirstHourRoadTest : public test::RoadFixture {
protected:
    void tutorialOn() { GuideModule::resetSwitchForTests("on"); }
    std::shared_ptr<PanelGuide> overlay() { return panel<PanelGuide>(PanelGuide::ID); }
    std::shared_ptr<PanelGuideFunction> announcement() { return panel<PanelGuideFunction>(PanelGuideFunction::ID); }
    bool highlightShown() {
        auto g = overlay();
        return g && g->parent() && g->guideContent()->touchArea().has_value();
    }
    bool announcementShown() {
        auto a = announcement();
        return a && a->parent() && a->functionContent()->waiting();
    }
    bool savedOnServer(const std::string& step) const {
        if (!account || !account->user) return false;
        const auto& steps = account->user->guideStep;
        auto it = steps.find(step);
        return it != steps.end() && it->second.isBool() && it->second.asBool();
    }

    // The client's record as the server holds it: currencies, level, heroes and their growth, materials, the
    // saved tutorial steps. Each step the client counts as done must have reached the server.
    void expectRecordsAgree(const std::string& where) {
        SCOPED_TRACE("after " + where);
        ASSERT_TRUE(account && account->user && UserManager::instance().user);
        const auto& s = *account->user;
        auto& c = *UserManager::instance().user;
        EXPECT_EQ(c.money(), s.money);
        EXPECT_EQ(c.cash(), s.cash);
        EXPECT_EQ(c.energy(), s.energy);
        EXPECT_EQ(c.level, s.level);
        EXPECT_EQ(c.exp, s.exp);
        EXPECT_EQ(c.allHeroes.size(), s.allHeroes.size());
        for (const auto& h : s.allHeroes) {
            ASSERT_TRUE(h);
            auto mine = c.readHero(h->id);
            ASSERT_TRUE(mine) << "the client lacks hero " << h->id;
            EXPECT_EQ(mine->level, h->level) << h->dataId;
            EXPECT_EQ(mine->exp, h->exp) << h->dataId;
            EXPECT_EQ(mine->strengthen, h->strengthen) << h->dataId;
            EXPECT_EQ(mine->star, h->star) << h->dataId;
        }
        for (const auto& [type, amounts] : s.materials) {
            for (const auto& [id, amount] : amounts) {
                EXPECT_EQ(c.readMaterials(std::stoi(type)).getAmount(id), amount) << "material " << type << "/" << id;
            }
        }
        for (const auto& [step, value] : c.guideStep) {
            const bool doneHere = value.isBool() && value.asBool();
            EXPECT_TRUE(!doneHere || savedOnServer(step)) << step << " never reached the server";
        }
    }

    // A story line of a fight, waiting for its tap.
    BattleDialog* dialogLine() {
        auto d = panel<PanelBattleDialog>(PanelBattleDialog::ID);
        if (!d || !d->stage()) return nullptr;
        auto* box = d->dialogContent()->shownBox();
        return box && box->tapArea() && box->tapArea()->visible() ? box : nullptr;
    }
    // A confirm dialog over the tutorial: the tutorial never opens one, so it is a refusal the lesson ran into,
    // and its highlight below takes no tap while the dialog is up.
    std::shared_ptr<PanelCommonConfirm> confirmShown() {
        auto c = panel<PanelCommonConfirm>(ConfirmModule::PANEL_ID);
        return c && c->stage() && c->shown() ? c : nullptr;
    }
    enum class Next { Reached, Highlight, Announcement, Dialog, Refused, Nothing };
    // Frames until there is something to tap or the goal is reached. A fight runs on its own for as long as it
    // takes; anywhere else, 20 s with nothing to tap is a stall.
    Next nextTap(Program& p, const std::function<bool()>& reached) {
        int idle = 0;
        for (int i = 0; i < 30 * 300; ++i) {
            if (reached()) return Next::Reached;
            if (confirmShown()) return Next::Refused;
            if (dialogLine()) return Next::Dialog;
            if (announcementShown()) return Next::Announcement;
            if (highlightShown()) return Next::Highlight;
            if (FightModule::instance()->isFighting()) idle = 0;
            else if (++idle > 600) return Next::Nothing;
            frame(p);
        }
        return Next::Nothing;
    }

    // Plays the tutorial by what it shows until the server holds `step`: each announcement of a newly opened
    // feature and each story line of a fight is tapped away, each highlight tapped at the middle of its touch
    // area. Every tap is one a player makes on the shown target.
    void followTo(Program& p, const std::string& step, int maxTaps = 60) {
        followUntil(p, [&] { return savedOnServer(step); }, step + " saved", maxTaps);
    }
    void followUntil(Program& p, const std::function<bool()>& reached, const std::string& goal, int maxTaps = 60) {
        SCOPED_TRACE("following the tutorial to " + goal);
        for (int taps = 0; taps < maxTaps; ++taps) {
            const Next next = nextTap(p, reached);
            if (next == Next::Reached) return;
            ASSERT_NE(next, Next::Refused) << "a dialog covers the tutorial (last step "
                                           << GuideModule::instance()->tempStepId << "): " << confirmShown()->text();
            ASSERT_NE(next, Next::Nothing) << "the tutorial shows nothing to tap (last step "
                                           << GuideModule::instance()->tempStepId << ", panel "
                                           << UIMain::instance()->newPanelID().value_or("-") << ")";
            if (next == Next::Dialog) {
                const auto r = dialogLine()->tapArea()->getBounds(nullptr);
                tapAt(p, r.x + r.width / 2, r.y + r.height / 2);
                frames(p, 5);
                continue;
            }
            if (next == Next::Announcement) {
                tapAt(p, W / 2.0, H / 2.0);
                frames(p, 5);
                continue;
            }
            const auto area = *overlay()->guideContent()->touchArea();
            taken.push_back(GuideModule::instance()->tempStepId + " @" + std::to_string(int(area.x)) + "," +
                            std::to_string(int(area.y)) + " on " + UIMain::instance()->newPanelID().value_or("-"));
            tapAt(p, area.x + area.w / 2, area.y + area.h / 2);
            // The next bubble or screen: the tapped bubble goes first.
            until(p, [&] {
                const auto now = highlightShown() ? overlay()->guideContent()->touchArea() : std::nullopt;
                return !now || now->x != area.x || now->y != area.y || now->w != area.w;
            }, 90);
        }
        FAIL() << "not reached within " << maxTaps << " taps";
    }
    void dumpTaps() const {
        for (const auto& t : taken) std::cerr << "tap: " << t << "\n";
    }

    // Cover to home through the first battle; a new player's road.
    void startNewPlayer(Program& p) {
        ASSERT_NO_FATAL_FAILURE(reachCover(p));
        const auto coverShot = shot(p, "road-first-1-cover");
        expectDrawn(coverShot, "the cover");
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(p));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(p));
        const auto nameShot = shot(p, "road-first-2-name");
        expectDrawn(nameShot, "the create-player screen");
        EXPECT_GT(difference(coverShot, nameShot), 0.2);
        auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create->createContent()->openingMovie()->confirmButton);
        ASSERT_TRUE(confirm);
        tap(p, *confirm->skinLayer());
        ASSERT_TRUE(until(p, [] { return FightModule::instance()->isFighting(); }, 2500)) << "no first battle";
        account = server->store().find("guest_" + TalvLocalPlatformManager::deviceId());
        ASSERT_TRUE(account && account->user) << "the server kept no player";
        ASSERT_TRUE(until(p, [] { return GuideModule::done("step_n00") && onPanel(PanelHome::ID); }, 20000))
            << "the first battle never came home";
        ASSERT_TRUE(until(p, [&] { return savedOnServer("step_n00"); }));
        EXPECT_EQ(UserManager::instance().user->name, account->user->name) << "the drawn name";
        ASSERT_TRUE(until(p, [&] { return highlightShown(); }, 600)) << "no highlight on home";
        const auto homeShot = shot(p, "road-first-3-home");
        expectDrawn(homeShot, "home with the first highlight");
        expectRecordsAgree("the first battle");
    }

    std::vector<std::string> taken;
};

// The steps of the chain a new player meets on chapter 1, in their order: the first stage with the formation,
// the second, the hero's level-up and its strengthening.
const std::vector<std::string> FIRST_STEPS = {"step_n01", "step_n02", "step_n03", "step_n11"};

}  // namespace

TEST_F(FirstHourRoadTest, ANewPlayerIsLedThroughTheGuidedStepsAndResumesAtTheStoredStep) {
    freshClient();
    tutorialOn();
    {
        Program program(options());
        ASSERT_NO_FATAL_FAILURE(startNewPlayer(program));
        image::Bitmap before = shot(program, "road-first-3-home");
        for (size_t i = 0; i < FIRST_STEPS.size(); ++i) {
            const auto& step = FIRST_STEPS[i];
            followTo(program, step);
            if (HasFatalFailure()) {
                dumpTaps();
                return;
            }
            // No later step of the chain was saved before this one.
            for (size_t j = i + 1; j < FIRST_STEPS.size(); ++j) EXPECT_FALSE(savedOnServer(FIRST_STEPS[j])) << FIRST_STEPS[j];
            frames(program, 30);
            ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(step));
            const auto now = shot(program, "road-first-" + std::to_string(4 + i) + "-" + step);
            expectDrawn(now, step);
            EXPECT_GT(difference(before, now), 0.02) << "the screen did not change over " << step;
            before = now;
        }
        // The strengthen lesson ends with its bubbles back to home, where the chain points at the next stage.
        followUntil(program, [&] { return onPanel(PanelHome::ID) && highlightShown(); }, "home after the lessons");
        if (HasFatalFailure()) {
            dumpTaps();
            return;
        }
        frames(program, 30);
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("back home"));
        // The lessons grew the guided hero: one potion spent and one strengthen step.
        for (const auto& h : account->user->allHeroes) {
            if (!h || h->dataId != GuideModule::GUIDE_HERO) continue;
            EXPECT_GE(h->level, 2) << "the level-up lesson spent no potion";
            EXPECT_EQ(h->strengthen, 1) << "the strengthen lesson strengthened nothing";
        }
        const auto home = shot(program, "road-first-8-home-after-lessons");
        expectDrawn(home, "home after the lessons");
        EXPECT_GT(difference(before, home), 0.02) << "the hero screen is still shown";
        dumpTaps();
    }
    // A second run: the same guest, no first battle, and the chain offers the step after the last one saved.
    freshClient();
    tutorialOn();
    Program again(options());
    ASSERT_NO_FATAL_FAILURE(reachCover(again));
    ASSERT_NO_FATAL_FAILURE(loginAsGuest(again));
    ASSERT_TRUE(until(again, [] { return UserManager::instance().user != nullptr && onPanel(PanelHome::ID); }, 2500));
    EXPECT_FALSE(FightModule::instance()->isFighting()) << "the first battle ran again";
    for (const auto& step : FIRST_STEPS) EXPECT_TRUE(GuideModule::done(step)) << step << " was forgotten";
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the second login"));
    EXPECT_TRUE(until(again, [&] { return highlightShown(); }, 600)) << "home offers no step after the stored ones";
}

}  // namespace vt
