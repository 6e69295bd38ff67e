// Effect clips: serial ids, the delayed start counted in frames (held by pause, not by leaving the stage), the
// finish rule of clip and flight, and the sound's name.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "battle/view/animation/ActionEffectBuff.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"

using namespace vt;

namespace {
// The fixture builds effects and their clips and counts frames itself, so that each finish is
// recorded as a frame number that can be compared with a computed one.
class EffectClipTest : public test::ViewTest {
protected:
    void TearDown() override {
        // Some tests dispose a clip themselves and it is then disposed again here, so dispose has
        // to tolerate repetition.
        for (auto& e : made) e->dispose();
        ViewTest::TearDown();
    }
    // An effect of `type` whose clip lasts `frames` frames, owned by an action of a unit "hero001".
    InfoEffectPtr effect(const std::string& type, int32_t delay, int frames, bool loop = false) {
        // The folder is named after the clip's length, so effects of equal length share one and
        // different lengths do not overwrite each other.
        const std::string folder = "fx/clip" + std::to_string(frames);
        test::putClip(*roots, folder, "img", frames);
        auto e = std::make_shared<InfoEffect>();
        e->type = type;
        e->name = "clip";
        e->delay = delay;
        e->loop = loop;
        e->soundFx = "slash";
        e->xmlInfoMc = MultiLayerMc::loadXmlInfoFromPath(folder);
        // The effect only points to its action and does not own it; the action is a member of the
        // fixture and so lives as long as the test.
        e->infoAction = action.get();
        return e;
    }
    std::shared_ptr<ActionEffectSkill> make(const InfoEffectPtr& info, double tx = 0, double speed = 0) {
        auto e = ActionEffectSkill::create(info, tx, 0, speed);
        e->setCbFinished(ActionEffectSkill::SkillFinishFn([this](ActionEffectSkill*) { finishedAt.push_back(frame); }));
        made.push_back(e);
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The counter goes up before the step, so a callback during the first step is recorded
            // as frame 1.
            ++frame;
            step();
        }
    }
    void SetUp() override {
        ViewTest::SetUp();
        unit->resId = "hero001";
        // The clip reaches its unit through the effect's action, and the name of its sound file is
        // built from that unit's resId.
        action->infoUnit = unit.get();
    }
    std::shared_ptr<InfoUnit> unit = std::make_shared<InfoUnit>();
    std::shared_ptr<InfoAction> action = std::make_shared<InfoAction>();
    std::vector<std::shared_ptr<ActionEffectSkill>> made;
    std::vector<int> finishedAt;
    int frame = 0;
};
}  // namespace

TEST_F(EffectClipTest, SerialIdsFollowEachOther) {
    auto a = make(effect("caster", 0, 3));
    auto b = make(effect("caster", 0, 3));
    EXPECT_EQ(b->uuid(), a->uuid() + 1);
}

TEST_F(EffectClipTest, StartWaitsForTheDelayInFrames) {
    auto now = make(effect("caster", 0, 3));
    screen->addChild(now);
    EXPECT_TRUE(now->isPlaying());  // in the frame it reaches the stage
    auto later = make(effect("caster", 2, 3));
    // The extra frame adds to the effect's own delay: 2 + 1 = 3, so two frames are not enough and
    // the third one starts the clip.
    later->addDelay(1);
    screen->addChild(later);
    frames(2);
    EXPECT_FALSE(later->isPlaying());
    frames(1);
    EXPECT_TRUE(later->isPlaying());

    // Delay 5, paused after 2 frames: the rest comes after the resume.
    auto held = make(effect("caster", 5, 3));
    screen->addChild(held);
    frames(2);
    held->pause();
    // Of the five frames of delay two are used up and three remain. Ten paused frames would cover
    // them if the pause did not hold the count.
    frames(10);
    EXPECT_TRUE(held->startPending());
    held->resume();
    frames(2);
    EXPECT_TRUE(held->startPending());
    frames(1);
    EXPECT_FALSE(held->startPending());

    // Leaving the stage does not cancel a pending start.
    auto moved = make(effect("caster", 3, 3));
    screen->addChild(moved);
    moved->removeFromParent();
    // The three frames pass entirely off the stage, so the countdown must not depend on the clip
    // having a parent.
    frames(3);
    EXPECT_FALSE(moved->startPending());
}

