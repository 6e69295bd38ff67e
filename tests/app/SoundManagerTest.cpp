/*
 * Checks music and effect playback on a backend that records loads and plays, so no audio device
 * is involved. step() moves a manual clock and raises one frame, which is what brings on load
 * failures, retries, channel ends and delayed plays. The manager, the sound table, the settings,
 * the timer and the backend are shared between tests, so SetUp and TearDown both reset them. Tests
 * name files directly, or call table() first when they need sound ids or option volumes.
 */
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/sound/SoundContainer.h"
#include "app/sound/SoundManager.h"
#include "core/base/Properties.h"
#include "core/events/GlobalTimer.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;
using sound::RecordingBackend;

namespace {

// Sounds on the recording backend, a 30 fps stage stepped by hand, and install and storage folders of their
// own (the settings store lives in the storage folder).
class SoundManagerTest : public ::testing::Test {
protected:
    // The manual clock is installed before the timer is initialised, and the recording backend
    // before the manager is reset, so neither real time nor real audio enters a test.
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        Properties::resetForTests();
        sound::SoundSystem::install(rec);
        SoundContainer::resetForTests();
        SoundManager::resetForTests();
        Constant::PLATFORM_SOUND_IS_OPEN = true;
        // The files contain just the text mp3: they have to exist in the install folder, but
        // nothing decodes them.
        for (const char* f : {"logo", "bgm_home", "bgm_fight", "click", "fight/leader_skill", "hit"})
            roots.putInstall(std::string("musics/") + f + ".mp3", "mp3");
    }
    void TearDown() override {
        SoundManager::resetForTests();
        SoundContainer::resetForTests();
        // A new backend replaces rec, so the shared sound system does not go on recording into
        // this fixture's object.
        sound::SoundSystem::install(std::make_shared<RecordingBackend>());
        GlobalTimer::instance().resetForTests();
        Properties::resetForTests();
        runtime::Clock::install(nullptr);
        Constant::PLATFORM_SOUND_IS_OPEN = true;
    }
    // 33 ms is a 30 fps frame cut to whole milliseconds, so 3 steps make 99 ms and 4 make 132. The
    // clock moves before the frame is raised, so frame handlers see the new time.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }
    // Installs a whole new table. The map exists even without records, so table({}, o) sets only
    // the options; of two records with the same id the later one stays.
    static void table(std::vector<std::tuple<std::string, std::string, bool, bool>> records,
                      std::shared_ptr<SoundOptions> options = nullptr) {
        auto c = std::make_shared<SoundContainer>();
        c->mapDesignData.emplace();
        for (auto& [id, file, loop, cache] : records) {
            auto d = std::make_shared<SoundData>();
            d->id = id;
            d->filename = file;
            d->loop = loop;
            d->cache = cache;
            (*c->mapDesignData)[id] = d;
        }
        c->options = std::move(options);
        c->setInstance(c);
    }
    // The channels of a file that play now.
    size_t playing(const std::string& file) const { return rec->playsOf("musics/" + file + ".mp3", true).size(); }
    // Counts ended plays too, while playing() counts the running ones. If plays grows and loads
    // does not, a sound already loaded was used again.
    size_t plays(const std::string& file) const { return rec->playsOf("musics/" + file + ".mp3").size(); }
    size_t loads(const std::string& file) const { return rec->loadsOf("musics/" + file + ".mp3"); }
    // Looked up on each call, so no test carries a reference across SoundManager::resetForTests().
    SoundManager& sm() { return SoundManager::instance(); }

    test::TempRoots roots;
    std::shared_ptr<RecordingBackend> rec = std::make_shared<RecordingBackend>();
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
};

}  // namespace

