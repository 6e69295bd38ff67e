// The tutorial's late lessons, headless against the zone program as `make run` starts it, in the default window
// (960 x 640) and at 1280 x 720: a player the program's store holds just before a lesson logs in with the tutorial on and
// follows it by taps from home; on the feature's own screen every highlight must stand on the control its
// bubble names, as that screen draws it: the touch area and the mark hold the control's box, the speech box
// covers none of it, and a tap on the control's own middle brings the lesson's next bubble (or ends it).
// They run in the first-hour program: together they take minutes, so sanitized CI runs leave them out with the
// other long roads.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultLoseMultiLayerMc.h"
#include "battle/view/result/LoseResultContent.h"
#include "battle/view/result/PanelFightResult.h"
#include "features/arena/IPanelArena.h"
#include "features/arena/IPanelResRob.h"
#include "features/arena/ui/ArenaUser.h"
#include "features/arena/ui/PanelArena.h"
#include "features/arena/ui/PanelResRob.h"
#include "features/arena/ui/ResRobPoints.h"
#include "features/artifact/IPanelArtifact.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/tower/IPanelTower.h"
#include "features/campaign/tower/PanelTower.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalInfo.h"
#include "features/formation/TacticalModule.h"
#include "features/hero/astrolabe/IPanelAstrolabe.h"
#include "features/hero/astrolabe/ui/AstrolabeIndex.h"
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"
#include "features/hero/favour/IPanelHeroFavour.h"
#include "features/hero/favour/ui/FavourListContent.h"
#include "features/hero/favour/ui/PanelHeroFavour.h"
#include "features/home/ui/PanelHome.h"
#include "features/rozivi/ItemPetGemDetail.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/rozivi/RoziviDevelopContent.h"
#include "features/rozivi/RoziviPetDetailContent.h"
#include "features/rozivi/RoziviPetListContent.h"
#include "features/system/notice/NoticeSwf.h"
#include "features/system/notice/PanelNotice.h"
#include "features/trial/IPanelArtifactInstNew.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "features/worldmap/IPanelForest.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestMapItem.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "features/worldmap/ui/PanelForest.h"
#include "frame/ConfirmModule.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/UserRozivi.h"
#include "model/user/UserStorylineData.h"
#include "screens/confirm/CommonConfirmContent.h"
#include "screens/confirm/ConfirmTips.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/GuideBoxes.h"
#include "support/ZoneProgramRoad.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

using test::inside;
using test::overlap;
using test::str;

using Box = std::optional<gpu::Rectangle>;

// The chain's steps in the order a player meets them (the two level steps where their level comes).
const std::vector<std::string> CHAIN = {
    "step_n00", "step_n01", "step_n02", "step_n03", "step_n11", "step_n04", "step_n05",    "step_n06",
    "step_n07", "step_n08", "step_n09", "step_n10", "step_n13", "step_n13_01", "step_n14", "step_n15",
    "step_n15_01", "step_n16", "step_n17", "step_n18", "step_n19", "step_n20", "step_n20_01", "step_n21",
    "step_n22", "step_n23", "step_n24", "step_n25", "step_n26", "step_n27", "step_n28", "step_n29", "step_n30"};

// What the screens draw, found by the test on the screens themselves.
Box drawn(const GpuLayerDisplayBase* w) {
    if (!w) return std::nullopt;
    const auto r = test::road::boxOf(*w);
    return r.width > 0 && r.height > 0 ? Box(r) : std::nullopt;
}
Box drawn(const gpu::DisplayObject* o) {
    if (!o || !o->stage()) return std::nullopt;
    const auto r = o->getBounds(nullptr);
    return r.width > 0 && r.height > 0 ? Box(r) : std::nullopt;
}
Box row(const std::shared_ptr<ListPanel>& list, size_t i) {
    return list && i < list->itemList().size() ? drawn(list->itemList()[i].get()) : std::nullopt;
}
Box tab(const std::shared_ptr<UITabGroup>& tabs, size_t i) {
    return tabs && i < tabs->tabs().size() ? drawn(tabs->tabs()[i].get()) : std::nullopt;
}
template <class T>
std::shared_ptr<T> shown(const char* id) {
    if (!UIMain::instance()->hasPanel(id)) return nullptr;
    auto p = std::dynamic_pointer_cast<T>(UIMain::instance()->cachedPanel(id));
    return p && p->stage() ? p : nullptr;
}

