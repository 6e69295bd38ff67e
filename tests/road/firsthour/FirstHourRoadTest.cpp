// A new player's first hour, headless at 1280 x 720 on the manual clock against the zone program as `make run`
// starts it (its own process on the generated install folder), from an empty storage folder and an empty zone
// store: the cover, the guest login, the name, the
// scripted first battle, home, then the tutorial's guided steps in the order its chain offers them, each played
// by taps at the highlighted control. After every saved step the client's record must agree with what the
// server holds; a second run of the client resumes at the stored step. The same road survives the server
// killed and restarted twice, in a fight and between two steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZoneServer.h"
#include "app/loading/PanelLoading.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/dialog/BattleDialog.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultMultiLayerMc.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/InstanceListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "features/equip/ui/TrinketStrengthenContent.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/HeroLevelUpContent.h"
#include "features/hero/ui/HeroStarUpContent.h"
#include "features/hero/ui/HeroStrengthenContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeReturnPanelMultiLayer.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/HomeTopBtn.h"
#include "features/home/ui/PanelHome.h"
#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/system/notice/NoticeSwf.h"
#include "features/system/notice/PanelNotice.h"
#include "features/task/IPanelCarnivalBonus.h"
#include "features/task/ui/CarnivalBonusParts.h"
#include "features/task/ui/PanelCarnivalBonus.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Hero.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserOperatingActivity.h"
#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/runtime/Clock.h"
#include "screens/confirm/CommonConfirmContent.h"
#include "screens/confirm/ConfirmTips.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "screens/getcard/CommonGetCardAnimation.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/GuideBoxes.h"
#include "support/RoadGrowth.h"
#include "support/SeededRandom.h"
#include "support/ZoneProgramRoad.h"
#include "vantor/Program.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {
namespace {

class FirstHourRoadTest : public test::ZoneProgramRoadFixture {
protected:
    // Fights and draws take their numbers from one seed, so the road is the same on every run.
    void SetUp() override {
        oldRandom = runtime::Random::setSource(test::seededSource(ROAD_SEED));
        ZoneProgramRoadFixture::SetUp();
    }
    void TearDown() override {
        ZoneProgramRoadFixture::TearDown();
        runtime::Random::setSource(oldRandom);
    }
    static constexpr uint64_t ROAD_SEED = 1;
    runtime::Random::Source oldRandom;

    void tutorialOn() { GuideModule::resetSwitchForTests("on"); }
    std::shared_ptr<PanelGuide> overlay() { return panel<PanelGuide>(PanelGuide::ID); }
    std::shared_ptr<PanelGuideFunction> announcement() { return panel<PanelGuideFunction>(PanelGuideFunction::ID); }
    bool highlightShown() { return highlightShownStatic(); }
    static bool highlightShownStatic() {
        auto g = panel<PanelGuide>(PanelGuide::ID);
        return g && g->parent() && g->guideContent()->touchArea().has_value();
    }
    bool announcementShown() {
        auto a = announcement();
        return a && a->parent() && a->functionContent()->waiting();
    }
    bool savedOnServer(const std::string& step) const {
        if (!account() || !account()->user) return false;
        const auto& steps = account()->user->guideStep;
        auto it = steps.find(step);
        return it != steps.end() && it->second.isBool() && it->second.asBool();
    }

    // A hero as the server's store holds it now; an empty one (and a failure) when it holds none of that id.
    DHeroInfoPtr storedHero(const std::string& heroId) const {
        if (auto a = account(); a && a->user)
            for (const auto& h : a->user->allHeroes)
                if (h && h->id == heroId) return h;
        ADD_FAILURE() << "the server holds no hero " << heroId;
        return std::make_shared<DHeroInfo>();
    }

    // The client's record as the server holds it: currencies, level, heroes and their growth, materials, the
    // saved tutorial steps. Each step the client counts as done must have reached the server.
    void expectRecordsAgree(const std::string& where) {
        SCOPED_TRACE("after " + where);
        ASSERT_TRUE(account() && account()->user && UserManager::instance().user);
        const auto& s = *account()->user;
        auto& c = *UserManager::instance().user;
        EXPECT_EQ(c.money(), s.money);
        EXPECT_EQ(c.cash(), s.cash);
        // The program regains energy on the real clock and the client on the road's manual one, which started at
        // the same moment and runs ahead of it as frames are stepped: they may differ by the regeneration steps
        // between the two clocks' readings, and one more for where a step falls.
        const int64_t realMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
        const auto table = UserContainer::instance();
        const int64_t stepMs = table && table->timePerEnergy > 0 ? int64_t(table->timePerEnergy) * 1000 : 1;
        const int64_t steps = std::llabs(runtime::Clock::deviceMs() - realMs) / stepMs + 1;
        EXPECT_LE(std::llabs(int64_t(c.energy()) - int64_t(s.energy)), steps)
            << "client " << c.energy() << ", server " << s.energy;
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
            // The worn trinkets: level and rolled attributes, as a strengthen or a polish leaves them.
            for (const auto& t : h->trinkets) {
                if (!t) continue;
                SCOPED_TRACE(h->dataId + "'s trinket " + t->dataId);
                auto worn = std::find_if(mine->trinkets.begin(), mine->trinkets.end(),
                                         [&](const auto& m) { return m && m->id == t->id; });
                ASSERT_NE(worn, mine->trinkets.end()) << "the client's hero does not wear it";
                EXPECT_EQ((*worn)->level, t->level);
                ASSERT_EQ((*worn)->randomAttributes.size(), t->randomAttributes.size());
                for (size_t i = 0; i < t->randomAttributes.size(); ++i)
                    EXPECT_EQ((*worn)->randomAttributes[i].value, t->randomAttributes[i]->value) << "row " << i;
            }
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
    // The confirm button of a draw's result, once its show has ended and it takes taps: the draw steps go on
    // when the result is put away.
    UISimpleButton* drawResultConfirm() {
        auto l = panel<PanelLottery>(IPanelLottery::ID);
        if (!l || !l->stage()) return nullptr;
        const auto& r = l->lotteryContent()->results();
        if (!r || r->playing() || !r->touchable() || !r->confirmButton()) return nullptr;
        const auto& skin = r->confirmButton()->skinLayer();
        return skin && skin->stage() ? r->confirmButton().get() : nullptr;
    }
    // The new-hero show's tap area, once its prompt is up (a drawn or given hero).
    UIDummy* newHeroTap() {
        auto c = panel<PanelCommonGetCard>(PanelCommonGetCard::ID);
        if (!c || !c->stage()) return nullptr;
        const auto& seq = c->cardContent()->sequence();
        const auto& area = seq ? seq->tapArea() : nullptr;
        return area && area->stage() && area->visible() ? area.get() : nullptr;
    }
    // The announcement page of a login, once built: its OK button sits at the middle of the frame's foot.
    std::optional<std::pair<double, double>> noticeOk() {
        auto n = panel<PanelNotice>(PanelNotice::ID);
        if (!n || !n->stage() || !onPanel(PanelNotice::ID)) return std::nullopt;
        const auto& content = *n->noticeContent();
        if (!content.built() || content.hidden() || !content.pageFrame()) return std::nullopt;
        const auto frame = boxOf(*content.pageFrame());
        if (frame.width <= 0) return std::nullopt;
        return std::pair(frame.x + NoticeSwf::WIDTH / 2, frame.y + NoticeSwf::HEIGHT - 38);
    }
    enum class Next { Reached, Highlight, Announcement, Dialog, DrawResult, NewHero, Notice, Refused, Nothing };
    // Frames until there is something to tap or the goal is reached. A fight runs on its own for as long as it
    // takes; anywhere else, 20 s with nothing to tap is a stall.
    Next nextTap(Program& p, const std::function<bool()>& reached) {
        int idle = 0;
        for (int i = 0; i < 30 * 300; ++i) {
            if (reached()) return Next::Reached;
            if (confirmShown()) return Next::Refused;
            if (dialogLine()) return Next::Dialog;
            if (announcementShown()) return Next::Announcement;
            if (newHeroTap()) return Next::NewHero;
            if (drawResultConfirm()) return Next::DrawResult;
            if (noticeOk()) return Next::Notice;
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
        ASSERT_NO_FATAL_FAILURE(catchUpLog());
        const size_t refusedBefore = serverLines(" refused ");
        for (int taps = 0; taps < maxTaps; ++taps) {
            const Next next = nextTap(p, reached);
            if (next == Next::Reached) return;
            // A note of success with its one button (a woken pet), the server having refused nothing: the
            // player reads it and taps it away, and the lesson goes on below it.
            // The program's lines come on their own time: all of them first, for what it refused.
            if (next == Next::Refused) {
                ASSERT_NO_FATAL_FAILURE(catchUpLog());
            }
            if (next == Next::Refused && serverLines(" refused ") == refusedBefore &&
                confirmShown()->confirmContent()->tips()->buttons().size() == 1) {
                taken.push_back("note \"" + confirmShown()->text() + "\" tapped away");
                tap(p, *confirmShown()->confirmContent()->tips()->buttons().front().second->skinLayer());
                until(p, [&] { return !confirmShown(); }, 300);
                continue;
            }
            ASSERT_NE(next, Next::Refused) << "a dialog covers the tutorial (last step "
                                           << GuideModule::instance()->tempStepId << "): " << confirmShown()->text()
                                           << refusals();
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
                tapAt(p, winW / 2.0, winH / 2.0);
                frames(p, 5);
                continue;
            }
            if (next == Next::NewHero) {
                tap(p, *newHeroTap());
                frames(p, 5);
                continue;
            }
            if (next == Next::DrawResult) {
                tap(p, *drawResultConfirm()->skinLayer());
                frames(p, 5);
                continue;
            }
            if (next == Next::Notice) {
                const auto [x, y] = *noticeOk();
                tapAt(p, x, y);
                until(p, [&] { return !noticeOk(); }, 90);
                continue;
            }
            if (onHighlight) {
                onHighlight(p);
                if (HasFatalFailure()) return;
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

    // Cover to home through the first battle; a new player's road. Its shots are named after the road.
    void startNewPlayer(Program& p, const std::string& road) {
        ASSERT_NO_FATAL_FAILURE(reachCover(p));
        const auto coverShot = shot(p, road + "-1-cover");
        expectDrawn(coverShot, "the cover");
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(p));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(p));
        const auto nameShot = shot(p, road + "-2-name");
        expectDrawn(nameShot, "the create-player screen");
        EXPECT_GT(difference(coverShot, nameShot), 0.2);
        auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create->createContent()->openingMovie()->confirmButton);
        ASSERT_TRUE(confirm);
        tap(p, *confirm->skinLayer());
        ASSERT_TRUE(until(p, [] { return FightModule::instance()->isFighting(); }, 2500)) << "no first battle";
        ASSERT_TRUE(keepGuestsAccount()) << "the server kept no player";
        ASSERT_TRUE(until(p, [] { return GuideModule::done("step_n00") && onPanel(PanelHome::ID); }, 20000))
            << "the first battle never came home";
        ASSERT_TRUE(until(p, [&] { return savedOnServer("step_n00"); }));
        EXPECT_EQ(UserManager::instance().user->name, account()->user->name) << "the drawn name";
        ASSERT_TRUE(until(p, [&] { return highlightShown(); }, 600)) << "no highlight on home";
        const auto homeShot = shot(p, road + "-3-home");
        expectDrawn(homeShot, "home with the first highlight");
        expectRecordsAgree("the first battle");
    }

    // One stop of the road: the tutorial followed until the server holds `step`, no later step of the chain
    // saved before it, the records agreeing, and the screen drawn and changed since `before`, which becomes
    // this stop's shot.
    void stepStop(Program& p, const std::vector<std::string>& chain, size_t i, const std::string& shotName,
                  image::Bitmap& before, double minChange = 0.02) {
        const auto& step = chain[i];
        followTo(p, step);
        if (HasFatalFailure()) {
            dumpTaps();
            return;
        }
        for (size_t j = i + 1; j < chain.size(); ++j) EXPECT_FALSE(savedOnServer(chain[j])) << chain[j];
        frames(p, 30);
        // A draw's step is saved as its results begin, under their dimmer: its stop is what the draw brought, the
        // new hero's show or the results with their OK.
        if (step == "step_n08" || step == "step_n09") {
            EXPECT_TRUE(until(p, [&] { return newHeroTap() || drawResultConfirm(); }, 900)) << step << ": no result";
        }
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(step));
        const auto now = shot(p, shotName);
        expectDrawn(now, step);
        EXPECT_GT(difference(before, now), minChange) << "the screen did not change over " << step;
        before = now;
    }
    // The strengthen lesson ends with its bubbles back to home, where the chain points at the next stage; the
    // lessons grew the guided hero by one potion spent and one strengthen step.
    void homeAfterLessons(Program& p, const std::string& shotName, const image::Bitmap& before) {
        followUntil(p, [&] { return onPanel(PanelHome::ID) && highlightShown(); }, "home after the lessons");
        if (HasFatalFailure()) {
            dumpTaps();
            return;
        }
        frames(p, 30);
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("back home"));
        for (const auto& h : account()->user->allHeroes) {
            if (!h || h->dataId != GuideModule::GUIDE_HERO) continue;
            EXPECT_GE(h->level, 2) << "the level-up lesson spent no potion";
            EXPECT_EQ(h->strengthen, 1) << "the strengthen lesson strengthened nothing";
        }
        const auto home = shot(p, shotName);
        expectDrawn(home, "home after the lessons");
        EXPECT_GT(difference(before, home), 0.02) << "the hero screen is still shown";
    }