TEST_F(SoundManagerTest, EffectsPlayOnceFromTheMusicFolder) {
    auto ch = sm().playFile("logo");
    ASSERT_TRUE(ch);
    ASSERT_EQ(rec->loads.size(), 1u);
    EXPECT_EQ(rec->loads[0].path, roots.install + "/musics/logo.mp3");
    // Effects are loaded without streaming and play with 0 loops; the music test expects streaming
    // and 999 loops.
    EXPECT_FALSE(rec->loads[0].streamed);
    EXPECT_EQ(rec->plays[0].loops, 0);
    EXPECT_EQ(rec->plays[0].startMs, 0);

    // A name that already holds the folder does not get it twice; a subfolder stays.
    EXPECT_TRUE(sm().playFile("musics/hit"));
    EXPECT_TRUE(sm().playFile("fight/leader_skill"));
    EXPECT_EQ(rec->loads[1].path, roots.install + "/musics/hit.mp3");
    EXPECT_EQ(rec->loads[2].path, roots.install + "/musics/fight/leader_skill.mp3");
    EXPECT_EQ(sm().playFile(""), nullptr);

    // An effect overlaps itself on the sound already loaded.
    EXPECT_TRUE(sm().playFile("logo"));
    EXPECT_EQ(loads("logo"), 1u);
    EXPECT_EQ(playing("logo"), 2u);
}

TEST_F(SoundManagerTest, OneMusicAtATimeAndTheCurrentOneAskedAgainChangesNothing) {
    sm().playFile("click");
    auto home = sm().playFile("bgm_home", true);
    ASSERT_TRUE(home);
    EXPECT_TRUE(rec->loads.back().streamed);
    EXPECT_EQ(rec->plays.back().loops, 999);
    EXPECT_EQ(playing("click"), 0u);  // starting a music stops the effects too
    EXPECT_EQ(sm().currentLoopsMusicFilename(), "musics/bgm_home");

    // Null here means that the music is already current and plays on, so a caller cannot take null
    // as a failure.
    EXPECT_EQ(sm().playFile("bgm_home", true), nullptr);
    EXPECT_EQ(plays("bgm_home"), 1u);
    EXPECT_EQ(playing("bgm_home"), 1u);

    sm().playFile("bgm_fight", true);
    EXPECT_EQ(playing("bgm_home"), 0u);
    EXPECT_EQ(playing("bgm_fight"), 1u);
    EXPECT_EQ(sm().currentLoopsMusicFilename(), "musics/bgm_fight");
    EXPECT_FALSE(sm().soundMap().count("musics/bgm_home"));  // not cached: gone with its last channel
}

TEST_F(SoundManagerTest, EachSwitchGovernsItsOwnKind) {
    sm().playFile("click");
    sm().changeSoundSystemSetting(false);
    EXPECT_EQ(playing("click"), 1u);           // an effect that plays goes on
    EXPECT_EQ(sm().playFile("hit"), nullptr);  // new effects do not start
    EXPECT_TRUE(Constant::PLATFORM_SOUND_IS_OPEN);
    EXPECT_TRUE(sm().playFile("bgm_home", true));  // music is not silenced by the effect switch

    sm().changeMusicSystemSetting(false);
    EXPECT_EQ(playing("bgm_home"), 0u);
    EXPECT_EQ(sm().currentLoopsMusicFilename(), "");
    // The refused bgm_fight replaces bgm_home as the remembered music, so it is the one that
    // starts when the switch comes back on.
    EXPECT_EQ(sm().playFile("bgm_fight", true), nullptr);
    EXPECT_EQ(sm().lastLoopsMusicFilename(), "musics/bgm_fight");  // refused, still remembered

    sm().changeMusicSystemSetting(true);
    ASSERT_EQ(playing("bgm_fight"), 1u);
    EXPECT_EQ(rec->playsOf("bgm_fight.mp3").back().startMs, 0);

    // Both switches are stored, and a new manager starts with them.
    EXPECT_FALSE(Properties::instance().getProperty("sound_setting").asBool());
    EXPECT_TRUE(Properties::instance().getProperty("music_setting").asBool());
    // Dropping both the settings object and the manager forces the new manager to take the
    // switches from the storage folder, not from memory.
    Properties::resetForTests();
    SoundManager::resetForTests();
    EXPECT_FALSE(sm().soundEnable());
    EXPECT_TRUE(sm().musicEnable());

    // The platform flag stops music even though the music switch is on, and the refused name is
    // still remembered.
    Constant::PLATFORM_SOUND_IS_OPEN = false;
    EXPECT_EQ(sm().playFile("bgm_home", true), nullptr);
    EXPECT_EQ(sm().lastLoopsMusicFilename(), "musics/bgm_home");
}