// One highlight of a lesson on its feature's screen: the control it must stand on.
struct Stop {
    const char* control;
    std::function<Box()> box;
};
struct Lesson {
    const char* step;  // the lesson
    const char* upTo;  // the last step done before it
    std::vector<const char*> stages;  // story stages passed
    int32_t level;
    std::vector<Stop> stops;
    // Opens the lesson's screen from home where the lesson starts on a screen, not at home.
    std::function<void()> open = nullptr;
    bool savesHere = true;  // the lesson is saved by the time its last bubble goes
};

std::vector<Lesson> lessons() {
    auto tower = [] { auto p = shown<PanelTower>(IPanelTower::ID); return p ? p->towerContent() : nullptr; };
    auto astrolabe = [] { auto p = shown<PanelAstrolabe>(IPanelAstrolabe::ID); return p ? p->astrolabeContent()->index() : nullptr; };
    auto artifact = [] { auto p = shown<PanelArtifact>(IPanelArtifact::ID); return p ? p->artifactContent() : nullptr; };
    auto own = [] {
        auto p = shown<PanelResRob>(IPanelResRob::ID);
        return p ? p->resRobContent()->ownPoint() : nullptr;
    };
    auto ladder = [] { auto p = shown<PanelArena>(IPanelArena::ID); return p ? p->arenaContent()->ladder() : nullptr; };
    auto rozivi = [] { auto p = shown<PanelRozivi>(PanelRozivi::ID); return p && p->roziviContent()->built() ? p->roziviContent() : nullptr; };
    return {
        // Not a late lesson: a lost stage of the first chapter, whose bubble points at the result's back button.
        {"step_n02", "step_n01", {"ins01_01"}, 2, {
             {"the lost result's back button", [] () -> Box {
                  auto p = shown<PanelFightResult>(PanelFightResult::ID);
                  auto lose = p ? p->resultContent()->loseView() : nullptr;
                  return lose && lose->clip() ? drawn(lose->clip()->backButton().get()) : std::nullopt;
              }},
         }, [] {
             // The stage's fight lost, as the campaign ends it.
             auto result = std::dynamic_pointer_cast<PanelFightResult>(UIMain::instance()->getPanel(PanelFightResult::ID));
             result->showWinOrLose(false);
             UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
             GuideModule::instance()->checkFightWinLose("ins01_02", false);
         }, false},
        {"step_n18", "step_n17", {"ins04_03"}, 20, {
             {"the common training button", [rozivi] () -> Box { auto r = rozivi(); return r && r->develop() ? drawn(r->develop()->trainBtn().get()) : std::nullopt; }},
             {"the pet tab", [rozivi] () -> Box { auto r = rozivi(); return r ? tab(r->tabs(), 1) : std::nullopt; }},
             {"the first pet", [rozivi] () -> Box {
                  auto r = rozivi();
                  auto list = r && r->petList() && !r->detailShown() ? r->petList()->list() : nullptr;
                  if (!list) return std::nullopt;
                  for (const auto& t : list->itemList())
                      if (auto* c = dynamic_cast<RoziviPetItem*>(t.get()); c && c->record() && c->record()->index == 0) return drawn(c);
                  return std::nullopt;
              }},
             // The gem tip's own bubble shows only when the tip offers an inlay, which this player's bag does not
             // hold: the lesson then goes home from the slot (the tutorial's tests play both ways).
             {"the first gem slot", [rozivi] () -> Box {
                  auto r = rozivi();
                  return r && r->detailShown() && r->petDetail() ? drawn(r->petDetail()->slotFrame(0).get()) : std::nullopt;
              }},
         }},
        {"step_n20", "step_n19", {"ins04_03"}, 20, {
             {"the world map's first area", [] () -> Box {
                  auto p = shown<PanelForest>(IPanelForest::ID);
                  auto* e = p ? p->forestContent()->entrance() : nullptr;
                  auto* page = e ? e->currentPage() : nullptr;
                  return page ? page->areaBox("F_01") : std::nullopt;
              }},
             {"the search grid's open cell", [] () -> Box {
                  auto p = shown<PanelForest>(IPanelForest::ID);
                  auto* s = p && p->forestContent()->madePanel(1) ? p->forestContent()->search() : nullptr;
                  if (!s) return std::nullopt;
                  for (int32_t x = 0; x < s->columns(); ++x)
                      for (int32_t y = 0; y < s->rows(); ++y)
                          if (s->stateOf(x, y) == IPanelForest::FOREST_SEARCH_ITEM_OPEN) return s->cellBox(x, y);
                  return std::nullopt;
              }},
         }},
        {"step_n20_01", "step_n20", {}, 21, {
             {"the formation's pet tab", [] () -> Box {
                  auto p = shown<PanelTactical>(PanelTactical::ID);
                  auto info = p ? p->tacticalContent()->infoBlock() : nullptr;
                  return info ? tab(info->tabs(), 1) : std::nullopt;
              }},
             {"the formation's first pet", [] () -> Box {
                  auto p = shown<PanelTactical>(PanelTactical::ID);
                  auto info = p ? p->tacticalContent()->infoBlock() : nullptr;
                  return info && info->petTabEnabled() ? row(info->petListView(), 0) : std::nullopt;
              }},
         }, [] { TacticalModule::instance()->showPanel("slots_default", nullptr, nullptr); }},
        {"step_n21", "step_n20_01", {"ins04_06"}, 22, {
             {"the chapter screen's elite tab", [] () -> Box {
                  auto p = shown<PanelBattleList>(IPanelBattleList::ID);
                  return p && p->listContent()->tabsVisible() ? tab(p->listContent()->tabs(), 1) : std::nullopt;
              }},
             {"the first elite chapter", [] () -> Box {
                  auto p = shown<PanelBattleList>(IPanelBattleList::ID);
                  auto list = p && p->listContent()->chapterList() ? p->listContent()->chapterList()->list() : nullptr;
                  if (!list || !p->listContent()->chapterViewShown()) return std::nullopt;
                  for (const auto& t : list->itemList())
                      if (auto* c = dynamic_cast<ChapterItem*>(t.get()); c && c->chapter() && c->chapter()->id == "hcha01") return drawn(c);
                  return std::nullopt;
              }},
             {"the elite stage's start button", [] () -> Box {
                  auto p = shown<PanelBattleList>(IPanelBattleList::ID);
                  auto info = p ? p->listContent()->instanceInfo() : nullptr;
                  return info && p->listContent()->stageViewShown() ? drawn(info->startButton().get()) : std::nullopt;
              }},
         }},
        {"step_n24", "step_n23", {"ins05_06"}, 24, {
             {"the first rival's challenge button", [ladder] () -> Box {
                  auto l = ladder();
                  return l && !l->cards().empty() ? drawn(l->cards().front()->button().get()) : std::nullopt;
              }},
             {"the ladder's line-up button", [ladder] () -> Box { auto l = ladder(); return l ? drawn(l->lineUpButton().get()) : std::nullopt; }},
         }},
        {"step_n25", "step_n24", {}, 19, {
             {"the first chart", [astrolabe] () -> Box { auto i = astrolabe(); return i ? row(i->list(), 0) : std::nullopt; }},
             {"the hero-favour tab", [astrolabe] () -> Box { auto i = astrolabe(); return i ? tab(i->tabs(), 0) : std::nullopt; }},
             {"the favour screen's first hero", [] () -> Box {
                  auto p = shown<PanelHeroFavour>(IPanelHeroFavour::ID);
                  return p && p->favourContent()->heroList() ? row(p->favourContent()->heroList()->list(), 0) : std::nullopt;
              }},
         }},
        {"step_n27", "step_n26", {"ins06_06"}, 26, {
             {"the tower's daily reward box", [tower] () -> Box { auto t = tower(); return t ? drawn(t->dailyBox().get()) : std::nullopt; }},
             {"the tower's challenge button", [tower] () -> Box { auto t = tower(); return t ? drawn(t->challengeButton().get()) : std::nullopt; }},
         }},
        {"step_n28", "step_n27", {"ins07_06"}, 27, {
             {"the artifact screen's first hero", [artifact] () -> Box {
                  auto a = artifact();
                  return a && a->heroSelect() ? row(a->heroSelect()->list(), 0) : std::nullopt;
              }},
             {"the artifact's activate button", [artifact] () -> Box {
                  auto a = artifact();
                  return a && a->detail() && a->attached(a->detail()) ? drawn(a->detail()->activateButton().get()) : std::nullopt;
              }},
         }},
        {"step_n29", "step_n28", {}, 27, {
             {"the trial's first chapter", [] () -> Box {
                  auto p = shown<PanelArtifactInstNew>(IPanelArtifactInstNew::ID);
                  auto list = p && p->trialContent()->chapterList() ? p->trialContent()->chapterList()->list() : nullptr;
                  if (!list) return std::nullopt;
                  for (const auto& t : list->itemList())
                      if (auto* c = dynamic_cast<ArtifactChapterItem*>(t.get()); c && c->index() == 0) return drawn(c);
                  return std::nullopt;
              }},
         }},
        {"step_n30", "step_n29", {}, 28, {
             {"the first team's line-up button", [own] () -> Box { auto o = own(); return o ? drawn(o->teamButton(0).get()) : std::nullopt; }},
             {"the search button", [own] () -> Box { auto o = own(); return o ? drawn(o->searchButton().get()) : std::nullopt; }},
             {"the search button, to rob", [own] () -> Box { auto o = own(); return o ? drawn(o->searchButton().get()) : std::nullopt; }},
         }},
    };
}