    // What the server holds of the player that a stage's win changes.
    struct Holdings {
        double money = 0, exp = 0;
        int32_t cash = 0, level = 0, energy = 0;
        std::map<std::string, std::map<std::string, int32_t>> materials;
    };
    Holdings onServer() const {
        const auto& u = *account()->user;
        return {u.money, u.exp, u.cash, u.level, u.energy, u.materials};
    }
    // The stage was paid once on the server, as its design says: its energy taken, each reward's largest
    // amount granted (player exp either added or spent on a level).
    void expectPaidOnce(const std::string& chapterId, const std::string& stageId, const Holdings& before) {
        SCOPED_TRACE("the pay of " + stageId);
        auto stage = StorylineContainer::instance()->readInstanceData(chapterId, stageId);
        ASSERT_TRUE(stage);
        Holdings want = before;
        want.energy -= stage->energy;
        double exp = 0;
        for (const auto& r : stage->rewardList) {
            if (!r) continue;
            const int32_t amount = std::max(r->amountMin, r->amountMax);
            if (r->type == 100) want.money += amount;
            else if (r->type == 200) want.cash += amount;
            else if (r->type == 300) want.energy += amount;
            else if (r->type == 1) exp += amount;
            else if ((r->type >= 601 && r->type <= 607) || r->type == 401)
                want.materials[std::to_string(r->type)][r->rewardDataID] += amount;
        }
        const Holdings now = onServer();
        EXPECT_EQ(now.money, want.money);
        EXPECT_EQ(now.cash, want.cash);
        EXPECT_EQ(now.energy, want.energy);
        for (const auto& [type, amounts] : want.materials)
            for (const auto& [id, amount] : amounts) {
                auto t = now.materials.find(type);
                const int32_t held = t == now.materials.end() || !t->second.count(id) ? 0 : t->second.at(id);
                EXPECT_EQ(held, amount) << "material " << type << "/" << id;
            }
        if (now.level == before.level) EXPECT_EQ(now.exp, before.exp + exp);
        else EXPECT_GT(now.level, before.level);
    }
    // What the server turned down, to name the request behind a dialog.
    std::string refusals() const {
        std::string s;
        for (const auto& l : serverLog)
            if (l.find(" refused ") != std::string::npos) s += "\n  the server: " + l;
        return s;
    }
    size_t serverLines(const std::string& part) const {
        return size_t(std::count_if(serverLog.begin(), serverLog.end(),
                                    [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Whether the server's default formation holds a hero of that design.
    bool inFormation(const std::string& dataId) const {
        const auto& u = *account()->user;
        if (!u.tacticalList) return false;
        for (const auto& t : *u.tacticalList) {
            if (!t || t->id != "slots_default" || !t->heroIdSlots) continue;
            for (const auto& id : *t->heroIdSlots)
                for (const auto& h : u.allHeroes)
                    if (id && h && h->id == *id && h->dataId == dataId) return true;
        }
        return false;
    }
    bool loggedInAgain() const { return zone && loggedInSinceStart(); }
    // Without a server the client waits behind the loading overlay, and the shot shows it.
    void expectWaitingOverlay(Program& p, const image::Bitmap& shot) {
        auto& layer = *UIMain::instance()->loadingLayer();
        auto spinner = layer.numChildren() > 0 ? std::dynamic_pointer_cast<PanelLoading>(layer.getChildAt(0)) : nullptr;
        ASSERT_TRUE(spinner) << "no loading overlay while the server is down";
        const auto box = boxOf(*spinner->loadingContent());
        EXPECT_GT(shareDrawnBy(p, layer, box, shot), 0.2) << "the shot does not show the loading overlay";
        EXPECT_FALSE(confirmShown()) << "the player was asked to reconnect: " << confirmShown()->text();
    }


    // --- stages the tutorial does not guide, played by taps on the campaign screen

    std::shared_ptr<PanelBattleList> battleList() { return panel<PanelBattleList>(PanelBattleList::ID); }
    std::shared_ptr<PanelTactical> tactical() { return panel<PanelTactical>(PanelTactical::ID); }
    std::shared_ptr<PanelFightResult> result() { return panel<PanelFightResult>(PanelFightResult::ID); }
    bool listBuilt() {
        auto b = battleList();
        return b && onPanel(PanelBattleList::ID) && b->listContent() && b->listContent()->built();
    }
    bool chapterTilesShown() {
        if (!listBuilt()) return false;
        const auto& c = *battleList()->listContent();
        return c.chapterViewShown() && !c.chapterList()->flyingIn() && c.chapterList()->listAttached();
    }
    bool stageListShown() {
        if (!listBuilt()) return false;
        const auto& c = *battleList()->listContent();
        return c.stageViewShown() && c.instanceInfo()->shown() && c.instanceList()->list();
    }
    std::string heroLevels() const {
        std::string s;
        for (const auto& h : account()->user->allHeroes)
            if (h) s += " " + h->dataId + " lv" + std::to_string(h->level) + "+" + std::to_string(h->strengthen);
        return s;
    }
    // The top bar over the shown screen.
    TopContent* topBar() {
        auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->getPanel("PanelTop"));
        return top && top->topContent() && top->topContent()->built() ? top->topContent().get() : nullptr;
    }
    // The energy bar's plus button asks to buy energy for cash; its confirm button buys it.
    void buyEnergy(Program& p) {
        auto* top = topBar();
        ASSERT_TRUE(top && top->energyBar().plus) << "no energy bar to buy energy on";
        const int32_t energy = account()->user->energy, cash = account()->user->cash;
        tap(p, *top->energyBar().plus->skinLayer());
        ASSERT_TRUE(until(p, [&] { return confirmShown() != nullptr; }, 300)) << "the energy's plus asks nothing";
        auto& tips = *confirmShown()->confirmContent()->tips();
        ASSERT_FALSE(tips.buttons().empty()) << confirmShown()->text();
        ASSERT_TRUE(tips.buttons().front().first.confirm);
        tap(p, *tips.buttons().front().second->skinLayer());
        ASSERT_TRUE(until(p, [&] { return account()->user->energy > energy; }, 600))
            << "the energy bought never reached the server: " << (confirmShown() ? confirmShown()->text() : "");
        EXPECT_LT(account()->user->cash, cash) << "the energy cost no cash";
        // The purchase's success note.
        ASSERT_TRUE(until(p, [&] { return confirmShown() != nullptr; }, 300));
        auto& note = *confirmShown()->confirmContent()->tips();
        ASSERT_FALSE(note.buttons().empty());
        tap(p, *note.buttons().front().second->skinLayer());
        ASSERT_TRUE(until(p, [&] { return !confirmShown(); }, 300)) << "the purchase note stays";
        ++energyBought;
    }
    // Back from a screen of the hero sub-menu, home shows the sub-menu: its back button leads to the town.
    void townFromSubMenu(Program& p) {
        if (shownTown() || !home()->homeContent()->guideIsTowPanel()) return;
        auto* top = topBar();
        ASSERT_TRUE(top && top->button(TopContent::BACK) && top->button(TopContent::BACK)->visible())
            << "the sub-menu shows no back button";
        tap(p, *top->button(TopContent::BACK)->skinLayer());
        ASSERT_TRUE(until(p, [&] { return shownTown() != nullptr && home()->homeContent()->touchable(); }, 300))
            << "the sub-menu's back button leads to no town";
        frames(p, 20);
    }
    // A story stage the tutorial leaves to the player, from home or the campaign screen by taps: the battle
    // building, the chapter's tile, the stage's row where the list draws it, its start button (energy bought
    // first when it is short), the formation's start (by the tutorial's highlights where it shows them), the
    // fight with its story lines tapped away, to its result, which must be a win.
    void fightStage(Program& p, const std::string& chapterId, const std::string& stageId) {
        SCOPED_TRACE("the stage " + stageId);
        if (!listBuilt()) {
            ASSERT_TRUE(onPanel(PanelHome::ID)) << "neither home nor the campaign screen";
            ASSERT_NO_FATAL_FAILURE(townFromSubMenu(p));
            ASSERT_TRUE(shownTown()) << "home shows no town";
            auto building = shownTown()->holderOf(HomeKeys::BATTLE);
            ASSERT_TRUE(building);
            tap(p, *building);
            ASSERT_TRUE(until(p, [&] { return chapterTilesShown() || stageListShown(); }, 600))
                << "no campaign screen after the battle building";
            frames(p, 20);
        }
        auto& content = *battleList()->listContent();
        // After a hero stage the chapter screen opens on the hero chapters: the story tab lists the story's.
        if (!content.stageViewShown() && content.tabsVisible() && content.tabs() && !content.tabs()->tabs().empty() &&
            !content.tabs()->tabs().front()->curTab()) {
            tap(p, *content.tabs()->tabs().front());
            ASSERT_TRUE(until(p, [&] { return content.tabs()->tabs().front()->curTab() && chapterTilesShown(); }, 600))
                << "the story tab shows no story chapters";
            frames(p, 20);
        }
        if (!content.stageViewShown()) {
            ListItem* tile = nullptr;
            for (const auto& t : content.chapterList()->list()->itemList())
                if (auto* c = dynamic_cast<ChapterItem*>(t.get()); c && c->chapter() && c->chapter()->id == chapterId)
                    tile = c;
            ASSERT_TRUE(tile) << "no tile of " << chapterId;
            tapWidget(p, *tile);
            ASSERT_TRUE(until(p, [&] { return stageListShown(); }, 600)) << "no stages after " << chapterId << "'s tile";
            frames(p, 20);
        }
        InstanceItem* row = nullptr;
        std::string rows;
        until(p, [&] {
            rows.clear();
            for (size_t i = 0; auto* r = content.instanceList()->row(i); ++i) {
                if (r->stage()) rows += " " + r->stage()->id;
                if (r->stage() && r->stage()->id == stageId) row = r;
            }
            return row != nullptr;
        }, 300);
        ASSERT_TRUE(row) << "the stage list does not hold " << stageId << " (it holds" << rows << ", shows "
                         << content.instanceInfo()->shown()->id << ")";
        ASSERT_FALSE(row->notOpenPlate()) << stageId << " is not open";
        // A row whose middle is not well inside the list's window is dragged up into it, as a player scrolls.
        const auto window = content.instanceList()->view()->getBounds(nullptr);
        auto box = boxOf(*row);
        ASSERT_GT(box.width, 0) << stageId << "'s row is not drawn";
        if (box.y + box.height / 2 + 40 > window.y + window.height) {
            const double x = window.x + window.width / 2, y0 = window.y + window.height - 20;
            const double y1 = y0 - (box.y + box.height - (window.y + window.height)) - 40;
            auto& t = p.engine().touchProcessor();
            t.touch(0, gpu::TouchPhase::BEGAN, x, y0);
            frame(p);
            for (int i = 1; i <= 10; ++i) {
                t.touch(0, gpu::TouchPhase::MOVED, x, y0 + (y1 - y0) * i / 10);
                frame(p);
            }
            t.touch(0, gpu::TouchPhase::ENDED, x, y1);
            until(p, [&] { return !content.instanceList()->view()->isRolling() && !content.instanceList()->view()->isReturn(); }, 150);
            frames(p, 10);
            box = boxOf(*row);
        }
        ASSERT_TRUE(box.y + box.height / 2 > window.y && box.y + box.height / 2 < window.y + window.height)
            << stageId << "'s row " << box.y << "+" << box.height << " stands outside the list's window " << window.y
            << "+" << window.height;
        tapWidget(p, *row);
        ASSERT_TRUE(until(p, [&] { return content.instanceInfo()->shown() && content.instanceInfo()->shown()->id == stageId; }, 300))
            << "a tap on " << stageId << "'s row shows another stage";
        frames(p, 10);
        const auto stage = StorylineContainer::instance()->readInstanceData(chapterId, stageId);
        ASSERT_TRUE(stage);
        if (account()->user->energy < stage->energy) {
            ASSERT_NO_FATAL_FAILURE(buyEnergy(p));
        }
        auto start = content.instanceInfo()->startButton();
        ASSERT_TRUE(start && start->visible());
        tap(p, *start->skinLayer());
        ASSERT_TRUE(until(p, [&] { return tactical() && onPanel(PanelTactical::ID); }, 600)) << "no formation screen";
        frames(p, 30);
        ASSERT_NO_FATAL_FAILURE(startFromFormation(p));
        ASSERT_NO_FATAL_FAILURE(fightToResult(p, stageId));
    }
    // The formation's start: a lesson shown over the formation is followed first, to its fight when it starts
    // one (the substitute's lesson), else to its end (the pet slot's lesson), and then the start button is tapped.
    void startFromFormation(Program& p) {
        if (highlightShown()) {
            const bool petLesson = GuideModule::done("step_n20") && !GuideModule::done("step_n20_01");
            followUntil(p, [petLesson] {
                return FightModule::instance()->isFighting() ||
                       (petLesson && GuideModule::done("step_n20_01") && !highlightShownStatic());
            }, "the formation lesson");
            if (HasFatalFailure()) return dumpTaps();
        }
        if (!FightModule::instance()->isFighting()) {
            auto info = tactical()->tacticalContent()->infoBlock();
            ASSERT_TRUE(info && info->commonArea() && info->commonArea()->starBtn());
            tap(p, *info->commonArea()->starBtn()->skinLayer());
        }
        ASSERT_TRUE(until(p, [&] { return FightModule::instance()->isFighting() || confirmShown(); }, 600));
        ASSERT_FALSE(confirmShown()) << "the start was refused: " << confirmShown()->text();
    }
    // The started fight with its story lines tapped away, to its result, which must be a win.
    void fightToResult(Program& p, const std::string& stageId) {
        for (int i = 0; i < 30 * 300 && !(result() && onPanel(PanelFightResult::ID)); ++i) {
            if (auto* line = dialogLine()) {
                const auto r = line->tapArea()->getBounds(nullptr);
                tapAt(p, r.x + r.width / 2, r.y + r.height / 2);
                frames(p, 5);
            }
            frame(p);
        }
        ASSERT_TRUE(result() && onPanel(PanelFightResult::ID)) << "the fight never ended on its result screen";
        frames(p, 90);
        ASSERT_TRUE(result()->resultContent()->isWin()) << stageId << " was lost by" << heroLevels();
        if (stageId.rfind("ins", 0) == 0) {
            ASSERT_TRUE(GuideModule::passed(stageId)) << "the client holds no pass of " << stageId;
        }
    }
    // The won result's next-stage button leads to the campaign screen's stage list.
    void nextStage(Program& p) {
        auto* win = result()->resultContent()->winView().get();
        ASSERT_TRUE(win && win->clip() && win->clip()->nextButton()) << "no next-stage button";
        tap(p, *win->clip()->nextButton()->skinLayer());
        ASSERT_TRUE(until(p, [&] { return stageListShown(); }, 600)) << "the next-stage button shows no stage list";
        frames(p, 20);
    }
    // The rest of a lesson after its step was saved, its bubbles tapped until it lets go of the screen; then
    // the top bar's home button, where the screen has one, leads home.
    void finishLessonHome(Program& p, const std::string& lesson) {
        // A lesson's bubbles after its save may follow one another with a few frames between them, and with
        // the touch shield off (the arena's): it has let go once nothing has shown for a second.
        int quiet = 0;
        followUntil(p, [&quiet] {
            quiet = !GuideModule::instance()->guideModeFlag() && !highlightShownStatic() ? quiet + 1 : 0;
            return quiet >= 30;
        }, "the end of " + lesson);
        if (HasFatalFailure()) return dumpTaps();
        frames(p, 15);
        ASSERT_FALSE(confirmShown()) << "a dialog at the end of " << lesson << ": " << confirmShown()->text() << refusals();
        if (onPanel(PanelHome::ID)) return;
        auto* top = topBar();
        ASSERT_TRUE(top && top->button(TopContent::BACK_HOME)) << "no home button after " << lesson;
        // A screen without the home button is left by its back button, one level up at a time.
        if (!top->button(TopContent::BACK_HOME)->visible()) return topBarHome(p, "the end of " + lesson);
        tap(p, *top->button(TopContent::BACK_HOME)->skinLayer());
        const bool reachedHome =
            until(p, [&] { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }, 900);
        if (!reachedHome) dumpTaps();
        ASSERT_TRUE(reachedHome) << "no home after " << lesson << " (on " << UIMain::instance()->newPanelID().value_or("-")
                                 << ", highlight " << highlightShown() << ", a dialog " << (confirmShown() != nullptr)
                                 << ")";
        frames(p, 30);
    }
    int energyBought = 0;

    // --- growth beyond the lessons

    // A tap at the first point of a control, middle first, where the stage gives the touch to it: a control
    // partly under others is tapped where it shows.
    void tapWhereItTakesTouches(Program& p, gpu::DisplayObject& target) {
        const auto r = target.getBounds(nullptr);
        ASSERT_GT(r.width, 0) << "the control has no size";
        std::vector<gpu::Point> points = {{r.x + r.width / 2, r.y + r.height / 2}};
        for (double y = std::max(r.y, 0.0) + 10; y < std::min(r.y + r.height, double(winH)); y += 20)
            for (double x = std::max(r.x, 0.0) + 10; x < std::min(r.x + r.width, double(winW)); x += 20) points.push_back({x, y});
        for (const auto& pt : points) {
            for (auto* d = p.engine().stage().hitTest(pt, true); d; d = d->parent())
                if (d == &target) return tapAt(p, pt.x, pt.y);
        }
        std::string chain, under;
        for (auto* d = &target; d; d = d->parent())
            chain += " [" + d->name() + " v" + std::to_string(d->visible()) + " t" + std::to_string(d->touchable()) + "]";
        for (auto* d = p.engine().stage().hitTest(points.front(), true); d; d = d->parent()) under += " [" + d->name() + "]";
        FAIL() << "the control takes no touch anywhere on the stage: box " << r.x << "," << r.y << " " << r.width << "x"
               << r.height << ", on the stage " << (target.stage() != nullptr) << ", its chain" << chain
               << "; at its middle:" << under;
    }
    std::shared_ptr<PanelHero> heroScreen() { return panel<PanelHero>(HeroModule::PANEL_ID); }
    // Home's hero figure opens the sub-menu, whose hero button opens the hero screen's bag; the lowest hero's
    // row, the level-up tab and the card of an owned experience item, one tap each.
    void levelAHero(Program& p, const std::string& shotName, image::Bitmap& before) {
        ASSERT_NO_FATAL_FAILURE(openFromSubMenu(p, HomeKeys::HERO));
        ASSERT_TRUE(until(p, [&] {
            auto s = heroScreen();
            return s && onPanel(HeroModule::PANEL_ID) && s->heroContent()->built() && s->heroContent()->bagShowing() &&
                   s->heroContent()->bag()->grid() && !s->heroContent()->bag()->grid()->builtRows().empty();
        }, 600)) << "no hero bag after the sub-menu's hero button";
        frames(p, 20);
        auto& content = *heroScreen()->heroContent();
        HeroBagItem* lowest = nullptr;
        for (const auto& r : content.bag()->grid()->builtRows())
            if (auto* row = dynamic_cast<HeroBagItem*>(r.get()); row && row->hero() && row->panelBottomLayer()->stage())
                if (!lowest || row->hero()->level < lowest->hero()->level) lowest = row;
        ASSERT_TRUE(lowest) << "the bag draws no hero";
        const std::string heroId = lowest->hero()->id;
        tapWidget(p, *lowest);
        ASSERT_TRUE(until(p, [&] { return content.infoShowing() && content.changeType() == -1; }, 300))
            << "a tap on the hero's row shows no information";
        ASSERT_EQ(content.curHeroId(), heroId);
        frames(p, 10);
        ASSERT_TRUE(content.info()->tabEnabled(2)) << "the level-up tab is shut";
        tapWidget(p, *content.info()->tab(2));
        ASSERT_TRUE(until(p, [&] {
            auto up = content.levelUp();
            return up && up->list() && !up->list()->itemList().empty() && content.changeType() == -1;
        }, 300)) << "the level-up tab lists no item";
        frames(p, 10);
        auto& user = *UserManager::instance().user;
        HeroLevelUpItem* card = nullptr;
        for (const auto& r : content.levelUp()->list()->itemList())
            if (auto* c = dynamic_cast<HeroLevelUpItem*>(r.get()); c && c->expData() && c->touchable() && !card)
                if (user.readMaterials(603).getAmount(c->expData()->rewardDataID) > 0) card = c;
        ASSERT_TRUE(card) << "the stages dropped no experience item";
        const std::string item = card->expData()->rewardDataID;
        const auto stored = [&] { return storedHero(heroId); };
        ASSERT_TRUE(stored()->id == heroId);
        const int32_t level = stored()->level, owned = account()->user->materials["603"][item];
        const double exp = stored()->exp;
        tapWidget(p, *card);
        ASSERT_TRUE(until(p, [&] { return account()->user->materials["603"][item] < owned || confirmShown(); }, 300))
            << "the item's use never reached the server";
        ASSERT_FALSE(confirmShown()) << "the item's use was refused: " << confirmShown()->text() << refusals();
        frames(p, 30);
        EXPECT_EQ(account()->user->materials["603"][item], owned - 1) << "one tap, one item";
        EXPECT_TRUE(stored()->level > level || stored()->exp > exp) << "the hero gained nothing";
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the hero's level-up"));
        EXPECT_EQ(content.info()->getUiData()->level, stored()->level) << "the screen shows the old level";
        const auto now = shot(p, shotName);
        expectDrawn(now, "the levelled hero");
        EXPECT_GT(difference(before, now), 0.1);
        before = now;
        ASSERT_NO_FATAL_FAILURE(topBarHome(p, "the hero screen"));
    }

    // The hero screen's bag, from home by the sub-menu, or from a hero's information by the top bar's back.
    bool heroBagShown() {
        auto s = heroScreen();
        return s && onPanel(HeroModule::PANEL_ID) && s->heroContent()->built() && s->heroContent()->bagShowing() &&
               s->heroContent()->changeType() == -1 && s->heroContent()->bag()->grid() &&
               !s->heroContent()->bag()->grid()->builtRows().empty();
    }
    void heroBagFromInfo(Program& p) {
        auto* top = topBar();
        ASSERT_TRUE(top && top->button(TopContent::BACK));
        ASSERT_NO_FATAL_FAILURE(tapWhereItTakesTouches(p, *top->button(TopContent::BACK)->skinLayer()));
        ASSERT_TRUE(until(p, [&] { return heroBagShown(); }, 300)) << "the information's back button shows no bag";
        // A tapped button takes no tap for a moment: the bag's own back comes after it.
        ASSERT_TRUE(until(p, [&] { return top->button(TopContent::BACK)->touchable(); }, 60)) << "the back button stays locked";
        frames(p, 10);
    }
    // The hero's row in the bag, tapped: its information, on the server's record of it.
    std::string showHero(Program& p, const std::string& dataId) {
        auto& content = *heroScreen()->heroContent();
        HeroBagItem* row = nullptr;
        for (const auto& r : content.bag()->grid()->builtRows())
            if (auto* item = dynamic_cast<HeroBagItem*>(r.get());
                item && item->hero() && item->hero()->dataId == dataId && item->panelBottomLayer()->stage())
                row = item;
        EXPECT_TRUE(row) << "the bag draws no " << dataId;
        if (!row) return "";
        const std::string heroId = row->hero()->id;
        EXPECT_TRUE(storedHero(heroId)->id == heroId) << "the server holds no " << dataId;
        tapWidget(p, *row);
        const bool shown = until(p, [&] {
            return content.infoShowing() && content.changeType() == -1 && content.curHeroId() == heroId;
        }, 300);
        EXPECT_TRUE(shown) << "a tap on " << dataId << "'s row shows no information";
        frames(p, 10);
        return shown ? heroId : "";
    }
    // The shown hero's strengthen tab, then its strengthen button for the next step, when the hero's level and
    // the dropped materials pay for it; a skill the step opens is confirmed.
    void strengthenShownHero(Program& p, const std::string& dataId, const std::string& heroId) {
        const auto stored = [&] { return storedHero(heroId); };
        auto& content = *heroScreen()->heroContent();
        if (!content.info()->tabEnabled(3)) return;
        tapWidget(p, *content.info()->tab(3));
        auto strengthenShown = [&] {
            return content.strengthen() && content.rightShowing() == HeroContent::HERO_STRENGTHEN_CONTENT &&
                   content.changeType() == -1;
        };
        ASSERT_TRUE(until(p, strengthenShown, 300)) << "the strengthen tab shows no strengthen screen";
        frames(p, 30);  // the step's preview comes with the server's answer
        // A step that opens a skill shows it first; its confirm leads back to the strengthen screen.
        auto skillShown = [&] {
            const auto& r = content.strengthenResult();
            return r && content.rightShowing() == HeroContent::HERO_STRENGTHEN_RESULTS_CONTENT &&
                   content.changeType() == -1 && r->confirmButton() && r->confirmButton()->skinLayer()->stage();
        };
        auto buttonShown = [&] {
            return strengthenShown() && content.strengthen()->button() && content.strengthen()->button()->skinLayer()->stage();
        };
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(until(p, [&] { return buttonShown() || skillShown(); }, 300))
                << dataId << "'s strengthen screen stays away (showing " << content.rightShowing() << ", moving "
                << content.changeType() << ")";
            if (skillShown()) {
                frames(p, 20);
                ASSERT_NO_FATAL_FAILURE(tapWhereItTakesTouches(p, *content.strengthenResult()->confirmButton()->skinLayer()));
                ASSERT_TRUE(until(p, buttonShown, 300)) << "the opened skill's confirm leads back to no strengthen screen";
                frames(p, 30);
            }
            if (i > 0 || !content.strengthen()->strengthenBtnEnabled()) break;
            const int32_t before = stored()->strengthen;
            auto mine = UserManager::instance().user->readHero(stored()->id);
            ASSERT_TRUE(mine);
            ASSERT_NO_FATAL_FAILURE(tapWhereItTakesTouches(p, *content.strengthen()->button()->skinLayer()));
            ASSERT_TRUE(until(p, [&] { return stored()->strengthen > before || confirmShown(); }, 300))
                << dataId << "'s strengthen never reached the server";
            ASSERT_FALSE(confirmShown()) << dataId << "'s strengthen was refused: " << confirmShown()->text() << refusals();
            ASSERT_TRUE(until(p, [&] { return mine->strengthen == stored()->strengthen; }, 300))
                << "the server's answer to " << dataId << "'s strengthen never reached the client";
            frames(p, 30);
            taken.push_back(dataId + " strengthened to +" + std::to_string(stored()->strengthen));
        }
    }
    // The shown hero's level-up tab, then the experience potion's card, one tap a potion, while the stages left
    // potions and the hero stands below the player's level and below `otherLowest` (the next hero's level).
    void potionsOnShownHero(Program& p, const std::string& dataId, const std::string& heroId, int32_t otherLowest) {
        const auto stored = [&] { return storedHero(heroId); };
        static constexpr const char* POTION = "x001";
        auto& content = *heroScreen()->heroContent();
        ASSERT_TRUE(content.info()->tabEnabled(2)) << "the level-up tab is shut";
        tapWidget(p, *content.info()->tab(2));
        ASSERT_TRUE(until(p, [&] {
            auto up = content.levelUp();
            return up && up->list() && !up->list()->itemList().empty() && content.changeType() == -1;
        }, 300)) << "the level-up tab lists no item";
        frames(p, 10);
        const auto potions = [&] { return account()->user->materials["603"][POTION]; };
        while (potions() > 0 && stored()->level < account()->user->level && stored()->level <= otherLowest) {
            HeroLevelUpItem* card = nullptr;
            for (const auto& r : content.levelUp()->list()->itemList())
                if (auto* c = dynamic_cast<HeroLevelUpItem*>(r.get()); c && c->expData() && c->expData()->rewardDataID == POTION)
                    card = c;
            ASSERT_TRUE(card && card->touchable()) << "the level-up tab offers no potion, the server holds " << potions();
            const int32_t owned = potions();
            tapWidget(p, *card);
            ASSERT_TRUE(until(p, [&] { return potions() < owned || confirmShown(); }, 300))
                << "the potion's use on " << dataId << " never reached the server";
            ASSERT_FALSE(confirmShown()) << "the potion's use was refused: " << confirmShown()->text() << refusals();
            frames(p, 10);
            taken.push_back(dataId + " drank a potion: level " + std::to_string(stored()->level));
        }
    }
    // The growth the stages drop, as the balance check's player takes it before a fight (SampleStageTest's
    // Road::takeGrowth), by taps on the hero screen: for each hero of the formation in turn a strengthen step
    // while the materials last (the check takes one each before every stage, this road before a few), then each
    // experience potion to the lowest of them below the player's level. Home again at the end.
    void takeGrowth(Program& p) {
        SCOPED_TRACE("the team's growth");
        ASSERT_NO_FATAL_FAILURE(openFromSubMenu(p, HomeKeys::HERO));
        ASSERT_TRUE(until(p, [&] { return heroBagShown(); }, 600)) << "no hero bag after the sub-menu's hero button";
        frames(p, 20);
        std::set<std::string> done;
        for (int round = 0; round < 12 && done.size() < TEAM.size(); ++round)
            for (const auto& dataId : TEAM) {
                if (done.count(dataId)) continue;
                const auto heroId = showHero(p, dataId);
                ASSERT_FALSE(heroId.empty());
                const int32_t before = storedHero(heroId)->strengthen;
                ASSERT_NO_FATAL_FAILURE(strengthenShownHero(p, dataId, heroId));
                if (storedHero(heroId)->strengthen == before) done.insert(dataId);
                ASSERT_NO_FATAL_FAILURE(heroBagFromInfo(p));
            }
        for (;;) {
            const auto step = test::road::nextLevelStep(*account()->user);
            if (step.dataId.empty() || account()->user->materials["603"]["x001"] <= 0) break;
            const auto heroId = showHero(p, step.dataId);
            ASSERT_FALSE(heroId.empty());
            ASSERT_NO_FATAL_FAILURE(potionsOnShownHero(p, step.dataId, heroId, step.toLevel));
            ASSERT_NO_FATAL_FAILURE(heroBagFromInfo(p));
        }
        ASSERT_NO_FATAL_FAILURE(topBarHome(p, "the hero screen"));
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the team's growth"));
        taken.push_back("grown:" + heroLevels());
    }
    inline static const std::vector<std::string>& TEAM = test::road::GROWTH_TEAM;

    // The town home shows: the first one, or the return town after a screen.
    HomeShowMultiLayer* shownTown() {
        auto& c = *home()->homeContent();
        if (c.returnScene() && c.returnScene()->stage()) return c.returnScene().get();
        return c.homeScene() && c.homeScene()->stage() ? c.homeScene().get() : nullptr;
    }
    // Home's hero figure, then the sub-menu's button of `key`.
    void openFromSubMenu(Program& p, int32_t key) {
        ASSERT_TRUE(onPanel(PanelHome::ID));
        auto& homeContent = *home()->homeContent();
        // Back from a screen, home shows the sub-menu again or its return town; both towns have the figure.
        ASSERT_TRUE(until(p, [&] { return homeContent.touchable() && !homeContent.clickPending(); }, 300));
        HomeShowMultiLayer* town = shownTown();
        if (!homeContent.guideIsTowPanel()) {
            ASSERT_TRUE(town && town->heroTouch())
                << "home shows no town";
            ASSERT_NO_FATAL_FAILURE(tapWhereItTakesTouches(p, *town->heroTouch()));
        }
        ASSERT_TRUE(until(p, [&] {
            return homeContent.guideIsTowPanel() && homeContent.touchable() && homeContent.towScene() &&
                   homeContent.towScene()->touchable();
        }, 300)) << "the hero figure opens no sub-menu";
        frames(p, 20);
        auto button = homeContent.towScene()->holderOf(key);
        ASSERT_TRUE(button && button->stage()) << "the sub-menu draws no button " << key;
        tap(p, *button);
    }
    // The equipment screen's row of the hero the lessons dressed, its worn trinket's strengthen button, the strengthen screen's button: one level more on the server, its money taken, the client alike.
    void strengthenTheWornTrinket(Program& p, const std::string& shotName, image::Bitmap& before) {
        ASSERT_NO_FATAL_FAILURE(openFromSubMenu(p, HomeKeys::TRINKET));
        ASSERT_TRUE(until(p, [&] {
            auto s = equipScreen();
            return s && onPanel(EquipModule::PANEL_ID) && s->equipContent()->heroListShowing() &&
                   s->equipContent()->heroSelect()->list() && !s->equipContent()->heroSelect()->list()->itemList().empty();
        }, 600)) << "no hero list after the sub-menu's trinket button";
        frames(p, 20);
        auto& content = *equipScreen()->equipContent();
        // The row of the hero the lessons dressed.
        std::string dressed;
        for (const auto& h : account()->user->allHeroes)
            if (h && std::any_of(h->trinkets.begin(), h->trinkets.end(), [](const auto& t) { return t != nullptr; }))
                dressed = h->id;
        EquipHeroItem* row = nullptr;
        for (const auto& r : content.heroSelect()->list()->itemList())
            if (auto* item = dynamic_cast<EquipHeroItem*>(r.get()); item && item->hero() && item->hero()->id == dressed)
                row = item;
        ASSERT_TRUE(row && row->stage()) << "the list draws no row of the hero wearing a trinket";
        tapWidget(p, *row);
        ASSERT_TRUE(until(p, [&] { return content.trinketShowing() && content.trinket()->bagShowing() && !content.trinket()->moving(); }, 300))
            << "a tap on the first hero shows no trinket frame";
        frames(p, 10);
        auto& frame = *content.trinket();
        const auto worn = frame.detail()->getUiData();
        ASSERT_TRUE(worn) << "the hero wears no trinket in the shown slot";
        const std::string wornId = worn->id;
        const auto stored = [&] {
            std::shared_ptr<DTrinketInfo> found;
            for (const auto& h : account()->user->allHeroes)
                if (h && h->id == dressed)
                    for (const auto& t : h->trinkets)
                        if (t && t->id == wornId) found = t;
            return found;
        };
        ASSERT_TRUE(stored()) << "the server knows no such worn trinket";
        const int32_t level = stored()->level;
        const double money = account()->user->money;
        ASSERT_TRUE(frame.detail()->firstButton() && frame.detail()->firstEnabled()) << "no strengthen button";
        tap(p, *frame.detail()->firstButton()->skinLayer());
        ASSERT_TRUE(until(p, [&] { return frame.strengthenShowing() && !frame.moving() && frame.strengthen()->strengthenButton(); }, 300))
            << "the strengthen button opens no strengthen screen";
        frames(p, 20);
        ASSERT_TRUE(frame.strengthen()->strengthenEnabled()) << "the strengthen is not affordable: " << frame.strengthen()->costText();
        tap(p, *frame.strengthen()->strengthenButton()->skinLayer());
        ASSERT_TRUE(until(p, [&] { return stored()->level > level || confirmShown(); }, 300)) << "the strengthen never reached the server";
        ASSERT_FALSE(confirmShown()) << "the strengthen was refused: " << confirmShown()->text() << refusals();
        frames(p, 30);
        EXPECT_EQ(stored()->level, level + 1);
        EXPECT_LT(account()->user->money, money) << "the strengthen cost nothing";
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the trinket's strengthen"));
        // The movie carries the panels off their places: the screen is judged once it is over, both levels home.
        ASSERT_TRUE(until(p, [&] { return !frame.strengthen()->movie(); }, 300)) << "the strengthen movie never ends";
        frames(p, 5);
        EXPECT_TRUE(frame.strengthen()->rowShown()) << "no strengthen button after the movie";
        const auto now = shot(p, shotName);
        expectDrawn(now, "the strengthened trinket");
        EXPECT_GT(difference(before, now), 0.05);
        before = now;
        ASSERT_NO_FATAL_FAILURE(topBarHome(p, "the strengthen screen"));
    }
    // Home by the top bar: its home button where it shows, its back button, one level up, elsewhere.
    void topBarHome(Program& p, const std::string& from) {
        SCOPED_TRACE("home from " + from);
        for (int i = 0; i < 4 && !onPanel(PanelHome::ID); ++i) {
            auto* top = topBar();
            ASSERT_TRUE(top && top->button(TopContent::BACK));
            const auto& homeButton = top->button(TopContent::BACK_HOME);
            const auto& pressed = homeButton && homeButton->visible() ? homeButton : top->button(TopContent::BACK);
            // Where the button shows: a screen's plate may lie over part of it.
            ASSERT_NO_FATAL_FAILURE(tapWhereItTakesTouches(p, *pressed->skinLayer()));
            frames(p, 45);
        }
        const bool reached = until(p, [&] { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }, 600);
        if (!reached) shot(p, "road-stuck-" + sizeName());
        ASSERT_TRUE(reached) << "the top bar leads no home (on " << UIMain::instance()->newPanelID().value_or("-")
                             << ", guide mode " << UIMain::instance()->guideMode() << ", a highlight "
                             << highlightShown() << ", a dialog " << (confirmShown() != nullptr) << ")";
        frames(p, 30);
    }

    // --- the seven-day carnival, opened from home
    std::shared_ptr<PanelCarnivalBonus> carnival() { return panel<PanelCarnivalBonus>(IPanelCarnivalBonus::ID); }
    CarnivalBonusItem* carnivalRow(const std::string& id) {
        auto c = carnival();
        if (!c || !c->carnivalContent()->built() || !c->carnivalContent()->list()) return nullptr;
        for (auto* r : c->carnivalContent()->list()->items())
            if (r && r->record() && r->record()->id == id) return r;
        return nullptr;
    }
    static bool claimedIn(const std::vector<std::string>& list, const std::string& id) {
        return std::count(list.begin(), list.end(), id) == 1;
    }
    void claimCarnivalLogin(Program& p, const std::string& openShot, const std::string& claimedShot,
                            image::Bitmap& before) {
        static constexpr const char* TASK = "c1_login";
        ASSERT_TRUE(onPanel(PanelHome::ID));
        auto button = home()->homeContent()->topBar()->button(HomeKeys::LOGIN_BONUS);
        ASSERT_TRUE(button && button->stage()) << "home draws no login-bonus button";
        tap(p, *button);
        ASSERT_TRUE(until(p, [&] {
            auto* row = carnivalRow(TASK);
            return onPanel(IPanelCarnivalBonus::ID) && row && row->button() && row->button()->skinLayer()->stage();
        }, 600)) << "the login-bonus button shows no carnival with day 1's login task";
        frames(p, 30);
        auto* row = carnivalRow(TASK);
        ASSERT_EQ(row->record()->state, CarnivalBonusUiData::BONUS_CAN_RECEIVE) << "day 1's login is not claimable";
        const auto opened = shot(p, openShot);
        expectDrawn(opened, "the carnival");
        EXPECT_GT(difference(before, opened), 0.1);
        before = opened;

        const auto crazy = [&] { return account()->user->sevenDayCrazyInfo; };
        ASSERT_TRUE(crazy());
        EXPECT_FALSE(claimedIn(crazy()->finishedActivityList, TASK));
        const Holdings held = onServer();
        tap(p, *row->button()->skinLayer());
        ASSERT_TRUE(until(p, [&] { return claimedIn(crazy()->finishedActivityList, TASK) || confirmShown(); }, 300))
            << "the claim never reached the server";
        ASSERT_FALSE(confirmShown()) << "the claim was refused: " << confirmShown()->text() << refusals();
        // The task's rewards, once: 20 cash and two of item i001.
        const auto task = SevenDayCrazyContainer::getInstance()->readSevenDayCrazyData(TASK);
        ASSERT_TRUE(task && task->rewardDatas);
        Holdings want = held;
        for (const auto& r : *task->rewardDatas)
            if (r && r->type == 200) want.cash += r->amountMax;
            else if (r && r->type == 601) want.materials["601"][r->rewardDataID] += r->amountMax;
        ASSERT_TRUE(until(p, [&] {
            auto shown = UIMain::instance()->cachedPanel("PanelCommonGetBonus");
            return shown && shown->stage();
        }, 300)) << "no rewards shown after the claim";
        frames(p, 20);
        const auto now = onServer();
        EXPECT_EQ(now.cash, want.cash);
        EXPECT_EQ(now.materials, want.materials);
        EXPECT_EQ(now.money, held.money);
        const auto claimed = shot(p, claimedShot);
        expectDrawn(claimed, "the carnival's rewards");
        EXPECT_GT(difference(before, claimed), 0.02);
        before = claimed;
        ASSERT_TRUE(until(p, [&] {
            auto shown = UIMain::instance()->cachedPanel("PanelCommonGetBonus");
            return !shown || !shown->stage();
        }, 600)) << "the rewards show never ends";
        EXPECT_TRUE(claimedIn(UserManager::instance().user->sevenDayCrazyInfo->finishedActivityList, TASK))
            << "the client does not hold the claim";
        EXPECT_EQ(carnivalRow(TASK)->record()->state, CarnivalBonusUiData::BONUS_RECEIVE) << "the row still offers the claim";
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the carnival's claim"));

        // The top bar's back button goes home.
        auto* top = topBar();
        ASSERT_TRUE(top && top->button(TopContent::BACK));
        tap(p, *top->button(TopContent::BACK)->skinLayer());
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }, 600))
            << "the carnival's back button does not go home";
        frames(p, 30);
    }
    std::shared_ptr<PanelEquip> equipScreen() { return panel<PanelEquip>(EquipModule::PANEL_ID); }
    // The trinket frame's main screen, the polish screen gone, nothing moving.
    bool trinketMainShown() {
        auto e = equipScreen();
        if (!e || !onPanel(EquipModule::PANEL_ID) || !e->equipContent()->trinketShowing()) return false;
        const auto& t = *e->equipContent()->trinket();
        return !t.polishShowing() && !t.moving();
    }
    // The rolled attributes of the worn trinkets, as the server holds them.
    size_t wornTrinketRows() const {
        size_t n = 0;
        for (const auto& h : account()->user->allHeroes)
            if (h)
                for (const auto& t : h->trinkets)
                    if (t) n += t->randomAttributes.size();
        return n;
    }

    std::vector<std::string> taken;
    // The window the program opens; the road's taps and shots are in its pixels.
    int winW = W, winH = H;
    std::string sizeName() const { return std::to_string(winW) + "x" + std::to_string(winH); }
    ProgramOptions sized() const {
        auto o = options();
        o.width = winW;
        o.height = winH;
        return o;
    }
    // Instead of a tap at the middle of a highlight's touch area (the road of another window size).
    std::function<void(Program&)> onHighlight;
};