TEST_F(SoundManagerTest, OnlyInstallFolderFilesPlay) {
    // The file exists, but in the storage folder alone, so it counts as missing: no load is
    // attempted and the path is logged.
    roots.putStorage("musics/stored.mp3", "mp3");
    test::LogCapture log;
    EXPECT_EQ(sm().playFile("stored"), nullptr);
    EXPECT_TRUE(rec->loads.empty());
    EXPECT_TRUE(log.has("sound file not exist:musics/stored.mp3"));
}

TEST_F(SoundManagerTest, FailedLoadsAreRetriedOneFrameApartThenReportedOnce) {
    rec->failLoads("hit.mp3", "Error #2032");
    test::LogCapture log;
    EXPECT_TRUE(sm().playFile("hit"));  // loading streams: the play starts before the failure is known
    // Trace: the first load fails on frame 1 and load 2 follows on frame 2. That one fails on
    // frame 3 and load 3 follows on frame 4, then load 4 on frame 6. After its failure the manager
    // gives up, so one load and three retries make four.
    std::vector<size_t> perFrame;
    for (int i = 0; i < 10; ++i) {
        step();
        perFrame.push_back(loads("hit"));
    }
    // Each failure arrives on a frame; the new load follows one frame later.
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 2, 2, 3, 3, 4, 4, 4, 4, 4}));
    EXPECT_FALSE(sm().soundMap().count("musics/hit"));
    EXPECT_EQ(log.count("Sound file load fail! try count:"), 3u);
    EXPECT_EQ(log.count("[ERROR]"), 1u);
    EXPECT_TRUE(log.has("Sound file load error: Error #2032"));
    EXPECT_FALSE(sm().soundMap().count("musics/hit"));
}

TEST_F(SoundManagerTest, ACachedSoundWhoseLoadFailedIsLoadedAfresh) {
    // The last argument limits the failure to one load. The retry therefore succeeds, and tryCount
    // stays at 1 as the trace of the failed attempt.
    rec->failLoads("hit.mp3", "Error #2032", 1);
    sm().playFile("hit", false, true, std::string("sg_battle"));
    step(3);  // failure, then the retry's fresh load
    EXPECT_EQ(loads("hit"), 2u);
    ASSERT_TRUE(sm().soundMap().count("musics/hit"));
    EXPECT_EQ(sm().soundMap().at("musics/hit")->tryCount, 1);

    // The good copy stays cached after its channels end and plays again without loading.
    for (auto& p : rec->playsOf("hit.mp3", true)) rec->finish(p.channel);
    // A finished channel is handled on the next frame; without the cache flag the entry would be
    // gone after this step.
    step();
    ASSERT_TRUE(sm().soundMap().count("musics/hit"));
    sm().playFile("hit", false, true, std::string("sg_battle"));
    EXPECT_EQ(loads("hit"), 2u);
    EXPECT_EQ(playing("hit"), 1u);
}

TEST_F(SoundManagerTest, BackgroundStopsTheMusicAndTheReturnStartsItFromTheBeginning) {
    sm().playFile("bgm_home", true);
    // A position of 5000 ms would show up in startMs if the music were paused and resumed; the
    // return starts at 0 instead.
    rec->setPosition(rec->plays.back().channel, 5000);
    sm().onDeactivate();
    EXPECT_FALSE(sm().activate());
    EXPECT_EQ(playing("bgm_home"), 0u);
    EXPECT_EQ(sm().currentLoopsMusicFilename(), "");

    EXPECT_EQ(sm().playFile("click"), nullptr);  // an effect asked for in the background never plays
    // A refused effect is forgotten, but a refused music becomes the current one, so the return
    // starts bgm_fight and not bgm_home.
    EXPECT_EQ(sm().playFile("bgm_fight", true), nullptr);
    EXPECT_EQ(sm().currentLoopsMusicFilename(), "musics/bgm_fight");  // current, without playing

    sm().onActivate();
    EXPECT_EQ(playing("bgm_fight"), 1u);
    EXPECT_EQ(rec->playsOf("bgm_fight.mp3").back().startMs, 0);
    EXPECT_EQ(playing("click"), 0u);
    EXPECT_EQ(playing("bgm_home"), 0u);

    sm().stopAll();
    EXPECT_EQ(playing("bgm_fight"), 0u);
    EXPECT_EQ(sm().currentLoopsMusicFilename(), "");
    EXPECT_TRUE(sm().soundMap().empty());
    // stopAll clears the current name and the sound map but not the last music name, and the
    // return to the foreground starts from that name.
    sm().onDeactivate();
    sm().onActivate();  // the last music is started again
    EXPECT_EQ(playing("bgm_fight"), 1u);
}