class LateLessonsRoadTest : public test::ZoneProgramRoadFixture {
protected:
    std::shared_ptr<PanelGuide> overlay() { return panel<PanelGuide>(PanelGuide::ID); }
    bool highlightShown() {
        auto g = overlay();
        return g && g->parent() && g->guideContent()->touchArea().has_value();
    }
    bool announcementShown() {
        auto a = panel<PanelGuideFunction>(PanelGuideFunction::ID);
        return a && a->parent() && a->functionContent()->waiting();
    }
    std::optional<std::pair<double, double>> noticeOk() {
        auto n = panel<PanelNotice>(PanelNotice::ID);
        if (!n || !n->stage() || !onPanel(PanelNotice::ID)) return std::nullopt;
        const auto& content = *n->noticeContent();
        if (!content.built() || content.hidden() || !content.pageFrame()) return std::nullopt;
        const auto frame = boxOf(*content.pageFrame());
        if (frame.width <= 0) return std::nullopt;
        // The frame's OK button, in the UI's units scaled to the window.
        const auto& ui = *UIMain::instance();
        return std::pair(frame.x + NoticeSwf::WIDTH / 2 * ui.scaleX(), frame.y + (NoticeSwf::HEIGHT - 38) * ui.scaleY());
    }
    // A note the screen raises on the lesson's way (the pet's activation succeeded) is put away by its button,
    // as a player does before the next tap.
    void closeNote(Program& p) {
        auto c = panel<PanelCommonConfirm>(ConfirmModule::PANEL_ID);
        if (!c || !c->stage() || !c->shown() || !c->confirmContent()->tips()) return;
        const auto& buttons = c->confirmContent()->tips()->buttons();
        ASSERT_EQ(buttons.size(), 1u) << "a question over the lesson: " << c->text();
        frames(p, 10);
        tapWidget(p, *buttons.front().second);
        until(p, [&] { return !c->shown(); }, 60);
        ASSERT_FALSE(c->shown()) << "the note stays: " << c->text();
    }
    gpu::Rectangle onStage(const GuideContent::Rect& r) {
        return test::guideBoxOnStage(*overlay()->guideContent(), r);
    }
    // The highlight stands on the control: its touch area and mark hold the control's box.
    bool standsOn(const gpu::Rectangle& control) {
        if (!highlightShown()) return false;
        const auto& g = *overlay()->guideContent();
        return g.touchArea() && g.mark() && inside(control, onStage(*g.touchArea())) && inside(control, onStage(*g.mark()));
    }

