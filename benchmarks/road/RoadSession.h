#pragma once
// One player's session of the program on the generated install folder, headless at 1280 x 720 on the manual
// clock with 33 ms frames, against the local zone server in this process (a free loopback port, an empty data
// folder). The player is stored on the server before the client logs in (the starter heroes in the default formation,
// energy for many fights), so the guest login lands at home; from there the story module is asked for chapter 1
// stage 1 as its list screen asks, and the formation screen's start is answered with the stored formation.
// Every frame's `Program::step` is timed on the steady clock: that is the client's work (the server's polls lie
// outside it).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StarterHero.h"
#include "ZoneServer.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/view/result/PanelFightResult.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/formation/TacticalEvent.h"
#include "features/formation/TacticalModule.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/RoadState.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt::bench {

class RoadSession {
public:
    static constexpr int W = 1280, H = 720;
    static constexpr const char* CHAPTER = "cha01";
    static constexpr const char* STAGE = "ins01_01";

    RoadSession() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        clock_ = runtime::Clock::installManual();
        test::resetRoadBeforeRun();
        char tmpl[] = "/tmp/vantor-roadbench-zone-XXXXXX";
        zoneData_ = mkdtemp(tmpl);
        zone::ZoneServerOptions o;
        o.dataFolder = zoneData_;
        o.assetsFolder = VT_ASSETS_DIR;
        o.log = [this](const std::string& l) { serverLog_.push_back(l); };
        server_ = std::make_unique<zone::ZoneServer>(o);
        installShell();
        sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
        ProgramOptions po;
        po.width = W;
        po.height = H;
        po.headless = true;
        po.watchWindow = false;
        program_ = std::make_unique<Program>(po);
    }
    ~RoadSession() {
        program_.reset();
        server_.reset();
        test::resetRoadAfterRun();
        std::error_code ec;
        std::filesystem::remove_all(zoneData_, ec);
    }
    RoadSession(const RoadSession&) = delete;
    RoadSession& operator=(const RoadSession&) = delete;

    // The one session of this process, built on first use (starting the program and reaching home is seconds)
    // and ended by release() before the process exits, while the singletons it resets still exist.
    static RoadSession& shared() {
        if (!slot()) slot() = std::make_unique<RoadSession>();
        return *slot();
    }
    static void release() { slot().reset(); }

    const std::string& error() const { return error_; }
    bool atHome() const { return atHome_; }
    int32_t battlesFought() const { return battles_; }
    // Resident memory after the session's first battle, bytes (0 before it).
    int64_t rssAfterFirstBattle() const { return rssAfterFirst_; }

    // What one frame cost, ms. Without a GPU the drawing is done by the software rasterizer's threads: `cpu`
    // is the program's own thread (the client's work, as on a device, where the GPU draws), `wall` also holds
    // the waits for the rasterizer when its queue is full.
    struct Cost {
        double cpu = 0, wall = 0;
        Cost& operator+=(const Cost& o) {
            cpu += o.cpu;
            wall += o.wall;
            return *this;
        }
    };

    // One 33 ms frame: the server answers what reached it, the client's frame runs (timed), the server reads
    // what the frame sent.
    Cost frame() {
        server_->poll(0);
        clock_->advance(33);
        const double cpu0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        program_->step(0.033);
        Cost c;
        c.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        c.cpu = threadCpuMs() - cpu0;
        server_->poll(0);
        lastFrame_ = c;
        return c;
    }
    bool until(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // From a fresh program to home, logged in as a stored player. False (and error()) when a step fails.
    bool reachHome() {
        if (atHome_) return true;
        if (!error_.empty()) return false;
        if (!until([] { return LogoModule::instance()->stage() == LogoModule::Stage::Login; }, 2500))
            return fail("the cover never came");
        // The sample server list names the zone at its fixed port: the one in this process listens elsewhere.
        auto list = ServerContainer::instance();
        if (!list || !list->mapDesignData) return fail("no server list");
        for (const auto& z : list->zones()) z->port = server_->port();
        storePlayer("guest_" + TalvLocalPlatformManager::deviceId());
        auto cover = LoginModule::instance()->cover();
        if (!cover) return fail("no cover");
        if (!until([&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }))
            return fail("the cover's login buttons never showed");
        frames(30);
        // The guest button, the login block's last.
        auto block = cover->coverContent()->buttonsBlock();
        if (!block || block->numChildren() < 2) return fail("no guest button");
        tapAt(*block->getChildAt(block->numChildren() - 1));
        if (!until([&] { return cover->coverContent()->state() == CoverContent::State::Account; }))
            return fail("the guest login was not answered");
        frames(30);
        tapAt(W / 2.0, H / 2.0);
        if (!until([] {
                return UserManager::instance().user != nullptr &&
                       UIMain::instance()->newPanelID() == std::optional<std::string>(PanelHome::ID);
            }))
            return fail("home never showed (on " + UIMain::instance()->newPanelID().value_or("no panel") +
                        (UserManager::instance().user ? ", logged in)" : ", not logged in)"));
        frames(30);
        if (!showStageList()) return false;
        atHome_ = true;
        return true;
    }

    // Chapter 1's stage list, from wherever the player is.
    bool showStageList() {
        auto storyline = StorylineModule::instance();
        storyline->showChapterList();
        // A chapter is chosen once its tiles have flown in, as a player can: a screen still loading its art drops
        // the stage list it is handed.
        if (!until([] { return UIMain::instance()->newPanelID() == std::optional<std::string>(StorylineModule::PANEL_ID); }))
            return fail("the chapter list never showed");
        frames(60);
        const auto& chapters = storyline->chapterUIList();
        if (!chapters || chapters->empty()) return fail("no chapter list");
        storyline->callback(std::make_shared<ChapterItemEvent>(IPanelBattleList::EVENT_CHAPTER_ITEM_CLICK, chapters->front()));
        // The list screen numbers the stages as it shows them (the stage view comes a few frames after the chapter).
        if (!until([&] {
                auto s = storyline->readInstUIData(STAGE);
                return s && s->index > 0;
            }, 600))
            return fail(storyline->readInstUIData(STAGE) ? "the stage list never showed" : "chapter 1 never opened");
        frames(10);
        return true;
    }

    // What one fight's frames cost, ms of the client's work.
    struct Fight {
        Cost toFirstFrame;               // from the frame the stage's request is answered to the battle's first frame
        std::vector<Cost> battle;        // every frame from the battle's first to its result's send
        bool won = false;
    };

    // Chapter 1 stage 1 from the stage list's start to its result screen, and back to the stage list.
    bool fightOnce(Fight& out) {
        if (!reachHome()) return false;
        if (UIMain::instance()->newPanelID() != std::optional<std::string>(StorylineModule::PANEL_ID) && !showStageList())
            return false;
        auto storyline = StorylineModule::instance();
        auto fm = FightModule::instance();
        auto stage = storyline->readInstUIData(STAGE);
        if (!stage) return fail("stage 1 not listed");
        storyline->callback(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_SHOW_INSTANCE_INFO_CLICK, stage));
        storyline->callback(std::make_shared<InstanceEvent>(IPanelBattleList::EVENT_START_FIGHT_CLICK, stage));
        frames(5);
        const std::string guidBefore = fm->currGuid();
        auto confirm = std::make_shared<TacticalEvent>();
        confirm->tacticalSlots = formation();
        TacticalModule::instance()->callback(confirm);

        const size_t results = count(CFightResult::MSG_NUM);
        // The frames until the answer to the stage's request reached the client: not the client's fight work.
        if (!until([&] { return !fm->currGuid().empty() && fm->currGuid() != guidBefore; }))
            return fail("the stage's request was not answered");
        // The answer is read in the frame that just ran; its work is the loading's first.
        Cost sum = lastFrame_;
        // The battle's first frame is the one that puts its HUD over the built stage: the loading screen has
        // gone and the units stand in the scene.
        auto drawn = [&] {
            return fm->battleStg && UIMain::instance()->newPanelID() == std::optional<std::string>(FightModule::PANEL_BATTLE);
        };
        bool begun = drawn();
        for (int i = 0; i < 3000 && !begun; ++i) {
            sum += frame();
            begun = drawn();
        }
        if (!begun) return fail("the battle never began");
        out.toFirstFrame = sum;
        bool sent = false;
        for (int i = 0; i < 30 * 300 && !sent; ++i) {
            out.battle.push_back(frame());
            sent = count(CFightResult::MSG_NUM) > results;
        }
        if (!sent) return fail("the battle never ended");
        if (!until([&] {
                return UIMain::instance()->newPanelID() == std::optional<std::string>(PanelFightResult::ID) &&
                       !storyline->pendingFinish();
            }, 3000))
            return fail("no result screen");
        out.won = storyline->shownResult() && storyline->shownResult()->isWin;
        frames(60);
        storyline->onUIFightResultReturn();
        if (!until([&] { return !fm->battleStg; }, 300)) return fail("the battle's stage outlived its result screen");
        frames(30);
        ++battles_;
        if (battles_ == 1) rssAfterFirst_ = residentBytes();
        return true;
    }

    // One screen opened from home by its control: the client's work from the press to the first frame that
    // shows the screen with its spinner gone and touches back, server replies included as the client reads them.
    struct Opened {
        std::string panel;
        Cost cost;
    };
    bool openFromHome(int32_t key, Opened& out) {
        if (!reachHome() || !backHome()) return false;
        auto home = HomeModule::panel();
        if (!home) return fail("no home screen");
        // The control's own handler, as its tap runs it (the town's buttons answer at the end of their press
        // movie); its work is the open's first.
        const double cpu0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        home->guideClickBtn(key);
        Cost sum;
        sum.cpu = threadCpuMs() - cpu0;
        sum.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        auto shown = [] {
            auto& ui = *UIMain::instance();
            const auto& id = ui.newPanelID();
            return id && *id != PanelHome::ID && ui.uiTouchable() &&
                   (!ui.loadingLayer() || ui.loadingLayer()->numChildren() == 0);
        };
        bool done = false;
        for (int i = 0; i < 600 && !done; ++i) {
            sum += frame();
            done = shown();
        }
        if (!done) return fail("home control " + std::to_string(key) + " opened no screen");
        out.panel = *UIMain::instance()->newPanelID();
        out.cost = sum;
        frames(30);
        return backHome();
    }
    // Home as a player goes there: the top bar's back button, one screen at a time, so that each screen left is
    // closed (released) as the game closes it; the home screen shown over a screen would only hide it.
    bool backHome() {
        auto home = [] { return UIMain::instance()->newPanelID() == std::optional<std::string>(PanelHome::ID); };
        for (int i = 0; i < 6 && !home(); ++i) {
            auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel("PanelTop"));
            auto back = top && top->stage() && top->topContent() ? top->topContent()->button(TopContent::BACK) : nullptr;
            if (!back || !back->visible() || !back->skinLayer()->stage()) return fail("no back button on the way home");
            const auto from = UIMain::instance()->newPanelID();
            if (!until([] { return UIMain::instance()->uiTouchable(); }, 300)) return fail("the screen takes no touch");
            tapAt(*back->skinLayer());
            // A back may lead within its screen first (the campaign's stages back to its chapters).
            until([&] { return UIMain::instance()->newPanelID() != from; }, 60);
            frames(30);
        }
        if (!until(home, 600)) return fail("no way back home");
        frames(30);
        return true;
    }

    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    static int64_t residentBytes() {
        long pages = 0, resident = 0;
        FILE* f = std::fopen("/proc/self/statm", "r");
        if (!f) return 0;
        const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
        std::fclose(f);
        return n == 2 ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
    }