TEST_F(SoundManagerTest, SoundIdsAndThePanelFallback) {
    table({{"ButtonClick", "click", false, false},
           {"PanelBgDefault", "bgm_home", true, false},
           {"PanelFight", "bgm_fight", true, true}});
    test::LogCapture log;
    sm().playId("ButtonClick");
    EXPECT_TRUE(log.has("playId:ButtonClick soundEnable:true musicEnable:true"));
    EXPECT_EQ(playing("click"), 1u);
    sm().playId("PanelHome");  // no record: nothing
    EXPECT_EQ(rec->plays.size(), 1u);
    // playId ignores an id without a record, while playPanelId plays PanelBgDefault in its place.
    // PanelFight has its own record, so it replaces that music, and its cache flag reaches the
    // sound's entry.
    sm().playPanelId("PanelHome");  // falls back to the default panel music
    EXPECT_EQ(playing("bgm_home"), 1u);
    sm().playPanelId("PanelFight");
    EXPECT_EQ(playing("bgm_fight"), 1u);
    EXPECT_EQ(playing("bgm_home"), 0u);
    EXPECT_TRUE(sm().soundMap().at("musics/bgm_fight")->cache);
}

TEST_F(SoundManagerTest, OptionVolumesForMusicEffectsAndResumedSounds) {
    struct Case {
        double music, effect;
        double wantMusic, wantEffect;
    };
    // A volume of -1 counts as unset and gives full volume 1, while 0 is a real value and stays
    // silent.
    for (const Case c : {Case{0.5, 0.3, 0.5, 0.3}, Case{-1, -1, 1, 1}, Case{0, -1, 0, 1}}) {
        auto o = std::make_shared<SoundOptions>();
        o->musicVolume = c.music;
        o->soundVolume = c.effect;
        table({}, o);
        // The manager is reset after the table is installed so that it starts with this round's
        // options. Clearing plays lets the indices below begin at 0 in each round.
        SoundManager::resetForTests();
        rec->plays.clear();
        sm().playFile("bgm_home", true);
        sm().playFile("hit");
        ASSERT_EQ(rec->plays.size(), 2u);
        EXPECT_EQ(rec->plays[0].volume, c.wantMusic) << c.music;
        EXPECT_EQ(rec->plays[1].volume, c.wantEffect) << c.effect;

        // Pause and resume: positions cut to whole milliseconds, the last recorded first, as effects.
        auto first = rec->plays[0].channel;
        sm().playFile("hit");
        // plays[0] is the music, plays[1] and plays[2] are the two effects. Resuming adds plays[3]
        // from 40.2, cut to 40, and plays[4] from 120.7, cut to 120, so the order is reversed and
        // nothing is rounded up.
        rec->setPosition(rec->plays[1].channel, 120.7);
        rec->setPosition(rec->plays[2].channel, 40.2);
        sm().pauseFilename("hit");
        EXPECT_EQ(playing("hit"), 0u);
        EXPECT_TRUE(sm().soundMap().count("musics/hit"));  // a pause is no end
        sm().resumeFilename("hit");
        ASSERT_EQ(rec->plays.size(), 5u);
        EXPECT_EQ(rec->plays[3].startMs, 40);
        EXPECT_EQ(rec->plays[4].startMs, 120);
        EXPECT_EQ(rec->plays[3].loops, 0);
        EXPECT_EQ(rec->plays[3].volume, c.wantEffect);
        sm().stopAll();
        // The music was not touched by the pause of hit, so it is stopAll that ends it.
        EXPECT_FALSE(rec->findPlay(first)->playing);
    }
}