    // The server's player just before the lesson: every step up to `upTo` done, the stages passed, the level.
    void holdBefore(const Lesson& l) {
        SCOPED_TRACE("the player before the lesson");
        changeStoredAccount([&](zone::ZoneAccount& a) { holdBefore(l, *a.user); });
    }
    void holdBefore(const Lesson& l, DUserInfo& u) {
        u.guideStep.clear();
        for (const auto& s : CHAIN) {
            u.guideStep[s] = amf::Value(true);
            if (s == l.upTo) break;
        }
        // The level steps stay behind unless the lesson is one.
        if (std::string(l.step) != "step_n25") u.guideStep["step_n25"] = amf::Value(true);
        if (std::string(l.step) != "step_n30" && l.level >= 28) u.guideStep["step_n30"] = amf::Value(true);
        u.guideStep.erase(l.step);
        u.level = l.level;
        u.storylineList.emplace();
        for (const char* stage : l.stages) {
            auto p = std::make_shared<DUserStorylineInfo>();
            p->chapterId = "cha" + std::string(stage).substr(3, 2);
            p->instId = stage;
            p->bPass = true;
            p->star = 3;
            u.storylineList->push_back(p);
        }
        u.unsealExp = 100;  // the artifact screen opens on its hero list
        // What the first pet's activation asks: its items and the dragon's level.
        const auto& rules = RoziviContainer::instance()->options;
        ASSERT_TRUE(rules);
        auto first = rules->petActivateConditions.find("0");
        ASSERT_TRUE(first != rules->petActivateConditions.end() && first->second);
        for (const auto& r : first->second->itemList) {
            auto& owned = u.materials[std::to_string(r->type)][r->rewardDataID];
            owned = std::max(owned, static_cast<int32_t>(r->amountMax));
        }
        if (!u.rozivi) u.rozivi = std::make_shared<DRoziviInfo>();
        u.rozivi->level = std::max(u.rozivi->level, first->second->roziviLevel);
        // The formation's pet lesson wants a pet; the dragon's lesson activates its own.
        if (std::string(l.step) == "step_n20_01" && (u.rozivi->pets.empty() || !u.rozivi->pets[0])) {
            u.rozivi->pets.resize(std::max<size_t>(u.rozivi->pets.size(), 1));
            u.rozivi->pets[0] = std::make_shared<DRoziviPetInfo>();
        }
    }