// The steps of the chain a new player meets on chapter 1, in their order: the first stage with the formation,
// the second, the hero's level-up and its strengthening.
const std::vector<std::string> FIRST_STEPS = {"step_n01", "step_n02", "step_n03", "step_n11"};
// Then chapter 2's: its first stage, the task claim, its second stage with the hero the claim brought, its
// third, the cash and the money draw, and its fourth stage with the hero the cash draw brought.
const std::vector<std::string> CHAPTER_TWO_STEPS = {"step_n04", "step_n05", "step_n06", "step_n07",
                                                    "step_n08", "step_n09", "step_n10"};
// Then the steps that chapter 2's last stage and chapter 3's open: the task claim, the armor, the sign-in, its
// hint, the trinket worn and polished.
const std::vector<std::string> LATER_STEPS = {"step_n13", "step_n14", "step_n15", "step_n15_01", "step_n16",
                                              "step_n17"};

}  // namespace

TEST_F(FirstHourRoadTest, ANewPlayerIsLedThroughTheGuidedStepsAndResumesAtTheStoredStep) {
    freshClient();
    tutorialOn();
    {
        Program program(options());
        ASSERT_NO_FATAL_FAILURE(startNewPlayer(program, "road-first"));
        image::Bitmap before = screen(program);
        for (size_t i = 0; i < FIRST_STEPS.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(stepStop(program, FIRST_STEPS, i,
                                             "road-first-" + std::to_string(4 + i) + "-" + FIRST_STEPS[i], before));
        ASSERT_NO_FATAL_FAILURE(homeAfterLessons(program, "road-first-8-home-after-lessons", before));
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
    ASSERT_TRUE(until(again, [&] { return highlightShown(); }, 600)) << "home offers no step after the stored ones";

    // The second run goes on along chapter 2's chain by taps.
    image::Bitmap before = screen(again);
    for (size_t i = 0; i < CHAPTER_TWO_STEPS.size(); ++i) {
        // The two draws stop on the same new-hero card show, apart in the hero's name, stars and line.
        const double minChange = CHAPTER_TWO_STEPS[i] == "step_n09" ? 0.005 : 0.02;
        ASSERT_NO_FATAL_FAILURE(stepStop(again, CHAPTER_TWO_STEPS, i,
                                         "road-first-" + std::to_string(9 + i) + "-" + CHAPTER_TWO_STEPS[i], before,
                                         minChange));
    }
    // The heroes the claim and the cash draw brought were placed by their lessons and stay in the formation.
    for (const char* hero : {"HC014", "HC013"}) EXPECT_TRUE(inFormation(hero)) << hero;

    // After chapter 2's fourth stage the next-stage bubble opens the stage list on the fifth and leaves the
    // stages up to chapter 2's end to the player.
    followUntil(again, [&] { return stageListShown() && !highlightShown(); }, "the stage list after ins02_04");
    if (HasFatalFailure()) return dumpTaps();
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha02", "ins02_05"));
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("ins02_05"));
    {
        const auto now = shot(again, "road-first-16-ins02_05-won");
        expectDrawn(now, "ins02_05's result");
        EXPECT_GT(difference(before, now), 0.02);
        before = now;
    }
    ASSERT_NO_FATAL_FAILURE(nextStage(again));
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha02", "ins02_06"));
    // Chapter 2's end: the result's back-home bubble, then home's task button, the claim.
    ASSERT_NO_FATAL_FAILURE(stepStop(again, LATER_STEPS, 0, "road-first-17-step_n13", before));
    ASSERT_NO_FATAL_FAILURE(finishLessonHome(again, "step_n13"));
    // Chapter 3's first stage, with the formation lesson on its formation screen.
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha03", "ins03_01"));
    EXPECT_TRUE(savedOnServer("step_n13_01")) << "the formation lesson was not saved";
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("ins03_01"));
    ASSERT_NO_FATAL_FAILURE(nextStage(again));
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha03", "ins03_02"));
    ASSERT_NO_FATAL_FAILURE(stepStop(again, LATER_STEPS, 1, "road-first-18-step_n14", before));
    ASSERT_NO_FATAL_FAILURE(finishLessonHome(again, "step_n14"));
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha03", "ins03_03"));
    ASSERT_NO_FATAL_FAILURE(nextStage(again));
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha03", "ins03_04"));
    ASSERT_NO_FATAL_FAILURE(stepStop(again, LATER_STEPS, 2, "road-first-19-step_n15", before));
    // The day claimed is today's, and the server took it.
    {
        const auto& sign = account()->user->operatingActivity ? account()->user->operatingActivity->signInfo : nullptr;
        ASSERT_TRUE(sign);
        const auto today = size_t(runtime::Calendar::local(runtime::Clock::deviceMs()).day - 1);
        ASSERT_LT(today, sign->getRewardsStates.size());
        EXPECT_NE(sign->getRewardsStates[today], UserOperatingActivity::CAN_RECEIVE) << "today was not signed";
        EXPECT_EQ(sign->signCount, 1);
    }
    // Back home the sign-in hint is saved as soon as its highlight shows.
    ASSERT_NO_FATAL_FAILURE(stepStop(again, LATER_STEPS, 3, "road-first-20-step_n15_01", before));
    ASSERT_NO_FATAL_FAILURE(finishLessonHome(again, "step_n15_01"));
    // Chapter 3's last two stages, left to the player; the sixth's win opens the trinket lesson.
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha03", "ins03_05"));
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("ins03_05"));
    ASSERT_NO_FATAL_FAILURE(nextStage(again));
    ASSERT_NO_FATAL_FAILURE(fightStage(again, "cha03", "ins03_06"));
    ASSERT_NO_FATAL_FAILURE(stepStop(again, LATER_STEPS, 4, "road-first-21-step_n16", before));
    // Wearing leads straight into the polish lesson, saved at the polish's press; the polish fills the worn
    // trinket's first empty row, and its success shows the back bubble, which leaves the polish screen.
    const auto wornBefore = wornTrinketRows();
    ASSERT_NO_FATAL_FAILURE(stepStop(again, LATER_STEPS, 5, "road-first-22-step_n17", before));
    followUntil(again, [&] { return trinketMainShown() && !highlightShown(); }, "the polish's back bubble");
    if (HasFatalFailure()) return dumpTaps();
    ASSERT_FALSE(confirmShown()) << confirmShown()->text() << refusals();
    EXPECT_EQ(wornTrinketRows(), wornBefore + 1) << "the polish added no attribute on the server";
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the polish"));
    ASSERT_NO_FATAL_FAILURE(finishLessonHome(again, "step_n17"));
    {
        const auto now = shot(again, "road-first-23-home-after-trinket");
        expectDrawn(now, "home after the trinket lessons");
        EXPECT_GT(difference(before, now), 0.02);
        before = now;
    }
    // The seven-day carnival from home's login-bonus button: day 1's login task, reached by the login itself,
    // claimed by its row's button, paid once on the server, the client's record the same.
    ASSERT_NO_FATAL_FAILURE(claimCarnivalLogin(again, "road-first-24-carnival", "road-first-25-carnival-claimed", before));
    // A hero levelled with an experience item the stages dropped, from home's hero figure and the sub-menu's hero
    // button, by a tap on the item's card.
    ASSERT_NO_FATAL_FAILURE(levelAHero(again, "road-first-26-hero-levelled", before));
    // The polished trinket strengthened once more, from the sub-menu's trinket button.
    ASSERT_NO_FATAL_FAILURE(strengthenTheWornTrinket(again, "road-first-27-trinket-strengthened", before));
    std::cerr << "energy bought " << energyBought << " times\n";
    dumpTaps();
}