TEST_F(SoundManagerTest, EndedSoundsLeaveTheTableUnlessCached) {
    sm().playFile("hit");
    sm().playFile("click", false, true);
    // Both sounds end in the same way and on the same frame; the cache flag given to click is the
    // only difference between them.
    for (auto& p : rec->plays) rec->finish(p.channel);
    step();
    EXPECT_FALSE(sm().soundMap().count("musics/hit"));
    EXPECT_TRUE(sm().soundMap().count("musics/click"));
}

TEST_F(SoundManagerTest, CacheGroupsAreStoppedAndForgottenTogether) {
    test::LogCapture log;
    // An empty id and a missing id are treated alike: each is logged and no group is touched.
    sm().stopAndCleanCacheGroup(std::string(""));
    sm().stopAndCleanCacheGroup(std::nullopt);
    EXPECT_EQ(log.count("stopCleanCacheGroup fail, groupId is null"), 2u);

    sm().playFile("hit", false, true, std::string("sg_battle"));
    sm().playFile("fight/leader_skill", false, true, std::string("sg_battle"));
    // A file played again in its group is not listed twice, and the list keeps the order of the
    // first plays. click is cached without a group, so the group's end leaves it in the map.
    sm().playFile("hit", false, true, std::string("sg_battle"));
    sm().playFile("click", false, true);
    ASSERT_EQ(sm().cacheGroups().at("sg_battle"), (std::vector<std::string>{"musics/hit", "musics/fight/leader_skill"}));
    sm().stopAndCleanCacheGroup(std::string("sg_battle"));
    EXPECT_FALSE(sm().cacheGroups().count("sg_battle"));
    EXPECT_EQ(playing("hit"), 0u);
    EXPECT_EQ(playing("fight/leader_skill"), 0u);
    EXPECT_FALSE(sm().soundMap().count("musics/hit"));
    EXPECT_TRUE(sm().soundMap().count("musics/click"));  // not in the group
}

TEST_F(SoundManagerTest, DelayedPlaysRunAfterTheirDelayOrAreCancelled) {
    table({{"FightWin", "logo", false, false}});
    test::LogCapture log;
    sm().delayPlayFile("hit", 100);
    sm().delayPlayId("FightWin", 200);
    sm().delayPlayId("Nothing", 10);
    EXPECT_TRUE(log.has("delayPlayId fail! SoundData is null! id:Nothing"));
    // 99 ms is just short of the 100 ms delay; the fourth step reaches 132 ms and the effect
    // plays.
    step(3);  // 99 ms
    EXPECT_EQ(plays("hit"), 0u);
    step();
    EXPECT_EQ(plays("hit"), 1u);
    // Cancelled at 132 ms, before its 200 ms are up. Ten more steps reach 462 ms, so a play that
    // was still pending would have shown.
    sm().stopDelayPlayId("FightWin");
    step(10);
    EXPECT_EQ(plays("logo"), 0u);
    sm().stopDelayPlayId("Nothing");
    EXPECT_TRUE(log.has("stopDelayPlayId fail! SoundData is null, id:Nothing"));

    // Without a record of the name every pending delayed play is cancelled.
    sm().delayPlayFile("click", 50);
    sm().delayPlayFile("logo", 50);
    sm().stopDelayPlayFile("bgm_home");
    // Five steps make 165 ms, well past both 50 ms delays.
    step(5);
    EXPECT_EQ(plays("click") + plays("logo"), 0u);
}

TEST_F(SoundManagerTest, TheStagesFocusEventsDriveTheBackground) {
    // A plain sprite is enough in place of the stage, because listenTo is driven by the events
    // dispatched on it.
    auto stage = gpu::Sprite::create();
    sm().listenTo(*stage);
    sm().playFile("bgm_home", true);
    stage->dispatchEventWith(gpu::Event::DEACTIVATE);
    EXPECT_FALSE(sm().activate());
    EXPECT_EQ(playing("bgm_home"), 0u);
    stage->dispatchEventWith(gpu::Event::ACTIVATE);
    EXPECT_EQ(playing("bgm_home"), 1u);
    // Cuts the link between the sprite and the manager before TearDown resets the manager.
    stage->removeEventListeners();
}