    // From the login to the lesson's first highlight on its own screen, by taps on what the tutorial shows at
    // home (the feature's announcement, the highlights on home's controls).
    void reachFirstStop(Program& p, const Stop& first) {
        for (int taps = 0; taps < 30; ++taps) {
            for (int i = 0; i < 30 * 60; ++i) {
                if (!onPanel(PanelHome::ID) && highlightShown() && first.box()) return;
                if (announcementShown() || noticeOk() || (highlightShown() && onPanel(PanelHome::ID))) break;
                frame(p);
            }
            if (announcementShown()) {
                tapAt(p, winW / 2.0, winH / 2.0);
            } else if (const auto ok = noticeOk()) {
                tapAt(p, ok->first, ok->second);
                until(p, [&] { return !noticeOk(); }, 90);
            } else if (highlightShown() && onPanel(PanelHome::ID)) {
                frames(p, 10);
                const auto r = onStage(*overlay()->guideContent()->touchArea());
                tapAt(p, r.x + r.width / 2, r.y + r.height / 2);
            } else {
                break;
            }
            frames(p, 5);
        }
        FAIL() << "the lesson never reached its screen with a highlight (panel "
               << UIMain::instance()->newPanelID().value_or("-") << ", highlight " << highlightShown() << ", "
               << first.control << (first.box() ? " drawn" : " not drawn") << ")";
    }