// The same road with the server program killed twice (SIGKILL) and started again on its store: once in the first
// stage's fight, with the finish sent and not taken in (the program stopped through the fight), and once between
// the level-up lesson and the strengthen lesson. A lost connection shows nothing of its own: in the fight the
// finish waits behind its loading overlay until its time runs out and the network dialog offers the reconnect,
// whose re-login settles the fight once on the finish sent again; between two steps the screen stays as it was
// and the next step's request logs in again by itself. No saved step is lost and the road goes on by taps.
TEST_F(FirstHourRoadTest, TheRoadGoesOnAfterTheServerIsKilledInAFightAndBetweenTwoSteps) {
    freshClient();
    tutorialOn();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(startNewPlayer(program, "road-restart"));
    const std::string player = UserManager::instance().user->id;
    // The server stays down for three seconds: the client's first reconnection attempts are refused, and the
    // attempt after the next two-second wait finds the new server.
    constexpr int DOWN_FRAMES = 90;

    // --- the kill in the fight: the first stage's fight runs to its check, whose answer stops the program as it
    // reaches the client; the finish the client sends on it is never taken in, and the program dies with it unread.
    followUntil(program, [] { return FightModule::instance()->isFighting(); }, "the first stage's fight");
    if (HasFatalFailure()) return dumpTaps();
    const std::string stageId = FightModule::instance()->instData()->id;
    const std::string chapterId = StorylineModule::instance()->currChapterId().value_or("");
    const Holdings beforeFight = onServer();
    ASSERT_NO_FATAL_FAILURE(catchUpLog());
    const size_t finishesBefore = serverLines("<- 1009005");
    beforeClientStep = [&] {
        if (zone && !paused && FightModule::instance()->authMsgSent() && TCPLink::shared().dispatcher().queued() > 0)
            pauseZone();
    };
    afterClientStep = [&] {
        if (zone && paused && StorylineModule::instance()->pendingFinish()) killZone();
    };
    followUntil(program, [&] { return !zone; }, "the fight's finish");
    afterClientStep = nullptr;
    beforeClientStep = nullptr;
    if (HasFatalFailure()) return dumpTaps();
    EXPECT_EQ(serverLines("<- 1009005"), finishesBefore) << "the stopped program took in the finish";
    const auto atKill = shot(program, "road-restart-4-fight-killed");
    expectDrawn(atKill, "the fight as the server dies");
    frames(program, DOWN_FRAMES);
    EXPECT_TRUE(StorylineModule::instance()->pendingFinish()) << "the unanswered finish was given up";
    EXPECT_TRUE(onPanel(FightModule::PANEL_BATTLE)) << "the outage left the battle";
    const auto down = shot(program, "road-restart-5-fight-server-down");
    expectDrawn(down, "the fight without a server");
    expectWaitingOverlay(program, down);
    restartZone();
    ASSERT_TRUE(account() && account()->user) << "the new server lost the player";
    EXPECT_EQ(onServer().money, beforeFight.money) << "a finish never taken in was settled";
    ASSERT_TRUE(until(program, [&] { return confirmShown() != nullptr; }, 30 * 30))
        << "the unanswered finish never offered the reconnect";
    EXPECT_EQ(confirmShown()->text(), StringTableManager::instance().getValue("NETWORK_CANNOT_CONNECT"));
    EXPECT_FALSE(loggedInAgain()) << "logged in again before the player asked";
    tap(program, *confirmShown()->confirmContent()->tips()->buttons().front().second->skinLayer());
    ASSERT_TRUE(until(program, [&] { return loggedInAgain() && !StorylineModule::instance()->pendingFinish(); },
                      30 * 30))
        << "the reconnect's re-login did not settle the fight";
    ASSERT_NO_FATAL_FAILURE(catchUpLog());
    EXPECT_EQ(serverLines("<- 1009005"), finishesBefore + 1) << "the finish was sent again once, on the new server";
    EXPECT_EQ(UserManager::instance().user->id, player);
    EXPECT_EQ(UIMain::instance()->loadingLayer()->numChildren(), 0) << "the loading overlay stayed";
    ASSERT_NO_FATAL_FAILURE(expectPaidOnce(chapterId, stageId, beforeFight));
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the re-login in the fight"));

    // --- the road goes on: the won stage's step on its result screen and the second stage, then the level-up
    // lesson.
    image::Bitmap before = down;
    for (size_t i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(stepStop(program, FIRST_STEPS, i,
                                         "road-restart-" + std::to_string(6 + i) + "-" + FIRST_STEPS[i], before));

    // --- the kill between two steps: every request has its answer (so what it changed is on disk), nothing is
    // in flight.
    ASSERT_TRUE(until(program, [] { return !NetMessageHelper::anyWaiting(); }, 300)) << "a request waits for its answer";
    ASSERT_NO_FATAL_FAILURE(catchUpLog());
    const auto beforeKill = screen(program);
    killZone();
    frames(program, DOWN_FRAMES);
    const auto between = shot(program, "road-restart-9-between-steps-server-down");
    expectDrawn(between, "the screen between two steps without a server");
    EXPECT_EQ(UIMain::instance()->loadingLayer()->numChildren(), 0) << "a lost connection shows the loading overlay";
    EXPECT_FALSE(confirmShown()) << "a lost connection asked the player: " << confirmShown()->text();
    restartZone();
    ASSERT_TRUE(account() && account()->user) << "the new server lost the player";
    frames(program, 30);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(savedOnServer(FIRST_STEPS[i])) << FIRST_STEPS[i] << " was lost";
    const auto back = shot(program, "road-restart-10-between-steps-back");
    expectDrawn(back, "the screen between two steps after the restart");
    EXPECT_LT(difference(beforeKill, back), 0.05) << "the lost connection changed the screen the player was on";
    // The next step's request brings the connection back and logs in again silently.
    ASSERT_NO_FATAL_FAILURE(stepStop(program, FIRST_STEPS, 3, "road-restart-11-" + FIRST_STEPS[3], before));
    EXPECT_TRUE(loggedInAgain()) << "no silent re-login for the step's request";
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the re-login between two steps"));
    ASSERT_NO_FATAL_FAILURE(homeAfterLessons(program, "road-restart-12-home-after-lessons", before));
    // One finish for each fight started: the killed fight's reached only the new program.
    ASSERT_NO_FATAL_FAILURE(catchUpLog());
    EXPECT_EQ(serverLines("<- 1009005"), serverLines("<- 1009001"));
    dumpTaps();
}

}  // namespace vt

