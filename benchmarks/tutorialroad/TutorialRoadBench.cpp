// The whole of the tutorial's guided chain as a new player meets it in the window `make run` opens (960 x 640,
// the UI scaled to it), on the generated sample content against the local zone server in this process, to its
// last step (step_n30): the create-player screen, the scripted first battle, then every highlight followed by a
// tap on the control it names, the story lines, announcements, draw results and new-hero shows tapped away, and
// between the highlights what the chain leaves to the player, as the tutorial's road test plays it: the stages
// the guide does not point at, by taps on the campaign screen; the team grown on the hero screen before
// chapters 4 to 7 and their last stages; the top bar back home. Fights and draws take their numbers from one
// seed, so the road is the same on every run. Measured on the way: each screen opened (from the tap that asks
// for it to the first frame that shows it with its spinner gone and touches back, battles' loading aside), each
// battle frame, drawn, and the resident memory after the last story fight against after the first, each taken
// as its fight ends (the figure after the chain's last step is given beside, and the same two of the process's
// own memory alone, which does not move when the kernel drops pages of the libraries). Times are the program
// thread's CPU time, as in the road benchmarks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/dialog/BattleDialog.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultLoseMultiLayerMc.h"
#include "battle/view/result/FightResultMultiLayerMc.h"
#include "battle/view/result/LoseResultContent.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/InstanceListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketContent.h"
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
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/startup/LogoModule.h"
#include "features/system/notice/NoticeSwf.h"
#include "features/system/notice/PanelNotice.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/PanelCreateUser.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Hero.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Allocator.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Random.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "screens/confirm/CommonConfirmContent.h"
#include "screens/confirm/ConfirmTips.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/getcard/CommonGetCardAnimation.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/LayerBox.h"
#include "support/RoadGrowth.h"
#include "support/RoadState.h"
#include "support/SeededRandom.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace {

using namespace vt;

// Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500. The
// clock advances with the calling thread's work alone, so time spent asleep or in other threads
// does not show in a difference of two readings.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
// The second number of statm is the resident size in pages, so 50,000 pages of 4096 bytes give
// 204,800,000. A file that cannot be opened or parsed gives 0, which the growth figures later
// treat as no measurement.
int64_t residentBytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}
// The resident pages of the process's own memory (heap, thread stacks, the GL driver's buffers): the file
// pages of the libraries, which the kernel drops and reads again as it needs room, left out. On a machine
// short of memory they make the whole resident figure fall or rise by some ten megabytes within a road.
int64_t residentAnonymousBytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    // Minus one stands for not found yet. A line that does not match leaves it there, so reading
    // goes on until the RssAnon line or the end of the file, and a kernel without that line yields
    // 0.
    long kb = -1;
    while (kb < 0 && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "RssAnon: %ld kB", &kb) != 1) kb = -1;
    std::fclose(f);
    // The kernel reports units of 1024 bytes, hence the shift by ten: 3 kB becomes 3072.
    return kb > 0 ? static_cast<int64_t>(kb) << 10 : 0;
}
// The result is null when the cached panel is not a T, so callers test the pointer before they use
// it.
template <class T>
std::shared_ptr<T> panelOf(const char* id) {
    return std::dynamic_pointer_cast<T>(UIMain::instance()->cachedPanel(id));
}

// A step of the road that fails returns false with the reason kept.
#define NEED(cond, why)                       \
    do {                                      \
        if (!(cond)) return fail(why);        \
    } while (0)
// Passes on a failure whose reason the inner step has already stored. Both macros return from the
// function around them, which must therefore return bool, and the do-while makes each a single
// statement, so it can follow an if without braces. NEED evaluates its reason just when the
// condition fails; several calls depend on this, since they read the text of a dialog that is null
// in the good case.
#define DO(step)                              \
    do {                                      \
        if (!(step)) return false;            \
    } while (0)

using test::road::boxOf;

// One run of the road, meant for a single call of play(), as neither the figures nor the flags are
// reset. Program, server and test code share one thread, and time passes only in frame(): the taps
// and waits below are built on it. Helpers return false on failure and leave the reason in error.
class TutorialRoad {
public:
    static constexpr const char* LAST_STEP = "step_n30";

    TutorialRoad() {
        // The last argument, 0, leaves a driver already set in the environment in force.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        // The seeded source and the manual clock are in place before the server and the program
        // are built, so what these draw or time while starting follows them too.
        oldRandom_ = runtime::Random::setSource(test::seededSource(1));  // the road test's seed
        clock_ = runtime::Clock::installManual();
        test::resetRoadBeforeRun();
        // A writable array is needed, because mkdtemp puts the final name into the template
        // itself.
        char tmpl[] = "/tmp/vantor-tutorialbench-zone-XXXXXX";
        zoneData_ = mkdtemp(tmpl);
        zone::ZoneServerOptions o;
        o.dataFolder = zoneData_;
        o.assetsFolder = VT_ASSETS_DIR;
        // Lines about refusals are gathered as the server writes them. follow() compares the text
        // with what it was at its start, to tell a dialog that comes after a refusal from an
        // ordinary note.
        o.log = [this](const std::string& l) {
            if (l.find(" refused ") != std::string::npos) refusals_ += "\n  the server: " + l;
        };
        server_ = std::make_unique<zone::ZoneServer>(o);
        installShell();
        sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
        GuideModule::resetSwitchForTests("on");
        ProgramOptions po;  // the default window
        // The window's size is kept for taps at its middle and for limiting the search for a
        // touchable point.
        w_ = po.width;
        h_ = po.height;
        po.headless = true;
        po.watchWindow = false;
        program_ = std::make_unique<Program>(po);
    }
    // Teardown goes from user to used: the program leaves first, then the server it talks to, then
    // the process-wide settings, and last the server's data folder. Removal takes an error code,
    // so a folder that cannot be deleted does not throw out of a destructor.
    ~TutorialRoad() {
        program_.reset();
        server_.reset();
        test::resetRoadAfterRun();
        GuideModule::resetSwitchForTests(std::nullopt);
        runtime::Random::setSource(oldRandom_);
        std::error_code ec;
        std::filesystem::remove_all(zoneData_, ec);
    }

    // The reason of the first failure; later ones do not replace it unless it is cleared in
    // between.
    std::string error;
    int w_ = 0, h_ = 0;
    // Milliseconds of CPU time, one entry for each frame that frame() recognises as part of a
    // running battle.
    std::vector<double> battleFrames;
    // One measured opening: the screen reached and the CPU time summed over the frames since the
    // last tap.
    struct Open {
        std::string panel;
        double cpu = 0;
    };
    std::vector<Open> opens;
    // Memory readings in bytes, 0 where none was taken. The end figure is that of the last story
    // fight, so that first and end are read at the same kind of moment.
    int64_t rssFirstFight = 0, rssEnd = 0, rssLastStep = 0;
    int64_t anonFirstFight = 0, anonEnd = 0;
    // The drag that scrolls the stage list is not among the taps. Fights are counted as they end,
    // won or lost, without the scripted first battle.
    int taps = 0, fights = 0, retries = 0;