    void playLesson(const Lesson& l) {
        SCOPED_TRACE(std::string(l.step) + " at " + std::to_string(winW) + "x" + std::to_string(winH));
        ASSERT_NO_FATAL_FAILURE(holdBefore(l));
        freshClient();
        GuideModule::resetSwitchForTests("on");
        auto o = options();
        o.width = winW;
        o.height = winH;
        Program p(o);
        ASSERT_NO_FATAL_FAILURE(reachCover(p));
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(p));
        // The day's notice may come first: the tutorial's home waits behind it.
        ASSERT_TRUE(until(p, [&] { return UserManager::instance().user != nullptr && (onPanel(PanelHome::ID) || noticeOk()); }, 2500))
            << "no home after the login (panel " << UIMain::instance()->newPanelID().value_or("-") << ")";
        if (l.open) {
            // Home settles behind the day's notice first.
            for (int i = 0; i < 300; ++i) {
                if (const auto ok = noticeOk()) {
                    tapAt(p, ok->first, ok->second);
                    until(p, [&] { return !noticeOk(); }, 90);
                }
                frame(p);
            }
            ASSERT_TRUE(onPanel(PanelHome::ID));
            l.open();
        }
        ASSERT_NO_FATAL_FAILURE(reachFirstStop(p, l.stops.front()));
        for (size_t i = 0; i < l.stops.size(); ++i) {
            const Stop& s = l.stops[i];
            SCOPED_TRACE(s.control);
            ASSERT_TRUE(until(p, [&] { return s.box() && highlightShown(); }, 300)) << "no highlight with the control drawn";
            // The screen's lists, fades and answers settle; the highlight follows its control meanwhile.
            for (int i = 0; i < 30; ++i) {
                ASSERT_NO_FATAL_FAILURE(closeNote(p));
                frame(p);
            }
            ASSERT_TRUE(s.box() && highlightShown()) << "the control or the highlight went";
            until(p, [&] { return standsOn(*s.box()); }, 90);
            const auto control = *s.box();
            auto& g = *overlay()->guideContent();
            EXPECT_TRUE(inside(control, onStage(*g.touchArea())))
                << "the touch area " << str(onStage(*g.touchArea())) << " leaves out the control " << str(control);
            EXPECT_TRUE(inside(control, onStage(*g.mark())))
                << "the mark " << str(onStage(*g.mark())) << " leaves out the control " << str(control);
            if (g.boxShown() && g.boxRect()) {
                EXPECT_FALSE(overlap(onStage(*g.boxRect()), control))
                    << "the speech box " << str(onStage(*g.boxRect())) << " covers the control " << str(control);
            }
            shot(p, "road-late-" + std::string(l.step) + "-" + std::to_string(i + 1) + "-" + std::to_string(winW) + "x" +
                        std::to_string(winH));
            const auto bubble = g.bubble();
            tapAt(p, control.x + control.width / 2, control.y + control.height / 2);
            EXPECT_TRUE(until(p, [&] { return !highlightShown() || overlay()->guideContent()->bubble() != bubble; }, 300))
                << "a tap on the control's middle did not move the lesson on";
        }
        if (l.savesHere) {
            EXPECT_TRUE(until(p, [&] { return account()->user->guideStep.count(l.step) > 0; }, 300)) << "the lesson was not saved";
        }
    }
    int winW = W, winH = H;
};

}  // namespace

TEST_F(LateLessonsRoadTest, EachLateLessonsHighlightStandsOnItsControlAndItsTapMovesTheLessonOn) {
    freshClient();
    {
        Program first(options());
        ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(first));
    }
    const ProgramOptions defaults;
    for (const auto& [w, h] : {std::pair{defaults.width, defaults.height}, std::pair{1280, 720}}) {
        winW = w;
        winH = h;
        for (const auto& l : lessons()) {
            playLesson(l);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace vt