namespace vt {
namespace {

using test::inside;
using test::overlap;
using test::str;

// The tutorial in a window of the given size, as `make run` opens one: every highlight is followed by a tap at
// the middle of the control it names, not at its own middle, so a highlight beside its control fails the road.
class TutorialRoadTest : public FirstHourRoadTest {
protected:
    using Rect = GuideContent::Rect;
    // A box of the overlay in stage pixels.
    gpu::Rectangle onStage(const Rect& r) {
        return test::guideBoxOnStage(*overlay()->guideContent(), r);
    }
    static bool shown(const gpu::DisplayObject* o) {
        for (auto* d = o; d; d = d->parent())
            if (!d->visible() || d->alpha() <= 0.01) return false;
        return o && o->stage();
    }
    // The texts the screen shows below the tutorial's layer, with their boxes on the stage.
    // The lines of the rewards-obtained show are left out: they rise over whatever screen stands below for their
    // two seconds, as a notice over it; the screen's own texts are still read.
    void textsOf(const gpu::DisplayObject& o, std::vector<std::pair<std::string, gpu::Rectangle>>& out) {
        if (&o == UIMain::instance()->guideLayer().get() || !o.visible() || o.alpha() <= 0.01) return;
        if (auto b = panel<PanelCommonGetBonus>(PanelCommonGetBonus::ID); b && &o == b.get()) return;
        if (auto* t = dynamic_cast<const UITextField*>(&o)) {
            const auto r = t->getBounds(nullptr);
            if (t->text() && !t->text()->empty() && r.width > 2 && r.height > 2 && shown(t)) out.push_back({*t->text(), r});
            return;
        }
        if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) textsOf(*c->getChildAt(i), out);
    }
    // Two texts drawn over each other, each in the window: more than half of the smaller one covered.
    void expectNoTextOverTexts(Program& p, const std::string& where) {
        // Under a new hero's show the shot shows the show, not the screen's texts.
        if (auto c = panel<PanelCommonGetCard>(PanelCommonGetCard::ID); c && c->stage()) return;
        std::vector<std::pair<std::string, gpu::Rectangle>> texts;
        textsOf(p.engine().stage(), texts);
        const gpu::Rectangle window{0, 0, double(winW), double(winH)};
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const auto& [ta, a] = texts[i];
                const auto& [tb, b] = texts[j];
                if (!overlap(a, window) || !overlap(b, window) || ta == tb) continue;
                const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                if (w > 0 && h > 0 && w * h > 0.5 * std::min(a.width * a.height, b.width * b.height))
                    ADD_FAILURE() << where << ": \"" << ta << "\" at " << str(a) << " lies over \"" << tb << "\" at " << str(b);
            }
    }
    // One highlight: it stands on a control, its mark and touch area hold the control's box, its speech box
    // covers none of it, the control stands in the window; the stop's shot is saved under the window's size and
    // read for texts over texts; then the control's own middle is tapped.
    void tapNamedControl(Program& p) {
        until(p, [&] { return !highlightShown() || overlay()->guideContent()->anchored().has_value(); }, 60);
        if (!highlightShown()) return;
        frames(p, 10);  // the box's fade-in and the screen's own motion settle
        if (!highlightShown()) return;
        auto& g = *overlay()->guideContent();
        const std::string panelId = UIMain::instance()->newPanelID().value_or("-");
        // The step saved last names the stop: a lesson's bubbles stand between its save and the next one's.
        for (const auto& [step, value] : UserManager::instance().user->guideStep)
            if (value.isBool() && value.asBool() && seenSaved.insert(step).second) lastSaved = step;
        const std::string where = "stop " + std::to_string(++stop) + " (after " + lastSaved + ", " + panelId + ", " +
                                  sizeName() + ")";
        ASSERT_TRUE(g.touchArea() && g.mark());
        // The shot shows this frame, also after frames run undrawn.
        if (undrawn && undrawn()) p.engine().renderer().renderStage(p.engine().stage());
        if (!g.anchored()) {
            // A lesson whose highlight does not yet know its control: the road says so, and goes on by a tap at
            // the middle of the highlight's touch area, so that the steps behind it are played all the same.
            const auto touch = onStage(*g.touchArea());
            ADD_FAILURE() << where << ": the highlight names no control (its anchor is missing); it stands at " << str(touch);
            shot(p, "road-tutorial-" + sizeName() + "-" + (stop < 10 ? "0" : "") + std::to_string(stop) + "-" + panelId);
            unanchored.push_back(where);
            taken.push_back(where + " unanchored @" + str(touch));
            const auto before = g.touchArea();
            tapAt(p, touch.x + touch.width / 2, touch.y + touch.height / 2);
            until(p, [&] {
                const auto after = highlightShown() ? overlay()->guideContent()->touchArea() : std::nullopt;
                return !after || after->x != before->x || after->y != before->y || after->w != before->w;
            }, 90);
            return;
        }
        const auto control = onStage(*g.anchored()), touch = onStage(*g.touchArea()), mark = onStage(*g.mark());
        EXPECT_TRUE(inside(control, touch)) << where << ": the touch area " << str(touch) << " leaves out part of the control " << str(control);
        EXPECT_TRUE(inside(control, mark)) << where << ": the mark " << str(mark) << " leaves out part of the control " << str(control);
        if (g.boxRect() && g.boxShown()) {
            const auto box = onStage(*g.boxRect());
            EXPECT_FALSE(overlap(box, control)) << where << ": the speech box " << str(box) << " covers the control " << str(control);
            if (g.boxMoved()) moved.push_back(where);
        }
        const double cx = control.x + control.width / 2, cy = control.y + control.height / 2;
        EXPECT_TRUE(cx > 0 && cy > 0 && cx < winW && cy < winH) << where << ": the control " << str(control) << " stands outside the window";
        const auto now = shot(p, "road-tutorial-" + sizeName() + "-" + (stop < 10 ? "0" : "") + std::to_string(stop) + "-" + panelId);
        expectDrawn(now, where);
        expectNoTextOverTexts(p, where);
        // The lesson's action: what the named control does when the player taps it must happen.
        const auto guide = GuideModule::instance();
        const std::string bubble = "the bubble " + guide->shownStep() + "/" + std::to_string(guide->shownSub());
        const auto named = guide->shownControl();
        ASSERT_TRUE(named) << where << ": " << bubble << " names no control";
        EXPECT_NE(GuideFeatureLink::get().controlEnabled(named->first, named->second), false)
            << where << ": " << bubble << " points at a greyed control";
        const Effect effect = effectOf(named->first);
        // What the program took in so far is counted whole (its lines come on their own time).
        if (effect != Effect::Explains) {
            ASSERT_NO_FATAL_FAILURE(catchUpLog());
        }
        const Before was{sentAll(), sentOf(requestOf(named->first)), UIMain::instance()->newPanelID(), homeMenuShown(),
                         effect == Effect::Shows ? belowTutorial(p) : image::Bitmap{}};
        taken.push_back(where + " @" + str(control));
        const auto before = g.touchArea();
        tapAt(p, cx, cy);
        until(p, [&] {
            const auto after = highlightShown() ? overlay()->guideContent()->touchArea() : std::nullopt;
            return !after || after->x != before->x || after->y != before->y || after->w != before->w;
        }, 90);
        expectActed(p, *named, effect, was, where + ": " + bubble);
    }