    // The road of TutorialRoadTest's playTheTutorial, step for step.
    bool play() {
        DO(reachCreatePlayer());
        auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create_->createContent()->openingMovie()->confirmButton);
        NEED(confirm, "no confirm button on the create-player screen");
        // The skin layer is tapped, since that is the button's object on the stage.
        tapAt(*confirm->skinLayer());
        NEED(until([] { return FightModule::instance()->isFighting(); }, 2500), "no first battle");
        // The account is the server's own record, reached directly because the server lives in
        // this process. saved() and the energy, hero and potion checks read it, so they see what
        // arrived there and not what the client merely assumes.
        account_ = server_->store().find("guest_" + TalvLocalPlatformManager::deviceId());
        NEED(account_ && account_->user, "the server kept no player");
        // The long limit covers a whole battle: 20,000 frames of 33 ms are 660 seconds on the
        // manual clock.
        NEED(until([] { return GuideModule::done("step_n00") && onPanel(PanelHome::ID); }, 20000),
             "the first battle never came home");
        // Two different facts are waited for: the client calls the step done above, and here the
        // server has stored it.
        NEED(until([&] { return saved("step_n00"); }), "step_n00 never reached the server");
        for (const char* step : {"step_n01", "step_n02", "step_n03", "step_n11"}) DO(followTo(step));
        DO(follow([&] { return onPanel(PanelHome::ID) && highlightShown(); }, "home after the lessons"));
        for (const char* step : {"step_n04", "step_n05", "step_n06", "step_n07", "step_n08", "step_n09", "step_n10"})
            DO(followTo(step));
        // The list must also be free of a highlight, as the next stage is chosen by the road and a
        // bubble still up could take the tap.
        DO(follow([&] { return stageListShown() && !highlightShown(); }, "the stage list after ins02_04"));
        DO(fightStage("cha02", "ins02_05"));
        // A won fight ends on the result screen, and its next-stage button leads to the stage
        // list, where the following fightStage() begins. After a lesson no such call is needed,
        // because the lesson ends at home and fightStage() finds its own way from there.
        DO(nextStage());
        DO(fightStage("cha02", "ins02_06"));
        DO(lesson("step_n13"));
        DO(fightStage("cha03", "ins03_01"));
        DO(nextStage());
        DO(fightStage("cha03", "ins03_02"));
        DO(lesson("step_n14"));
        DO(fightStage("cha03", "ins03_03"));
        DO(nextStage());
        DO(fightStage("cha03", "ins03_04"));
        DO(followTo("step_n15"));
        DO(lesson("step_n15_01"));
        DO(fightStage("cha03", "ins03_05"));
        DO(nextStage());
        DO(fightStage("cha03", "ins03_06"));
        DO(followTo("step_n16"));
        DO(followTo("step_n17"));
        // The step is saved before its last bubbles are through, so the road follows them to the
        // trinket screen at rest before it asks for the way home.
        DO(follow([&] { return trinketMainShown() && !highlightShown(); }, "the polish's back bubble"));
        DO(finishLessonHome("step_n17"));
        DO(playTheLaterChapters());
        // A last look at the server's record, so that a road that merely ran out of calls does not
        // pass as finished.
        NEED(saved(LAST_STEP), "the chain never reached " + std::string(LAST_STEP));
        // Sixty frames, about two seconds on the manual clock, go by before the memory is read.
        frames(60);
        rssLastStep = residentBytes();
        rssEnd = rssLastFight_;
        anonEnd = anonLastFight_;
        return true;
    }