private:
    static std::unique_ptr<RoadSession>& slot() {
        static std::unique_ptr<RoadSession> s;
        return s;
    }
    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tapAt(double x, double y) {
        auto& t = program_->engine().touchProcessor();
        t.touch(0, gpu::TouchPhase::BEGAN, x, y);
        frames(2);
        t.touch(0, gpu::TouchPhase::ENDED, x, y);
        frame();
    }
    void tapAt(const gpu::DisplayObject& o) {
        const auto r = o.getBounds(nullptr);
        tapAt(r.x + r.width / 2, r.y + r.height / 2);
    }
    // How many requests of a number the server has read.
    size_t count(int32_t num) const {
        const std::string tag = "<- " + std::to_string(num);
        size_t n = 0;
        for (const auto& l : serverLog_) n += l.find(tag) != std::string::npos;
        return n;
    }
    static TacticalHeroIds formation() {
        return TacticalHeroIds{std::string("rb1"), std::nullopt, std::string("rb2"), std::nullopt, std::string("rb3")};
    }
    // The player the guest logs in to: the server's starter heroes in the default formation.
    void storePlayer(const std::string& loginId) {
        auto account = server_->store().create(loginId);
        // The server lets a guest into a stored account only from the device it was made on.
        account->deviceId = TalvLocalPlatformManager::deviceId();
        auto u = std::make_shared<DUserInfo>();
        u->id = "200001";
        u->gamerTag = u->id;
        u->name = "试剑者";
        u->level = 1;
        u->energy = 600;
        u->refreshEnergyTime = static_cast<double>(server_->nowMs());
        // The server's own starter heroes, as a new player gets them.
        const auto& designs = server_->options().starterHeroes;
        for (size_t i = 0; i < designs.size(); ++i)
            if (auto design = HeroContainer::instance()->readHeroData(designs[i]))
                u->allHeroes.push_back(zone::starterHero(*design, "rb" + std::to_string(i + 1)));
        auto t = std::make_shared<DUserTacticalInfo>();
        t->id = TacticalModule::TACTICAL_SLOTS_DEFAULT;
        t->heroIdSlots = formation();
        u->tacticalList = std::vector<std::shared_ptr<DUserTacticalInfo>>{t};
        account->user = u;
        server_->store().save(account);
    }

    test::TempRoots roots_;  // the storage folder (the install folder is the generated one)
    std::shared_ptr<runtime::ManualClock> clock_;
    std::string zoneData_;
    std::vector<std::string> serverLog_;
    std::unique_ptr<zone::ZoneServer> server_;
    std::unique_ptr<Program> program_;
    std::string error_;
    bool atHome_ = false;
    int32_t battles_ = 0;
    int64_t rssAfterFirst_ = 0;
    Cost lastFrame_;
};

}  // namespace vt::bench