    // What a guided tap on a control must do: send its request, open its screen (or home's hero menu), or
    // change what its screen shows. The bubbles that only explain a screen (the late features' tours) lead on
    // to their next bubble and are not judged.
    enum class Effect { Sends, Opens, Shows, Explains };
    static Effect effectOf(GuideControl c) {
        switch (c) {
            case GuideControl::HomeKey:
            case GuideControl::HeroFigure:
            case GuideControl::StageStart:
            case GuideControl::FormationStart:
            case GuideControl::ResultBack:
            case GuideControl::TopHome:
            case GuideControl::QuickHint: return Effect::Opens;
            case GuideControl::ChapterCard:
            case GuideControl::ResultNext:
            case GuideControl::HeroLevelUpItem:
            case GuideControl::HeroStrengthen:
            case GuideControl::ArmorStrengthen:
            case GuideControl::TrinketWear:
            case GuideControl::PolishConfirm:
            case GuideControl::BonusReceive:
            case GuideControl::SignToday:
            case GuideControl::SignReceive:
            case GuideControl::LotteryOne:
            case GuideControl::RoziviTrain:
            case GuideControl::RoziviGemTip:
            case GuideControl::ForestSearchCell: return Effect::Sends;
            case GuideControl::FormationSlot:
            case GuideControl::ArenaChallenge:
            case GuideControl::ArenaLineUp:
            case GuideControl::AstrolabeChart:
            case GuideControl::FavourHero:
            case GuideControl::TowerDaily:
            case GuideControl::TowerChallenge:
            case GuideControl::ArtifactActivate:
            case GuideControl::ResRobTeam:
            case GuideControl::ResRobSearch: return Effect::Explains;
            default: return Effect::Shows;
        }
    }
    // The request each sending control makes, by its number.
    static int32_t requestOf(GuideControl c) {
        switch (c) {
            case GuideControl::ChapterCard:
            case GuideControl::ResultNext: return 1009007;
            case GuideControl::HeroLevelUpItem: return 1006002;
            case GuideControl::HeroStrengthen: return 1006004;
            case GuideControl::ArmorStrengthen: return 1005001;
            case GuideControl::TrinketWear: return 1005012;
            case GuideControl::PolishConfirm: return 1005006;
            case GuideControl::BonusReceive: return 1014001;
            case GuideControl::SignToday:
            case GuideControl::SignReceive: return 1032006;
            case GuideControl::LotteryOne: return 1004001;
            case GuideControl::RoziviTrain: return 1007002;
            case GuideControl::RoziviGemTip: return 1007004;
            case GuideControl::ForestSearchCell: return 1016004;
            default: return 0;
        }
    }
    struct Before {
        size_t sent, ofNamed;
        std::optional<std::string> panel;
        bool menu;
        image::Bitmap view;
    };
    // The requests the server has taken in, all but the tutorial's own step saves; or those of one number.
    size_t sentAll() const {
        return size_t(std::count_if(serverLog.begin(), serverLog.end(), [](const std::string& l) {
            const auto at = l.find("<- ");
            return at != std::string::npos && at + 3 < l.size() && std::isdigit(static_cast<unsigned char>(l[at + 3])) &&
                   l.compare(at + 3, 7, "1036001") != 0;
        }));
    }
    size_t sentOf(int32_t num) const {
        const std::string tag = "<- " + std::to_string(num);
        return size_t(std::count_if(serverLog.begin(), serverLog.end(), [&](const std::string& l) {
            const auto at = l.find(tag);
            return at != std::string::npos && (at + tag.size() == l.size() || l[at + tag.size()] == ' ');
        }));
    }
    bool homeMenuShown() {
        auto h = home();
        return h && onPanel(PanelHome::ID) && h->homeContent()->guideIsTowPanel();
    }
    // The screen as it stands below the tutorial's layers.
    image::Bitmap belowTutorial(Program& p) {
        auto& root = *UIMain::instance();
        const bool guide = root.guideLayer()->visible(), quick = root.quickGuideLayer()->visible();
        root.guideLayer()->setVisible(false);
        root.quickGuideLayer()->setVisible(false);
        p.engine().renderer().renderStage(p.engine().stage());
        auto b = screen(p);
        root.guideLayer()->setVisible(guide);
        root.quickGuideLayer()->setVisible(quick);
        return b;
    }
    void expectActed(Program& p, const std::pair<GuideControl, int32_t>& named, Effect effect, const Before& was,
                     const std::string& where) {
        const auto opened = [&] { return UIMain::instance()->newPanelID() != was.panel || homeMenuShown() != was.menu; };
        const auto sent = [&] { return sentAll() > was.sent; };
        switch (effect) {
            case Effect::Sends: {
                const int32_t num = requestOf(named.first);
                EXPECT_TRUE(until(p, [&] { return sentOf(num) > was.ofNamed; }, 300))
                    << where << " sent no request " << num << " on its tap";
                break;
            }
            case Effect::Opens:
                EXPECT_TRUE(until(p, [&] { return opened() || sent(); }, 300)) << where << " opened nothing on its tap";
                break;
            case Effect::Shows: {
                bool acted = until(p, [&] { return opened() || sent(); }, 30);
                if (!acted) acted = difference(was.view, belowTutorial(p)) > 0.002;
                EXPECT_TRUE(acted) << where << ": its tap changed nothing on the screen, sent nothing and opened nothing";
                break;
            }
            case Effect::Explains: break;
        }
    }