private:
    // Chapters 4 to 7 with the lessons they open, as TutorialRoadTest's playTheLaterChapters.
    bool playTheLaterChapters() {
        // Growth starts from home, where the last lesson has just ended.
        DO(takeGrowth());
        DO(fightStages(4, 1, 3));
        DO(followTo("step_n18"));
        DO(followTo("step_n19"));
        DO(lesson("step_n20"));
        DO(fightStages(4, 4, 5));
        DO(lastStageGrown(4));
        DO(followTo("step_n21"));
        // The guide itself opens this hero stage, so fightStage() has no part in it: the road
        // joins at the formation screen and then uses the same start and result helpers as a story
        // stage.
        DO(follow([&] { return tactical() && onPanel(PanelTactical::ID); }, "the hero stage's formation"));
        NEED(until([&] { return tactical() && onPanel(PanelTactical::ID); }, 600), "no formation screen");
        frames(30);
        DO(startFromFormation());
        DO(fightToResult("hins01_01"));
        // takeGrowth() demands the home screen, while the fight has ended on its result.
        DO(topBarHome());
        DO(takeGrowth());
        DO(fightStages(5, 1, 2));
        DO(lesson("step_n22"));
        DO(fightStages(5, 3, 4));
        DO(lesson("step_n23"));
        DO(fightStages(5, 5, 5));
        DO(lastStageGrown(5));
        DO(lesson("step_n24"));
        DO(takeGrowth());
        DO(fightStages(6, 1, 3));
        // Here step_n26 comes before step_n25, so the steps are not played in the order of their
        // numbers.
        DO(lesson("step_n26"));
        DO(lesson("step_n25"));
        DO(fightStages(6, 4, 5));
        DO(lastStageGrown(6));
        DO(lesson("step_n27"));
        DO(takeGrowth());
        DO(fightStages(7, 1, 5));
        DO(lastStageGrown(7));
        DO(lesson("step_n28"));
        // Home can still stand on its sub-menu at this point; when the town is already in view the
        // call returns at once.
        DO(townFromSubMenu());
        DO(lesson("step_n29"));
        DO(lesson("step_n30"));
        return true;
    }

    // While no panel is up the optional is empty and equals no id, so the answer is then false.
    static bool onPanel(const char* id) { return UIMain::instance()->newPanelID() == std::optional<std::string>(id); }
    // The false it returns lets NEED and the callers leave in one statement. The first reason is
    // kept because it is the nearest to the cause; the step and the screen are added at that
    // moment, before anything moves on.
    bool fail(const std::string& why) {
        if (error.empty())
            error = why + " (last step " + GuideModule::instance()->tempStepId + ", on " +
                    UIMain::instance()->newPanelID().value_or("-") + ")";
        return false;
    }
    // Only a stored boolean true counts: a missing key or a value of another type is taken as not
    // saved. It reads through account_, so it must not be called before play() has found the
    // account.
    bool saved(const std::string& step) const {
        const auto& steps = account_->user->guideStep;
        auto it = steps.find(step);
        return it != steps.end() && it->second.isBool() && it->second.asBool();
    }

    // One frame, timed; a battle frame counted as one, a screen being opened added to its open.
    void frame() {
        // The server is polled on both sides of the program's step, outside the two clock
        // readings. It runs on the same thread, so its work would otherwise be charged to the
        // program.
        server_->poll(0);
        // The same length of time is given twice, as 33 ms to the manual clock and as 0.033 s to
        // the step; the two must be changed together.
        clock_->advance(33);
        const double cpu0 = threadCpuMs();
        program_->step(0.033);
        const double cpu = threadCpuMs() - cpu0;
        server_->poll(0);
        server_->settle();
        auto& ui = *UIMain::instance();
        const auto id = ui.newPanelID().value_or("");
        const bool battle = id == FightModule::PANEL_BATTLE;
        // All three conditions are needed: the battle panel alone is also up while the fight
        // loads.
        if (battle && FightModule::instance()->isFighting() && FightModule::instance()->battleStg) battleFrames.push_back(cpu);
        // While a measure runs, each step's cost is added, whether or not the screen has changed
        // yet. A tap that opens nothing leaves the measure running until a later screen or battle
        // ends it, or the next tap starts it afresh.
        if (opening_) {
            openCpu_ += cpu;
            // Being the newest panel is not enough: touch must be back and the loading layer
            // absent or empty.
            const bool shown = ui.uiTouchable() && (!ui.loadingLayer() || ui.loadingLayer()->numChildren() == 0);
            if (battle) opening_ = false;  // a battle's loading is the fight's own figure
            else if (!id.empty() && id != openFrom_ && shown) {
                // The frame that first shows the screen is included, because its cost was added
                // above. The starting panel is excluded by its id, so a tap answered on the same
                // screen records no opening.
                opens.push_back({id, openCpu_});
                opening_ = false;
            }
        }
        // The first story fight's end (the scripted first battle before it is not one).
        const bool fighting = FightModule::instance()->isFighting();
        // The end of a fight is the frame where fighting turns from true to false. Whether it was
        // a story fight is taken from the flag set at its start, because step_n00 may already be
        // done when the scripted battle ends.
        if (wasFighting_ && !fighting && GuideModule::done("step_n00") && storyFight_) {
            rssLastFight_ = residentBytes();
            anonLastFight_ = residentAnonymousBytes();
            // The last reading is overwritten at each end, and the first copies it once, before
            // fought_ is set. With a single fight the two are equal.
            if (!fought_) rssFirstFight = rssLastFight_, anonFirstFight = anonLastFight_;
            fought_ = true;
            ++fights;
        }
        // This runs after the check for an end and before wasFighting_ is updated; with the update
        // first, neither edge would be seen.
        if (fighting && !wasFighting_) storyFight_ = GuideModule::done("step_n00");
        wasFighting_ = fighting;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The condition is tested before each frame and once more after the last, so a state that
    // already holds costs no frame. The default of 1500 frames is 49.5 seconds on the manual
    // clock. Some callers ignore the result and look at the screen again instead.
    bool until(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // A tap starts the measure of the screen it may open.
    void tapAt(double x, double y) {
        ++taps;
        // The measure is set up before the press, so that the starting panel is the one the finger
        // meets and the frames of the tap itself are counted.
        opening_ = true;
        openFrom_ = UIMain::instance()->newPanelID().value_or("");
        openCpu_ = 0;
        auto& t = program_->engine().touchProcessor();
        t.touch(0, gpu::TouchPhase::BEGAN, x, y);
        // The finger stays down for two frames and one more follows the release, so the program
        // gets to step in both states and a tap costs three frames.
        frames(2);
        t.touch(0, gpu::TouchPhase::ENDED, x, y);
        frame();
    }
    // Aims at the middle of the object's bounds: x 100 and width 40 give 120. Whether something
    // lies over that point is not checked; tapWhereItTakesTouches() is there for controls that may
    // be partly covered.
    bool tapAt(const gpu::DisplayObject& o) {
        const auto r = o.getBounds(nullptr);
        NEED(r.width > 0, "a control without size: " + o.name());
        tapAt(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    bool tapWidget(const GpuLayerDisplayBase& w) {
        const auto r = boxOf(w);
        NEED(r.width > 0, "a widget off the stage");
        tapAt(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    // A tap at the first point of a control, middle first, where the stage gives the touch to it.
    bool tapWhereItTakesTouches(gpu::DisplayObject& target) {
        const auto r = target.getBounds(nullptr);
        NEED(r.width > 0, "a control without size: " + target.name());
        std::vector<gpu::Point> points = {{r.x + r.width / 2, r.y + r.height / 2}};
        // Further points lie on a grid of 20 units, starting 10 inside the control and cut to the
        // window. For a control from x = -30 to 70 the columns are 10, 30 and 50. The middle goes
        // first and is not cut, as the hit test rejects it if it is no use.
        for (double y = std::max(r.y, 0.0) + 10; y < std::min(r.y + r.height, double(h_)); y += 20)
            for (double x = std::max(r.x, 0.0) + 10; x < std::min(r.x + r.width, double(w_)); x += 20) points.push_back({x, y});
        for (const auto& pt : points)
            for (auto* d = program_->engine().stage().hitTest(pt, true); d; d = d->parent())
                if (d == &target) {
                    tapAt(pt.x, pt.y);
                    return true;
                }
        return fail("the control " + target.name() + " takes no touch anywhere on the stage");
    }

    // --- what the screen offers to tap

    static bool highlightShown() {
        // The order of the tests matters: a panel that is not cached is null, and one without a
        // parent is not on display even if its content still has an area.
        auto g = panelOf<PanelGuide>(PanelGuide::ID);
        return g && g->parent() && g->guideContent()->touchArea().has_value();
    }
    static bool announcementShown() {
        auto a = panelOf<PanelGuideFunction>(PanelGuideFunction::ID);
        return a && a->parent() && a->functionContent()->waiting();
    }
    static std::shared_ptr<PanelCommonConfirm> confirmShown() {
        // The pointer is null unless the dialog is both on the stage and shown, so it serves as a
        // yes-or-no test and as access to the text and buttons. A panel that stays cached after
        // closing does not count.
        auto c = panelOf<PanelCommonConfirm>(ConfirmModule::PANEL_ID);
        return c && c->stage() && c->shown() ? c : nullptr;
    }
    // The raw pointers returned here and by the next two helpers are borrowed from the panels.
    // They are for use at once; after a frame they should be asked for again.
    static BattleDialog* dialogLine() {
        auto d = panelOf<PanelBattleDialog>(PanelBattleDialog::ID);
        if (!d || !d->stage()) return nullptr;
        auto* box = d->dialogContent()->shownBox();
        return box && box->tapArea() && box->tapArea()->visible() ? box : nullptr;
    }
    static UISimpleButton* drawResultConfirm() {
        auto l = panelOf<PanelLottery>(IPanelLottery::ID);
        if (!l || !l->stage()) return nullptr;
        const auto& r = l->lotteryContent()->results();
        // While the results still play or refuse touches there is nothing to tap yet, and follow()
        // simply lets another frame pass.
        if (!r || r->playing() || !r->touchable() || !r->confirmButton()) return nullptr;
        const auto& skin = r->confirmButton()->skinLayer();
        return skin && skin->stage() ? r->confirmButton().get() : nullptr;
    }
    static UIDummy* newHeroTap() {
        auto c = panelOf<PanelCommonGetCard>(PanelCommonGetCard::ID);
        if (!c || !c->stage()) return nullptr;
        const auto& seq = c->cardContent()->sequence();
        const auto& area = seq ? seq->tapArea() : nullptr;
        return area && area->stage() && area->visible() ? area.get() : nullptr;
    }
    static std::optional<std::pair<double, double>> noticeOk() {
        auto n = panelOf<PanelNotice>(PanelNotice::ID);
        // Unlike the helpers above, this one also wants the notice to be the newest panel.
        if (!n || !n->stage() || !onPanel(PanelNotice::ID)) return std::nullopt;
        const auto& content = *n->noticeContent();
        if (!content.built() || content.hidden() || !content.pageFrame()) return std::nullopt;
        const auto frame = boxOf(*content.pageFrame());
        if (frame.width <= 0) return std::nullopt;
        // A point is returned instead of a control: the middle of the page's width, 38 units above
        // the bottom edge, measured from the corner of the page frame.
        return std::pair(frame.x + NoticeSwf::WIDTH / 2, frame.y + NoticeSwf::HEIGHT - 38);
    }

    // The tutorial played by what it shows until `reached`: story lines, announcements, new-hero shows, draw
    // results, notices and one-button notes tapped away, each highlight tapped at the middle of its control.
    bool follow(const std::function<bool()>& reached, const std::string& goal, int maxTaps = 60) {
        // Refusals from earlier parts of the road are set aside here; only new ones turn a dialog
        // into a failure.
        const std::string refusedBefore = refusals_;
        for (int n = 0; n < maxTaps; ++n) {
            // One round of the outer loop is one tap. The inner loop waits for something to tap,
            // up to 9000 frames, about 297 seconds on the manual clock, which leaves room for a
            // whole battle.
            int idle = 0;
            bool found = false;
            for (int i = 0; i < 30 * 300 && !found; ++i) {
                // The goal is tested before the offers, so a highlight already up when the goal is
                // reached is left for the caller.
                if (reached()) return true;
                if (confirmShown() || dialogLine() || announcementShown() || newHeroTap() || drawResultConfirm() ||
                    noticeOk() || highlightShown()) {
                    found = true;
                    break;
                }
                // Outside a battle, more than 600 idle frames in a row, about 20 seconds, end the
                // wait. A running battle sets the count back to zero, since long stretches without
                // a tap are normal there.
                if (FightModule::instance()->isFighting()) idle = 0;
                else if (++idle > 600) break;
                frame();
            }
            NEED(found, "nothing to tap on the way to " + goal);
            // The order of the branches is the order of precedence when several things are up
            // together: a dialog goes first and a highlight last.
            if (auto c = confirmShown()) {
                auto& tips = *c->confirmContent()->tips();
                // A note has a single button and may be dismissed blindly. Two buttons ask for a
                // decision, which the road must not take by chance, so they stop it along with any
                // new refusal.
                NEED(refusals_ == refusedBefore && tips.buttons().size() == 1,
                     "a dialog covers the tutorial on the way to " + goal + ": " + c->text() + refusals_);
                DO(tapAt(*tips.buttons().front().second->skinLayer()));
                // The outcome is not checked: a dialog that is still there is found again in the
                // next round and costs one more tap.
                until([&] { return !confirmShown(); }, 300);
            } else if (auto* line = dialogLine()) {
                DO(tapAt(*line->tapArea()));
                frames(5);
            } else if (announcementShown()) {
                tapAt(w_ / 2.0, h_ / 2.0);
                frames(5);
            } else if (auto* hero = newHeroTap()) {
                DO(tapAt(*hero));
                frames(5);
            } else if (auto* draw = drawResultConfirm()) {
                DO(tapAt(*draw->skinLayer()));
                frames(5);
            } else if (auto ok = noticeOk()) {
                tapAt(ok->first, ok->second);
                until([&] { return !noticeOk(); }, 90);
            } else {
                // Nothing is returned from here; a tap without effect shows up as the same
                // highlight in the next round, until the taps run out.
                tapNamedControl();
            }
        }
        return fail(goal + " not reached within " + std::to_string(maxTaps) + " taps");
    }
    // The goal is the server's record, not the client's own note of the step, so the message must
    // have made the journey.
    bool followTo(const std::string& step) { return follow([&] { return saved(step); }, step + " saved"); }
    // A highlight: once it knows its control and has settled, a tap at the control's middle (at the touch
    // area's where it names none, as the road test goes on); then the next bubble or screen.
    void tapNamedControl() {
        auto g = panelOf<PanelGuide>(PanelGuide::ID);
        // Up to 60 frames are given for the control to be known. A highlight that closes meanwhile
        // also ends the wait, and the check is repeated after the settling frames because it can
        // close then too.
        until([&] { return !highlightShown() || g->guideContent()->anchored().has_value(); }, 60);
        if (!highlightShown()) return;
        frames(10);
        if (!highlightShown()) return;
        auto& c = *g->guideContent();
        // The rectangle is copied, since the frames of the tap may replace the one in the content.
        const auto r = c.anchored() ? *c.anchored() : *c.touchArea();
        // The rectangle is in the content's own coordinates. One at 100, 50 of size 40 by 20 has
        // its middle at 120, 60, which is then turned into the stage's coordinates that touches
        // use.
        const auto m = c.localToGlobal({r.x + r.w / 2, r.y + r.h / 2});
        const auto before = *c.touchArea();
        tapAt(m.x, m.y);
        // The tap counts as answered when the highlight is gone or its area has another position
        // or width; the height is not compared. After 90 frames the road goes on regardless.
        until([&] {
            const auto now = highlightShown() ? c.touchArea() : std::nullopt;
            return !now || now->x != before.x || now->y != before.y || now->w != before.w;
        }, 90);
    }

    // --- what the chain leaves to the player

    static std::shared_ptr<PanelBattleList> battleList() { return panelOf<PanelBattleList>(PanelBattleList::ID); }
    static std::shared_ptr<PanelTactical> tactical() { return panelOf<PanelTactical>(PanelTactical::ID); }
    static std::shared_ptr<PanelFightResult> result() { return panelOf<PanelFightResult>(PanelFightResult::ID); }
    static std::shared_ptr<PanelHome> home() { return panelOf<PanelHome>(PanelHome::ID); }
    static std::shared_ptr<PanelHero> heroScreen() { return panelOf<PanelHero>(HeroModule::PANEL_ID); }
    static bool listBuilt() {
        auto b = battleList();
        return b && onPanel(PanelBattleList::ID) && b->listContent() && b->listContent()->built();
    }
    static bool chapterTilesShown() {
        if (!listBuilt()) return false;
        const auto& c = *battleList()->listContent();
        // Tiles that are still flying in have no settled place, so a tap aimed at them could miss.
        return c.chapterViewShown() && !c.chapterList()->flyingIn() && c.chapterList()->listAttached();
    }
    static bool stageListShown() {
        if (!listBuilt()) return false;
        const auto& c = *battleList()->listContent();
        // A stage must be selected and the list must exist, because fightStage() uses both
        // straight after this holds.
        return c.stageViewShown() && c.instanceInfo()->shown() && c.instanceList()->list();
    }
    static bool trinketMainShown() {
        auto e = panelOf<PanelEquip>(EquipModule::PANEL_ID);
        if (!e || !onPanel(EquipModule::PANEL_ID) || !e->equipContent()->trinketShowing()) return false;
        const auto& t = *e->equipContent()->trinket();
        // The polish view and a moving panel are both ruled out, which leaves the trinket screen
        // at rest.
        return !t.polishShowing() && !t.moving();
    }
    static TopContent* topBar() {
        auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->getPanel("PanelTop"));
        return top && top->topContent() && top->topContent()->built() ? top->topContent().get() : nullptr;
    }
    static HomeShowMultiLayer* shownTown() {
        auto& c = *home()->homeContent();
        // The returning scene is preferred when it is on the stage; otherwise the ordinary town is
        // taken. Null means that neither is there, as while the sub-menu is up. The home panel
        // must exist before this is called.
        if (c.returnScene() && c.returnScene()->stage()) return c.returnScene().get();
        return c.homeScene() && c.homeScene()->stage() ? c.homeScene().get() : nullptr;
    }
    static bool homeShown() { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }

    bool buyEnergy() {
        auto* top = topBar();
        NEED(top && top->energyBar().plus, "no energy bar to buy energy on");
        // The amount is copied before the purchase, so that the rise can be seen on the server and
        // not just in the bar.
        const int32_t energy = account_->user->energy;
        DO(tapAt(*top->energyBar().plus->skinLayer()));
        NEED(until([&] { return confirmShown() != nullptr; }, 300), "the energy's plus asks nothing");
        auto& tips = *confirmShown()->confirmContent()->tips();
        // The first button must be the confirming one, as it is pressed without reading its text.
        NEED(!tips.buttons().empty() && tips.buttons().front().first.confirm, "no confirm to buy energy");
        DO(tapAt(*tips.buttons().front().second->skinLayer()));
        NEED(until([&] { return account_->user->energy > energy; }, 600), "the energy bought never reached the server");
        // The purchase is followed by a second dialog, a note. It has to be closed here, or it
        // would cover the start button that fightStage() presses next.
        NEED(until([&] { return confirmShown() != nullptr; }, 300), "no note of the purchase");
        auto& note = *confirmShown()->confirmContent()->tips();
        NEED(!note.buttons().empty(), "a note without a button");
        DO(tapAt(*note.buttons().front().second->skinLayer()));
        NEED(until([&] { return !confirmShown(); }, 300), "the purchase note stays");
        return true;
    }
    bool townFromSubMenu() {
        // There is nothing to do when the town is shown, and nothing to leave when home is not on
        // its sub-menu, so the call can be made from either state.
        if (shownTown() || !home()->homeContent()->guideIsTowPanel()) return true;
        auto* top = topBar();
        NEED(top && top->button(TopContent::BACK) && top->button(TopContent::BACK)->visible(),
             "the sub-menu shows no back button");
        DO(tapAt(*top->button(TopContent::BACK)->skinLayer()));
        NEED(until([&] { return shownTown() != nullptr && home()->homeContent()->touchable(); }, 300),
             "the sub-menu's back button leads to no town");
        frames(20);
        return true;
    }
    // A story stage by taps on the campaign screen, to its won result.
    bool fightStage(const std::string& chapterId, const std::string& stageId) {
        // The stage can be reached from home, from the chapter tiles or from the stage list, and
        // each block below is skipped when its part of the way is already behind. On success the
        // fight is won and its result screen is up.
        if (!listBuilt()) {
            NEED(onPanel(PanelHome::ID), "neither home nor the campaign screen before " + stageId);
            DO(townFromSubMenu());
            NEED(shownTown(), "home shows no town");
            auto building = shownTown()->holderOf(HomeKeys::BATTLE);
            NEED(building, "no battle building");
            DO(tapAt(*building));
            NEED(until([&] { return chapterTilesShown() || stageListShown(); }, 600), "no campaign screen");
            frames(20);
        }
        auto& content = *battleList()->listContent();
        // The story chapters are behind the first tab. It is pressed just where tabs are visible
        // and another one is current; with the stage list already open the tabs do not matter.
        if (!content.stageViewShown() && content.tabsVisible() && content.tabs() && !content.tabs()->tabs().empty() &&
            !content.tabs()->tabs().front()->curTab()) {
            DO(tapAt(*content.tabs()->tabs().front()));
            NEED(until([&] { return content.tabs()->tabs().front()->curTab() && chapterTilesShown(); }, 600),
                 "the story tab shows no story chapters");
            frames(20);
        }
        if (!content.stageViewShown()) {
            ListItem* tile = nullptr;
            // The cast filters out list items that are not chapters, and one without a chapter is
            // passed over.
            for (const auto& t : content.chapterList()->list()->itemList())
                if (auto* c = dynamic_cast<ChapterItem*>(t.get()); c && c->chapter() && c->chapter()->id == chapterId) tile = c;
            NEED(tile, "no tile of " + chapterId);
            DO(tapWidget(*tile));
            NEED(until([&] { return stageListShown(); }, 600), "no stages after " + chapterId + "'s tile");
            frames(20);
        }
        InstanceItem* row = nullptr;
        // Rows may appear over several frames, so the search is repeated for up to 300 of them. A
        // null row marks the end of the list.
        until([&] {
            for (size_t i = 0; auto* r = content.instanceList()->row(i); ++i)
                if (r->stage() && r->stage()->id == stageId) row = r;
            return row != nullptr;
        }, 300);
        // A row with its not-open plate would swallow the tap without selecting the stage, so a
        // locked stage is reported here by name.
        NEED(row && !row->notOpenPlate(), "no open row of " + stageId);
        const auto window = content.instanceList()->view()->getBounds(nullptr);
        auto box = boxOf(*row);
        NEED(box.width > 0, stageId + "'s row is not drawn");
        // The row's middle must lie at least 40 units above the window's lower edge; otherwise the
        // list is scrolled.
        if (box.y + box.height / 2 + 40 > window.y + window.height) {
            // Dragged up into the list's window, as a player scrolls.
            const double x = window.x + window.width / 2, y0 = window.y + window.height - 20;
            // The finger travels by the part of the row that hangs below the window, plus 40. With
            // the window's edge at 500 and a row from 480 to 560, it goes from 480 to 480 - 60 -
            // 40 = 380, in ten moves of 10.
            const double y1 = y0 - (box.y + box.height - (window.y + window.height)) - 40;
            auto& t = program_->engine().touchProcessor();
            t.touch(0, gpu::TouchPhase::BEGAN, x, y0);
            frame();
            for (int i = 1; i <= 10; ++i) {
                t.touch(0, gpu::TouchPhase::MOVED, x, y0 + (y1 - y0) * i / 10);
                frame();
            }
            t.touch(0, gpu::TouchPhase::ENDED, x, y1);
            // The list may roll on or spring back after the release. The row's box is measured
            // again only once that is over, as the old one no longer says where the row is.
            until([&] { return !content.instanceList()->view()->isRolling() && !content.instanceList()->view()->isReturn(); }, 150);
            frames(10);
            box = boxOf(*row);
        }
        // A row outside the window is clipped from view, and a tap there would reach something
        // else.
        NEED(box.y + box.height / 2 > window.y && box.y + box.height / 2 < window.y + window.height,
             stageId + "'s row stands outside the list's window");
        DO(tapWidget(*row));
        // The information pane must name the wanted stage before the start button is used, because
        // that button starts whichever stage is selected.
        NEED(until([&] { return content.instanceInfo()->shown() && content.instanceInfo()->shown()->id == stageId; }, 300),
             "a tap on " + stageId + "'s row shows another stage");
        frames(10);
        const auto stage = StorylineContainer::instance()->readInstanceData(chapterId, stageId);
        NEED(stage, "no design of " + stageId);
        // Energy is compared on the server's side, where the start will be judged. A single
        // purchase is made; if it is not enough, the refusal is caught when the fight fails to
        // start.
        if (account_->user->energy < stage->energy) DO(buyEnergy());
        auto start = content.instanceInfo()->startButton();
        NEED(start && start->visible(), "no start button on " + stageId);
        DO(tapAt(*start->skinLayer()));
        NEED(until([&] { return tactical() && onPanel(PanelTactical::ID); }, 600), "no formation screen");
        frames(30);
        DO(startFromFormation());
        return fightToResult(stageId);
    }
    bool startFromFormation() {
        if (highlightShown()) {
            // This lesson is an exception: it can end without starting the fight, so its saved
            // step and the vanished highlight are accepted as an end too. In other lessons the
            // guide's own tap is expected to start the battle.
            const bool petLesson = GuideModule::done("step_n20") && !GuideModule::done("step_n20_01");
            DO(follow([petLesson] {
                return FightModule::instance()->isFighting() ||
                       (petLesson && GuideModule::done("step_n20_01") && !highlightShown());
            }, "the formation lesson"));
        }
        // The guide may have started the fight already; then the formation screen is gone and must
        // not be touched.
        if (!FightModule::instance()->isFighting()) {
            auto info = tactical()->tacticalContent()->infoBlock();
            NEED(info && info->commonArea() && info->commonArea()->starBtn(), "no start on the formation");
            DO(tapAt(*info->commonArea()->starBtn()->skinLayer()));
        }
        // A dialog ends the wait as well, so a refused start is reported with its text instead of
        // as a plain timeout.
        NEED(until([&] { return FightModule::instance()->isFighting() || confirmShown(); }, 600), "no fight started");
        NEED(!confirmShown(), "the start was refused: " + confirmShown()->text());
        return true;
    }
    bool fightToResult(const std::string& stageId) {
        // The limit counts passes: one that taps a story line takes several frames, so talk does
        // not use up the fight's allowance.
        for (int i = 0; i < 30 * 300 && !(result() && onPanel(PanelFightResult::ID)); ++i) {
            if (auto* line = dialogLine()) {
                DO(tapAt(*line->tapArea()));
                frames(5);
            }
            frame();
        }
        NEED(result() && onPanel(PanelFightResult::ID), stageId + " never ended on its result screen");
        // Ninety frames, about three seconds on the manual clock, are given to the result screen
        // before its verdict is read and its buttons are used.
        frames(90);
        // lost_ is what lets lastStageGrown() tell a defeat, which may be fought again, from a
        // road that broke down.
        lost_ = !result()->resultContent()->isWin();
        NEED(!lost_, stageId + " was lost");
        return true;
    }
    // To be called on a won result: the win view carries the button, and the stage list it opens
    // is where fightStage() takes over.
    bool nextStage() {
        auto* win = result()->resultContent()->winView().get();
        NEED(win && win->clip() && win->clip()->nextButton(), "no next-stage button");
        DO(tapAt(*win->clip()->nextButton()->skinLayer()));
        NEED(until([&] { return stageListShown(); }, 600), "the next-stage button shows no stage list");
        frames(20);
        return true;
    }
    // For chapter 4 from 1 to 3 the ids are cha04 and ins04_01 to ins04_03. The next-stage button
    // is pressed between stages and not after the last, so the call ends on a result screen, from
    // which a lesson or topBarHome() goes on.
    bool fightStages(int chapter, int first, int last) {
        char chapterId[8], stageId[12];
        std::snprintf(chapterId, sizeof chapterId, "cha%02d", chapter);
        for (int i = first; i <= last; ++i) {
            std::snprintf(stageId, sizeof stageId, "ins%02d_%02d", chapter, i);
            if (i > first) DO(nextStage());
            DO(fightStage(chapterId, stageId));
        }
        return true;
    }
    // A chapter's last stage: home, the team grown, the stage from home. The road's drops and the zone's events
    // follow its own frames, not the road test's (the world map's search is drawn from the server's clock), so
    // its team can meet this stage a level below the test's and lose it: then it goes on as a player would, by
    // the lose screen's back button, home, and the stage again, a few times at most.
    bool lastStageGrown(int chapter) {
        char chapterId[8], stageId[12];
        std::snprintf(chapterId, sizeof chapterId, "cha%02d", chapter);
        std::snprintf(stageId, sizeof stageId, "ins%02d_06", chapter);
        DO(topBarHome());
        // The team is grown once, ahead of the first attempt; later attempts go in with the same
        // preparation.
        DO(takeGrowth());
        for (int attempt = 1;; ++attempt) {
            lost_ = false;
            if (fightStage(chapterId, stageId)) return true;
            // Three attempts are the limit. Any failure other than a defeat ends the loop at once,
            // with its own reason still in error.
            if (!lost_ || attempt == 3) return false;
            // fail() keeps the first reason it gets, so the defeat must be wiped before the next
            // attempt or it would hide a later cause.
            error.clear();
            ++retries;
            const auto& back = result()->resultContent()->loseView()->clip()->backButton();
            NEED(back && back->skinLayer()->stage(), "no back button on the lose screen of " + std::string(stageId));
            // The button is searched for a point that takes the touch, as the lose screen's other
            // layers may lie over its middle.
            DO(tapWhereItTakesTouches(*back->skinLayer()));
            NEED(until([] { return !onPanel(PanelFightResult::ID); }, 600), "the lose screen's back button leads nowhere");
            frames(30);
            DO(topBarHome());
        }
    }
    bool lesson(const std::string& step) {
        DO(followTo(step));
        return finishLessonHome(step);
    }
    // The rest of a lesson after its save, until it has let go of the screen for a second; then home.
    bool finishLessonHome(const std::string& step) {
        int quiet = 0;
        DO(follow([&quiet] {
            // follow() asks once per frame, so 30 quiet frames in a row are about a second. A
            // bubble or guide mode in between starts the count again: 29 quiet frames and one
            // highlight give 0.
            quiet = !GuideModule::instance()->guideModeFlag() && !highlightShown() ? quiet + 1 : 0;
            return quiet >= 30;
        }, "the end of " + step));
        frames(15);
        NEED(!confirmShown(), "a dialog at the end of " + step + ": " + confirmShown()->text());
        // Some lessons end at home by themselves; pressing the bar would then be wrong.
        if (onPanel(PanelHome::ID)) return true;
        auto* top = topBar();
        NEED(top && top->button(TopContent::BACK_HOME), "no home button after " + step);
        // A screen that hides the home button may still have a back button, and topBarHome() can
        // use that one.
        if (!top->button(TopContent::BACK_HOME)->visible()) return topBarHome();
        DO(tapAt(*top->button(TopContent::BACK_HOME)->skinLayer()));
        NEED(until([&] { return homeShown(); }, 900), "no home after " + step);
        frames(30);
        return true;
    }
    // Home by the top bar: its home button where it shows, its back button elsewhere.
    bool topBarHome() {
        // Four presses at most, since the back button may climb just one screen at a time. The bar
        // and its buttons are looked up anew on each pass, as another screen can show others.
        // Already at home, nothing is pressed.
        for (int i = 0; i < 4 && !onPanel(PanelHome::ID); ++i) {
            auto* top = topBar();
            NEED(top && top->button(TopContent::BACK), "no top bar to go home by");
            const auto& homeButton = top->button(TopContent::BACK_HOME);
            const auto& pressed = homeButton && homeButton->visible() ? homeButton : top->button(TopContent::BACK);
            DO(tapWhereItTakesTouches(*pressed->skinLayer()));
            frames(45);
        }
        // The panel being home is not the end: its scene has to exist before a caller looks for
        // buildings.
        NEED(until([&] { return homeShown(); }, 600), "the top bar leads no home");
        frames(30);
        return true;
    }

    // --- the team's growth on the hero screen, as TutorialRoadTest's takeGrowth

    bool openFromSubMenu(int32_t key) {
        NEED(onPanel(PanelHome::ID), "not home for the sub-menu");
        auto& homeContent = *home()->homeContent();
        // A click that home is still working on would compete with the next one, so it is waited
        // out first.
        NEED(until([&] { return homeContent.touchable() && !homeContent.clickPending(); }, 300), "home takes no touch");
        HomeShowMultiLayer* town = shownTown();
        // With the sub-menu already open the hero figure is left alone; otherwise it is the way
        // in.
        if (!homeContent.guideIsTowPanel()) {
            NEED(town && town->heroTouch(), "home shows no town");
            DO(tapWhereItTakesTouches(*town->heroTouch()));
        }
        // Both home and the sub-menu's own scene have to accept touches, because the scene exists
        // before it can be used.
        NEED(until([&] {
            return homeContent.guideIsTowPanel() && homeContent.touchable() && homeContent.towScene() &&
                   homeContent.towScene()->touchable();
        }, 300), "the hero figure opens no sub-menu");
        frames(20);
        auto button = homeContent.towScene()->holderOf(key);
        NEED(button && button->stage(), "the sub-menu draws no button " + std::to_string(key));
        return tapAt(*button);
    }
    static bool heroBagShown() {
        // The bag must be the content on show, with its change over and at least one row built;
        // showHero() searches those rows immediately.
        auto s = heroScreen();
        return s && onPanel(HeroModule::PANEL_ID) && s->heroContent()->built() && s->heroContent()->bagShowing() &&
               s->heroContent()->changeType() == -1 && s->heroContent()->bag()->grid() &&
               !s->heroContent()->bag()->grid()->builtRows().empty();
    }
    bool heroBagFromInfo() {
        auto* top = topBar();
        NEED(top && top->button(TopContent::BACK), "no back button on the hero's information");
        DO(tapWhereItTakesTouches(*top->button(TopContent::BACK)->skinLayer()));
        NEED(until([&] { return heroBagShown(); }, 300), "the information's back button shows no bag");
        // The same button ends the visit to the next hero, so its lock has to be off before this
        // one counts as finished.
        NEED(until([&] { return top->button(TopContent::BACK)->touchable(); }, 60), "the back button stays locked");
        frames(10);
        return true;
    }
    // Opens one hero's information from the bag and returns the server's record of that hero, so
    // later steps can watch its levels change there. Null means failure with the reason stored;
    // NEED cannot be used here, because the function does not return bool.
    DHeroInfoPtr showHero(const std::string& dataId) {
        auto& content = *heroScreen()->heroContent();
        HeroBagItem* row = nullptr;
        for (const auto& r : content.bag()->grid()->builtRows())
            if (auto* item = dynamic_cast<HeroBagItem*>(r.get());
                item && item->hero() && item->hero()->dataId == dataId && item->panelBottomLayer()->stage())
                row = item;
        if (!row) {
            fail("the bag draws no " + dataId);
            return nullptr;
        }
        // The id is copied before the tap, as the row belongs to the bag and may be gone once the
        // information is up. From here on the hero is matched by this id, not by the design's id.
        const std::string heroId = row->hero()->id;
        DHeroInfoPtr stored;
        for (const auto& h : account_->user->allHeroes)
            if (h && h->id == heroId) stored = h;
        if (!stored) {
            fail("the server holds no " + dataId);
            return nullptr;
        }
        if (!tapWidget(*row) ||
            !until([&] { return content.infoShowing() && content.changeType() == -1 && content.curHeroId() == heroId; }, 300)) {
            fail("a tap on " + dataId + "'s row shows no information");
            return nullptr;
        }
        frames(10);
        return stored;
    }
    bool strengthenShownHero(const std::string& dataId, const DHeroInfoPtr& stored) {
        auto& content = *heroScreen()->heroContent();
        // A closed tab is no failure: the hero's level stays as it was, and takeGrowth() reads
        // that as nothing left to do.
        if (!content.info()->tabEnabled(3)) return true;
        DO(tapWidget(*content.info()->tab(3)));
        auto strengthenShown = [&] {
            return content.strengthen() && content.rightShowing() == HeroContent::HERO_STRENGTHEN_CONTENT &&
                   content.changeType() == -1;
        };
        NEED(until(strengthenShown, 300), "the strengthen tab shows no strengthen screen");
        frames(30);
        auto skillShown = [&] {
            const auto& r = content.strengthenResult();
            return r && content.rightShowing() == HeroContent::HERO_STRENGTHEN_RESULTS_CONTENT &&
                   content.changeType() == -1 && r->confirmButton() && r->confirmButton()->skinLayer()->stage();
        };
        auto buttonShown = [&] {
            return strengthenShown() && content.strengthen()->button() && content.strengthen()->button()->skinLayer()->stage();
        };
        // Two passes make one strengthening. The first presses the button; the second exists to
        // confirm a skill screen that the press may have opened, and then leaves.
        for (int i = 0; i < 2; ++i) {
            // Either screen may come up, so both are awaited together and the skill's confirm is
            // dealt with first.
            NEED(until([&] { return buttonShown() || skillShown(); }, 300), dataId + "'s strengthen screen stays away");
            if (skillShown()) {
                frames(20);
                DO(tapWhereItTakesTouches(*content.strengthenResult()->confirmButton()->skinLayer()));
                NEED(until(buttonShown, 300), "the opened skill's confirm leads back to no strengthen screen");
                frames(30);
            }
            if (i > 0 || !content.strengthen()->strengthenBtnEnabled()) break;
            // The level before the press is the mark for seeing the change on the server. The
            // client's own record is fetched too, because it follows later.
            const int32_t before = stored->strengthen;
            auto mine = UserManager::instance().user->readHero(stored->id);
            NEED(mine, "the client lacks " + dataId);
            DO(tapWhereItTakesTouches(*content.strengthen()->button()->skinLayer()));
            NEED(until([&] { return stored->strengthen > before || confirmShown(); }, 300),
                 dataId + "'s strengthen never reached the server");
            NEED(!confirmShown(), dataId + "'s strengthen was refused: " + confirmShown()->text());
            // The road waits for the client to catch up, since the button's state on the next look
            // depends on what the client knows.
            NEED(until([&] { return mine->strengthen == stored->strengthen; }, 300),
                 "the server's answer to " + dataId + "'s strengthen never reached the client");
            frames(30);
        }
        return true;
    }
    bool potionsOnShownHero(const std::string& dataId, const DHeroInfoPtr& stored, int32_t otherLowest) {
        static constexpr const char* POTION = "x001";
        auto& content = *heroScreen()->heroContent();
        NEED(content.info()->tabEnabled(2), "the level-up tab is shut");
        DO(tapWidget(*content.info()->tab(2)));
        NEED(until([&] {
            auto up = content.levelUp();
            return up && up->list() && !up->list()->itemList().empty() && content.changeType() == -1;
        }, 300), "the level-up tab lists no item");
        frames(10);
        // A reference into the server's account, not a copy: the count falls by itself as each use
        // arrives, and that drives the loop.
        auto& potions = account_->user->materials["603"][POTION];
        // Potions are used while the hero is not above the given level and still below the
        // player's. With a limit of 7 and a player at 10, a hero at 5 is raised to 8; with the
        // player at 7 it stops at 7.
        while (potions > 0 && stored->level < account_->user->level && stored->level <= otherLowest) {
            // The card is looked up on each pass, because the list may be rebuilt after a use.
            HeroLevelUpItem* card = nullptr;
            for (const auto& r : content.levelUp()->list()->itemList())
                if (auto* c = dynamic_cast<HeroLevelUpItem*>(r.get()); c && c->expData() && c->expData()->rewardDataID == POTION)
                    card = c;
            NEED(card && card->touchable(), "the level-up tab offers no potion");
            const int32_t owned = potions;
            DO(tapWidget(*card));
            NEED(until([&] { return potions < owned || confirmShown(); }, 300),
                 "the potion's use on " + dataId + " never reached the server");
            NEED(!confirmShown(), "the potion's use was refused: " + confirmShown()->text());
            // The pause lets the screen follow before the levels are compared and the next potion
            // is chosen.
            frames(10);
        }
        return true;
    }
    // Grows the team in two stages, strengthening first and potions after it, each by visits from
    // the bag to one hero at a time. It must start at home and returns there.
    bool takeGrowth() {
        DO(openFromSubMenu(HomeKeys::HERO));
        NEED(until([&] { return heroBagShown(); }, 600), "no hero bag after the sub-menu's hero button");
        frames(20);
        std::set<std::string> done;
        // A visit strengthens a hero at most once, so the materials are spread over the team in
        // turns. A hero leaves the rotation on the first visit without a rise: two rises take
        // three visits. Twelve rounds bound the loop.
        for (int round = 0; round < 12 && done.size() < TEAM.size(); ++round)
            for (const auto& dataId : TEAM) {
                if (done.count(dataId)) continue;
                auto stored = showHero(dataId);
                if (!stored) return false;
                const int32_t before = stored->strengthen;
                DO(strengthenShownHero(dataId, stored));
                // Both values come from the same server record, so an unchanged level means that
                // no strengthening was stored.
                if (stored->strengthen == before) done.insert(dataId);
                DO(heroBagFromInfo());
            }
        for (;;) {
            // The next hero is worked out again after each visit, from the levels then held by the
            // server. An empty id or the last potion used up ends the stage.
            const auto step = test::road::nextLevelStep(*account_->user);
            if (step.dataId.empty() || account_->user->materials["603"]["x001"] <= 0) break;
            auto stored = showHero(step.dataId);
            if (!stored) return false;
            DO(potionsOnShownHero(step.dataId, stored, step.toLevel));
            DO(heroBagFromInfo());
        }
        return topBarHome();
    }
    inline static const std::vector<std::string>& TEAM = test::road::GROWTH_TEAM;

    bool reachCreatePlayer() {
        if (!until([] { return LogoModule::instance()->stage() == LogoModule::Stage::Login; }, 2500))
            return fail("the cover never came");
        auto list = ServerContainer::instance();
        if (!list || !list->mapDesignData) return fail("no server list");
        // The zones are pointed at the server in this process, which must happen before the login
        // below makes use of the list.
        for (const auto& z : list->zones()) z->port = server_->port();
        auto cover = LoginModule::instance()->cover();
        if (!cover) return fail("no cover");
        if (!until([&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }))
            return fail("the cover's login buttons never showed");
        frames(30);
        auto block = cover->coverContent()->buttonsBlock();
        // The guest button is taken as the last child of the block, so a block with fewer than two
        // children is rejected instead of pressing whatever is there.
        if (!block || block->numChildren() < 2) return fail("no guest button");
        tapAt(*block->getChildAt(block->numChildren() - 1));
        if (!until([&] { return cover->coverContent()->state() == CoverContent::State::Account; }))
            return fail("the guest login was not answered");
        frames(30);
        // On the account state a tap at the window's middle is what moves the cover on.
        tapAt(w_ / 2.0, h_ / 2.0);
        if (!until([] { return onPanel(PanelCreateUser::ID); })) return fail("no create-player screen");
        create_ = panelOf<PanelCreateUser>(PanelCreateUser::ID);
        // The form is waited for separately, since the panel can be up before its confirm button
        // exists; play() presses that button next.
        if (!create_ || !until([&] { return create_->createContent()->formReady(); })) return fail("no create-player form");
        frames(5);
        return true;
    }

    // First among the members, so these folders are set up before the constructor's body runs and
    // are given up after everything declared below.
    test::TempRoots roots_;
    runtime::Random::Source oldRandom_;
    std::shared_ptr<runtime::ManualClock> clock_;
    std::string zoneData_;
    std::unique_ptr<zone::ZoneServer> server_;
    // Shared with the server's store, which keeps the values read through it current.
    zone::ZoneAccountPtr account_;
    std::unique_ptr<Program> program_;
    std::shared_ptr<PanelCreateUser> create_;
    // State carried from one frame to the next, apart from lost_, which fightToResult() sets:
    // opening_ marks a running measure, fought_ that a first story fight has ended, and
    // wasFighting_ and storyFight_ describe the fight as last seen.
    bool opening_ = false, fought_ = false, wasFighting_ = false, storyFight_ = false, lost_ = false;
    int64_t rssLastFight_ = 0, anonLastFight_ = 0;
    std::string openFrom_, refusals_;
    double openCpu_ = 0;
};

void BM_TutorialRoad(benchmark::State& state) {
    for (auto _ : state) {
        TutorialRoad road;
        if (!road.play()) {
            // An unfinished road reports its reason and no figures, as numbers from part of the
            // way could not be compared with a full run.
            state.SkipWithError(road.error.c_str());
            return;
        }
        double worstOpen = 0, worstFrame = 0;
        std::string slowest;
        std::map<std::string, double> worstOf;
        for (const auto& o : road.opens) {
            if (o.cpu > worstOpen) worstOpen = o.cpu, slowest = o.panel;
            worstOf[o.panel] = std::max(worstOf[o.panel], o.cpu);
        }
        // Each screen's own worst, so that the next slowest is in sight too.
        for (const auto& [panel, ms] : worstOf) state.counters[panel + "_ms"] = ms;
        for (double f : road.battleFrames) worstFrame = std::max(worstFrame, f);
        // A copy is sorted, so the road's own list keeps the order in which the frames were drawn.
        auto sorted = road.battleFrames;
        std::sort(sorted.begin(), sorted.end());
        // With an even count the upper of the two middle values is taken: of four frames, the
        // third. An empty list gives 0.
        state.counters["median_battle_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        // Integer division keeps the index below the size: 200 frames give index 198, a single
        // frame gives 0.
        state.counters["p99_battle_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        state.counters["screen_opens"] = static_cast<double>(road.opens.size());
        state.counters["worst_open_ms"] = worstOpen;
        state.counters["battle_frames"] = static_cast<double>(road.battleFrames.size());
        state.counters["worst_battle_frame_ms"] = worstFrame;
        const double first = static_cast<double>(road.rssFirstFight) / (1 << 20), end = static_cast<double>(road.rssEnd) / (1 << 20);
        state.counters["rss_first_fight_MB"] = first;
        state.counters["rss_end_MB"] = end;
        // From 200 to 210 the growth is 5 percent. A first reading of 0 means that there is none,
        // and the guard then gives 0 instead of dividing by it.
        state.counters["growth_pct"] = first > 0 ? 100.0 * (end - first) / first : 0;
        const double anonFirst = static_cast<double>(road.anonFirstFight) / (1 << 20);
        const double anonEnd = static_cast<double>(road.anonEnd) / (1 << 20);
        state.counters["anon_first_fight_MB"] = anonFirst;
        state.counters["anon_end_MB"] = anonEnd;
        state.counters["anon_growth_pct"] = anonFirst > 0 ? 100.0 * (anonEnd - anonFirst) / anonFirst : 0;
        state.counters["rss_last_step_MB"] = static_cast<double>(road.rssLastStep) / (1 << 20);
        state.counters["taps"] = road.taps;
        state.counters["story_fights"] = road.fights;
        state.counters["stages_lost_and_fought_again"] = road.retries;
        state.SetLabel("the tutorial's whole guided chain to step_n30 at " + std::to_string(road.w_) + " x " +
                       std::to_string(road.h_) + ", program thread, every battle frame drawn; slowest open " + slowest +
                       "; targets worst_open_ms <= 50, worst_battle_frame_ms <= 8, growth_pct <= 10 (anon_growth_pct beside it: the libraries' file pages left out), on 2 cores");
    }
}
// One iteration is fixed, because the library would otherwise choose the number itself and might
// play the whole road several times.
BENCHMARK(BM_TutorialRoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Runs before the benchmark library reads the arguments and before the road allocates
    // anything.
    vt::runtime::tuneAllocator(argv);  // the heap the program runs with: its resident memory is measured
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