TEST_F(EffectClipTest, FinishWaitsForClipAndFlight) {
    struct Row {
        const char* what;
        int frames;
        bool loop;
        double distance;  // 0: no flight
        int due;          // frame of the callback, -1 for none within 40 frames
    } rows[] = {
        {"no flight: at the clip's end", 4, false, 0, 4},
        {"clip ends before landing: at the landing", 3, false, 300, 10},
        {"landing before the clip's end: at the clip's end", 20, false, 30, 20},
        {"looping with a flight: at the landing", 3, true, 300, 10},
        {"looping without flight: never", 3, true, 0, -1},
    };
    // The finish needs both the clip's end and the landing, and a loop counts as having no end. At
    // 900 px per second a frame covers 30 px, so 300 px land after 10 frames and 30 px after one,
    // where the 20-frame clip is what decides.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        finishedAt.clear();
        frame = 0;
        auto e = make(effect("path", 0, r.frames, r.loop), r.distance, 900);  // 30 px per frame
        // The flight is set up before the clip is added to the stage, so that clip and flight
        // start together.
        e->initAniTrans();
        EXPECT_EQ(e->hasFlight(), r.distance != 0);
        screen->addChild(e);
        // Forty frames run well past the latest due frame, 20, so a second callback would be
        // counted too and not merely missed.
        frames(40);
        if (r.due < 0) {
            EXPECT_TRUE(finishedAt.empty());
        } else {
            ASSERT_EQ(finishedAt.size(), 1u);
            EXPECT_NEAR(finishedAt[0], r.due, 1);
        }
        // Without this a looping clip would stay on the screen into the next row, and its callback
        // would write into the same list.
        e->dispose();
    }
}

TEST_F(EffectClipTest, OnlyPathEffectsFlyAndTheSoundNamesItsUnit) {
    auto caster = make(effect("caster", 0, 3), 100, 300);
    caster->initAniTrans();
    // Distance and speed are both given, yet no flight results, because the effect's type decides
    // and not the numbers.
    EXPECT_FALSE(caster->hasFlight());
    EXPECT_EQ(caster->soundFile(), "hero/hero001/slash");
    auto astro = effect("top", 0, 3);
    auto noUnit = std::make_shared<InfoAction>();
    astro->infoAction = noUnit.get();
    // When the action has no unit, the folder "Rozivi" stands where the unit's resId would be.
    EXPECT_EQ(make(astro)->soundFile(), "hero/Rozivi/slash");
    auto e = make(effect("path", 0, 3));
    e->dispose();
    e->pause();  // after dispose: nothing
    e->resume();
}

TEST_F(EffectClipTest, ACasterClipStopsItsOwnSoundLaterWhileATargetClipLetsItPlay) {
    auto rec = std::make_shared<sound::RecordingBackend>();
    sound::SoundSystem::install(rec);
    Constant::PLATFORM_SOUND_IS_OPEN = true;
    SoundManager::resetForTests();
    // The path is the clip's sound name, "hero/hero001/slash", between the sound folder and the
    // file ending; without the file there would be no channel to observe.
    roots->putInstall("musics/hero/hero001/slash.mp3", "mp3");
    // Thirty frames keep all three clips running through the checks, so the removal is what ends
    // the first sound and not the clip's own end.
    auto caster = make(effect("caster", 0, 30));
    auto other = make(effect("caster", 0, 30));
    auto target = make(effect("target", 0, 30));
    for (const auto& e : {caster, other, target}) screen->addChild(e);
    frames(2);
    // The channels are dereferenced from here on, so a missing one has to end the test at this
    // point.
    ASSERT_TRUE(caster->channel() && other->channel() && target->channel());
    caster->removeFromParent();
    target->removeFromParent();
    clock->advance(60);
    frames(1);
    EXPECT_TRUE(caster->channel()->playing());  // not yet: 100 ms later
    // The stop is measured on the clock, not in frames, so the time is moved on first and the
    // frames then give the pending stop its chance to run.
    clock->advance(100);
    frames(2);
    EXPECT_FALSE(caster->channel()->playing());
    // The stop must go to the one channel of the removed clip; stopping by file name would silence
    // this one as well.
    EXPECT_TRUE(other->channel()->playing());   // another clip of the same file plays on
    EXPECT_TRUE(target->channel()->playing());  // a target clip's sound plays out
    // The sound state is global, so it is reset and a fresh backend installed, which keeps later
    // tests from seeing these channels.
    SoundManager::resetForTests();
    sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
}