    // The tutorial from the first battle to the chain's end in the window: every guided step by taps on the
    // named controls, the stages the tutorial leaves to the player by taps on the campaign screen.
    void playTheTutorial(int w, int h) {
        winW = w;
        winH = h;
        onHighlight = [this](Program& p) { tapNamedControl(p); };
        // Some forty fights: their frames are stepped without drawing them.
        undrawn = [] { return FightModule::instance()->isFighting(); };
        freshClient();
        tutorialOn();
        Program program(sized());
        ASSERT_NO_FATAL_FAILURE(startNewPlayer(program, "road-tutorial-" + sizeName()));
        for (const auto& step : FIRST_STEPS) ASSERT_NO_FATAL_FAILURE(followTo(program, step));
        followUntil(program, [&] { return onPanel(PanelHome::ID) && highlightShown(); }, "home after the lessons");
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& step : CHAPTER_TWO_STEPS) ASSERT_NO_FATAL_FAILURE(followTo(program, step));
        followUntil(program, [&] { return stageListShown() && !highlightShown(); }, "the stage list after ins02_04");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha02", "ins02_05"));
        ASSERT_NO_FATAL_FAILURE(nextStage(program));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha02", "ins02_06"));
        ASSERT_NO_FATAL_FAILURE(followTo(program, "step_n13"));
        ASSERT_NO_FATAL_FAILURE(finishLessonHome(program, "step_n13"));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha03", "ins03_01"));
        EXPECT_TRUE(savedOnServer("step_n13_01"));
        ASSERT_NO_FATAL_FAILURE(nextStage(program));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha03", "ins03_02"));
        ASSERT_NO_FATAL_FAILURE(followTo(program, "step_n14"));
        ASSERT_NO_FATAL_FAILURE(finishLessonHome(program, "step_n14"));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha03", "ins03_03"));
        ASSERT_NO_FATAL_FAILURE(nextStage(program));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha03", "ins03_04"));
        ASSERT_NO_FATAL_FAILURE(followTo(program, "step_n15"));
        ASSERT_NO_FATAL_FAILURE(followTo(program, "step_n15_01"));
        ASSERT_NO_FATAL_FAILURE(finishLessonHome(program, "step_n15_01"));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha03", "ins03_05"));
        ASSERT_NO_FATAL_FAILURE(nextStage(program));
        ASSERT_NO_FATAL_FAILURE(fightStage(program, "cha03", "ins03_06"));
        ASSERT_NO_FATAL_FAILURE(followTo(program, "step_n16"));
        ASSERT_NO_FATAL_FAILURE(followTo(program, "step_n17"));
        followUntil(program, [&] { return trinketMainShown() && !highlightShown(); }, "the polish's back bubble");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(finishLessonHome(program, "step_n17"));
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the chain through chapter 3"));
        ASSERT_NO_FATAL_FAILURE(playTheLaterChapters(program));
        ASSERT_NO_FATAL_FAILURE(expectRecordsAgree("the tutorial's road"));
        for (const auto& m : moved) std::cerr << "the speech box stood on the other side at " << m << "\n";
        for (const auto& u : unanchored) std::cerr << "no anchor at " << u << "\n";
        dumpTaps();
    }
    int stop = 0;
    std::vector<std::string> moved, unanchored;
    std::set<std::string> seenSaved;
    std::string lastSaved = "-";

    // The chapter's stages from `first` to `last` (numbers), each from the stage list the one before leaves, or
    // from home when a lesson came between.
    void fightStages(Program& p, int chapter, int first, int last) {
        char chapterId[8], stageId[12];
        std::snprintf(chapterId, sizeof chapterId, "cha%02d", chapter);
        for (int i = first; i <= last; ++i) {
            std::snprintf(stageId, sizeof stageId, "ins%02d_%02d", chapter, i);
            if (i > first) {
                ASSERT_NO_FATAL_FAILURE(nextStage(p));
            }
            ASSERT_NO_FATAL_FAILURE(fightStage(p, chapterId, stageId));
        }
    }
    // A chapter's last stage, which the heroes as the chapter found them lose: from the result before it home,
    // the team grown there with what the chapter dropped, then the stage from home.
    void lastStageGrown(Program& p, int chapter) {
        char chapterId[8], stageId[12];
        std::snprintf(chapterId, sizeof chapterId, "cha%02d", chapter);
        std::snprintf(stageId, sizeof stageId, "ins%02d_06", chapter);
        ASSERT_NO_FATAL_FAILURE(topBarHome(p, std::string("the result before ") + stageId));
        ASSERT_NO_FATAL_FAILURE(takeGrowth(p));
        ASSERT_NO_FATAL_FAILURE(fightStage(p, chapterId, stageId));
    }
    // A lesson opened by a stage's win: its bubbles from the result screen to its save, then the rest of it and
    // home.
    void lesson(Program& p, const std::string& step) {
        ASSERT_NO_FATAL_FAILURE(followTo(p, step));
        ASSERT_NO_FATAL_FAILURE(finishLessonHome(p, step));
    }
    // Chapters 4 to 7 with the lessons they open, and the two that wait for a player level, to the chain's end.
    void playTheLaterChapters(Program& p) {
        // 4-3 opens the dragon: training leads straight into the pets and their gems, which end at home, where
        // the world map's building is announced; its lesson ends on the area's search grid.
        ASSERT_NO_FATAL_FAILURE(takeGrowth(p));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 4, 1, 3));
        ASSERT_NO_FATAL_FAILURE(followTo(p, "step_n18"));
        ASSERT_NO_FATAL_FAILURE(followTo(p, "step_n19"));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n20"));
        // The next formation screen shows the pet slot's lesson before its fight.
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 4, 4, 5));
        EXPECT_TRUE(savedOnServer("step_n20_01")) << "the formation's pet lesson was not saved";
        ASSERT_NO_FATAL_FAILURE(lastStageGrown(p, 4));
        // 4-6 opens the hero stages: the chapter screen's hero-stage tab, its first chapter, its stage's start.
        ASSERT_NO_FATAL_FAILURE(followTo(p, "step_n21"));
        ASSERT_NO_FATAL_FAILURE(followUntil(p, [&] { return tactical() && onPanel(PanelTactical::ID); },
                                            "the hero stage's formation"));
        ASSERT_NO_FATAL_FAILURE(fightGuidedStage(p, "hins01_01"));
        ASSERT_NO_FATAL_FAILURE(topBarHome(p, "the hero stage's result"));
        // Chapter 5: the mystery shop, the guild and the arena.
        ASSERT_NO_FATAL_FAILURE(takeGrowth(p));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 5, 1, 2));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n22"));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 5, 3, 4));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n23"));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 5, 5, 5));
        ASSERT_NO_FATAL_FAILURE(lastStageGrown(p, 5));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n24"));
        // Chapter 6: the school after 6-3, where the player passes level 19 and, with nothing else due, home
        // announces the star chart; the tower after 6-6.
        ASSERT_NO_FATAL_FAILURE(takeGrowth(p));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 6, 1, 3));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n26"));
        ASSERT_GE(account()->user->level, 19) << "chapter 6's first half leaves the player below the star chart's level";
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n25"));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 6, 4, 5));
        ASSERT_NO_FATAL_FAILURE(lastStageGrown(p, 6));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n27"));
        // Chapter 7: the artifacts after 7-6, then the artifact trials; at level 28 the resource war.
        ASSERT_NO_FATAL_FAILURE(takeGrowth(p));
        ASSERT_NO_FATAL_FAILURE(fightStages(p, 7, 1, 5));
        ASSERT_NO_FATAL_FAILURE(lastStageGrown(p, 7));
        ASSERT_NO_FATAL_FAILURE(followTo(p, "step_n28"));
        ASSERT_NO_FATAL_FAILURE(finishLessonHome(p, "step_n28"));
        // The artifact screen leaves home on the hero sub-menu, which offers no lesson: the town does.
        ASSERT_NO_FATAL_FAILURE(townFromSubMenu(p));
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n29"));
        ASSERT_GE(account()->user->level, 28) << "chapter 7 leaves the player below the resource war's level";
        ASSERT_NO_FATAL_FAILURE(lesson(p, "step_n30"));
        for (int n = 0; n <= 30; ++n) {
            if (n == 12) continue;
            char step[12];
            std::snprintf(step, sizeof step, "step_n%02d", n);
            EXPECT_TRUE(savedOnServer(step)) << step << " was never saved";
        }
        for (const char* sub : {"step_n13_01", "step_n15_01", "step_n20_01"}) EXPECT_TRUE(savedOnServer(sub)) << sub;
    }
    // A stage the tutorial leads to its start: the formation's start, the fight, a won result.
    void fightGuidedStage(Program& p, const std::string& stageId) {
        SCOPED_TRACE("the guided stage " + stageId);
        ASSERT_TRUE(until(p, [&] { return tactical() && onPanel(PanelTactical::ID); }, 600)) << "no formation screen";
        frames(p, 30);
        ASSERT_NO_FATAL_FAILURE(startFromFormation(p));
        ASSERT_NO_FATAL_FAILURE(fightToResult(p, stageId));
    }
};

}  // namespace

TEST_F(TutorialRoadTest, TheWholeTutorialIsPlayedByTapsOnTheNamedControlsInTheDefaultWindow) {
    const ProgramOptions defaults;
    playTheTutorial(defaults.width, defaults.height);
}

TEST_F(TutorialRoadTest, TheWholeTutorialIsPlayedByTapsOnTheNamedControlsAt1280x720) { playTheTutorial(1280, 720); }

}  // namespace vt
