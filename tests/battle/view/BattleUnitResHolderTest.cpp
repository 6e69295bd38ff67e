// The unit art cache: exactly one callback per preload, never within the call, whatever the resource lacks;
// one registration per resource; descriptors read once; release; the skeletal figure's agent.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "platform/amf/Codec.h"
#include "platform/skeleton/ArmatureDisplay.h"
#include "platform/skeleton/WorldClock.h"
#include "platform/zip/Zip.h"

using namespace vt;

namespace {
// The fixture adds a bounded wait to the shared view test. A test puts art under `roots`, starts a
// preload with a lambda that raises a local counter, and then pumps frames, because the callback
// is due in a later frame and not inside the call.
class BattleUnitResHolderTest : public test::ViewTest {
protected:
    // Steps frames until every counted callback came (at most 30 frames).
    void stepUntil(const int& calls, int want) {
        // The counter comes in by reference so that the loop sees the callback raise it between
        // frames. When nothing arrives the loop gives up after 30 frames, and the caller's own
        // expectation on the count then fails instead of the test hanging.
        for (int i = 0; i < 30 && calls < want; ++i) step();
    }
};
}  // namespace

TEST_F(BattleUnitResHolderTest, PreloadCallsBackOnceAndNeverWithinTheCall) {
    test::putSkeletalUnit(*roots, "hero001");
    // A frame-clip unit: no atlas picture, no texts.
    auto clip = std::make_shared<InfoUnit>();
    clip->resId = "mon001";
    clip->BASE_PATH = "art_assets/heros/";
    clip->bInit = true;
    // The descriptor is all that is written for mon001, so the preload has nothing skeletal to
    // register and still owes its callback.
    test::putBytes(roots->install, "bone_art/heros/mon001/actions.amf3", ArtCacheWriter::unitFile(clip));
    // A skeletal unit whose atlas picture is missing.
    test::putSkeletalUnit(*roots, "hero002");
    // The picture is deleted after the helper wrote the whole unit, so the rest of that unit's
    // files stay and only the atlas picture is lacking.
    std::filesystem::remove(roots->install + "/bone_art/heros/hero002/texture.png");
    // A skeletal unit whose skeleton text is refused.
    test::putSkeletalUnit(*roots, "hero003", "{\"format\": \"vantor-skeleton\", \"version\": 1, \"name\": \"x\", \"bones\": []}");

    // Good, incomplete and unknown ids take the same path here, "../etc" included, since a caller
    // that waits for its callback would wait forever if one kind of failure stayed silent.
    for (const char* id : {"empty", "hero001", "mon001", "hero002", "hero003", "nofile", "../etc"}) {
        SCOPED_TRACE(id);
        int calls = 0;
        BattleUnitResHolder::preloadUnit(id, [&] { ++calls; });
        // No frame has run yet, so a count of 1 here would mean the callback ran inside
        // preloadUnit, before the caller could finish its own setup.
        EXPECT_EQ(calls, 0);
        stepUntil(calls, 1);
        EXPECT_EQ(calls, 1);
        // The wait above stops at the first callback. Five more frames give a second one time to
        // show up while `calls` is still in scope for the lambda.
        step(5);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(BattleUnitResHolder::factory().hasSkeletonData("hero001"));
    // Registration is all or nothing. hero002 has a skeleton text but no picture and gets no
    // skeleton data; hero003 has a picture but a refused text and gets no atlas either.
    EXPECT_FALSE(BattleUnitResHolder::factory().hasSkeletonData("hero002"));
    EXPECT_FALSE(BattleUnitResHolder::factory().hasSkeletonData("hero003"));
    EXPECT_FALSE(BattleUnitResHolder::factory().hasTextureAtlas("hero003"));
    EXPECT_NE(BattleUnitResHolder::createArmature("hero001"), nullptr);
    EXPECT_EQ(BattleUnitResHolder::createArmature("hero003"), nullptr);
}

TEST_F(BattleUnitResHolderTest, TwoPreloadsOfOneResourceRegisterOnce) {
    test::putSkeletalUnit(*roots, "hero001");
    int calls = 0;
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++calls; });
    // The second request is made before any frame has run, while the first is still under way.
    // Each request keeps its own callback, so the shared counter must reach 2.
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++calls; });
    stepUntil(calls, 2);
    EXPECT_EQ(calls, 2);
    // The pointer is kept so that a later registration of the same id would show as a different
    // object.
    auto data = BattleUnitResHolder::factory().getSkeletonData("hero001");
    ASSERT_NE(data, nullptr);
    // A third preload finds it registered: one frame, nothing loaded again.
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++calls; });
    // This is a single step and not the tolerant wait: a resource already registered has to answer
    // in the very next frame.
    step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(BattleUnitResHolder::factory().getSkeletonData("hero001"), data);
}

TEST_F(BattleUnitResHolderTest, DescriptorsAreReadOnceAndRefusedWhenTheyLeaveTheirFolder) {
    test::putSkeletalUnit(*roots, "hero001");
    auto a = BattleUnitResHolder::createInfo("hero001");
    ASSERT_NE(a, nullptr);
    // Comparing the pointers proves that the second call hands out the descriptor already read,
    // not an equal copy parsed again.
    EXPECT_EQ(a, BattleUnitResHolder::createInfo("hero001"));
    EXPECT_EQ(a->refHeight, 120);
    ASSERT_NE(a->readAction("02"), nullptr);
    // The action's owner is a plain pointer to the unit, so it must name the very object the
    // holder returned; `a` keeps that object alive here.
    EXPECT_EQ(a->readAction("02")->infoUnit, a.get());
    EXPECT_EQ(a->readAction("02")->soundFx, "run");
    EXPECT_TRUE(a->boneActions.has_value());
    EXPECT_EQ(a->mapUnitAtlas.count("shadow"), 1u);  // rebuilt from the texture folder

    // The id "empty" yields a real descriptor without actions, whereas an id without files yields
    // null. Callers can therefore use the first without a null check on the descriptor, though its
    // clips are null.
    auto empty = BattleUnitResHolder::createInfo("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->mapActions.empty());
    EXPECT_EQ(BattleUnitResHolder::createMc("empty", "01"), nullptr);
    EXPECT_EQ(BattleUnitResHolder::createInfo("nofile"), nullptr);
    // The repeated question covers the path after a failed lookup: the first miss must not leave
    // behind something that a second call returns.
    EXPECT_EQ(BattleUnitResHolder::createInfo("nofile"), nullptr);

    // Three forms of a bad base folder are tried: one that climbs with "..", an absolute one, and
    // one with a backslash as separator.
    for (const char* base : {"../../etc/", "/abs/", "bone_art\\heros/"}) {
        auto bad = std::make_shared<InfoUnit>();
        bad->resId = "hero009";
        bad->BASE_PATH = base;
        test::putBytes(roots->storage, "bone_art/heros/hero009/actions.amf3", ArtCacheWriter::unitFile(bad));
        // The file itself can be read in each pass; only the BASE_PATH inside it is unacceptable,
        // and that refuses the whole descriptor. The streamed base tells which form got through.
        EXPECT_EQ(BattleUnitResHolder::createInfo("hero009"), nullptr) << base;
    }
}

TEST_F(BattleUnitResHolderTest, ReleaseForgetsArmaturesUntilPreloadedAgain) {
    test::putSkeletalUnit(*roots, "hero001");
    int calls = 0;
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++calls; });
    stepUntil(calls, 1);
    BattleUnitResHolder::releaseAll();
    // The files are still on disk, so null here shows that the factory's registration is gone and
    // that creating an armature does not load it again by itself.
    EXPECT_EQ(BattleUnitResHolder::createArmature("hero001", false), nullptr);
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++calls; });
    // The counter carries on from the first preload, so the wait is for 2. A preload after a
    // release must load and register anew.
    stepUntil(calls, 2);
    EXPECT_NE(BattleUnitResHolder::createArmature("hero001"), nullptr);
    BattleUnitResHolder::releaseUnit("hero001");
    EXPECT_FALSE(BattleUnitResHolder::factory().hasSkeletonData("hero001"));
    // A resource never read is still removed from the factory.
    BattleUnitResHolder::factory().addSkeletonData("ghost", skeleton::SkeletonData::parse(test::armSkeleton().dump()));
    // "ghost" went straight into the factory, so the holder has no descriptor of its own for it.
    // The release has to go by the id and not by what the holder remembers having read.
    BattleUnitResHolder::releaseUnit("ghost");
    EXPECT_FALSE(BattleUnitResHolder::factory().hasSkeletonData("ghost"));
}

TEST_F(BattleUnitResHolderTest, ArmatureAgentPlaysOnTheSharedClockAndReportsCompletion) {
    test::putSkeletalUnit(*roots, "hero001");
    int calls = 0;
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++calls; });
    stepUntil(calls, 1);
    auto agent = BattleUnitResHolder::createArmature("hero001");
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->resId, "hero001");
    std::vector<std::string> seen;
    // The callback's two arguments are folded into one string, "mc" or "null" for the clip and the
    // parameter or "-", so one comparison checks both as well as the number of calls.
    agent->cbFinished(MultiLayerMc::FinishFn([&](MultiLayerMc* mc, const amf::Value& p) {
        seen.push_back(std::string(mc ? "mc" : "null") + ":" + (p.isNull() ? "-" : std::string(p.asString())));
    }));
    auto& clock = skeleton::WorldClock::shared();
    agent->play("02", false);
    // The agent was never added to the stage, so moving the shared clock must not move its
    // armature and no completion may be reported.
    clock.advanceTime(1);
    EXPECT_TRUE(seen.empty());  // off the stage: off the clock
    EXPECT_FALSE(clock.contains(agent->armature().get()));
    // The parameter is set after the callback was registered and still arrives with it, so it is
    // read when the action finishes and not at registration.
    agent->paramFinished = amf::Value(std::string("p1"));
    agent->armature()->play("02", 1);
    // With the armature off the clock nothing else drives it, so the test advances it by hand past
    // the end of the action.
    agent->armature()->advanceTime(1);
    // A skeletal figure has no multi-layer clip to pass on, so handlers shared with frame clips
    // must accept a null first argument.
    EXPECT_EQ(seen, (std::vector<std::string>{"null:p1"}));
    agent->pause();
    EXPECT_TRUE(agent->isPaused());
    agent->resume();
    agent->resume();  // not paused: logged and ignored
    EXPECT_FALSE(agent->isPaused());
    agent->createShadow("99", false);  // no such action: the shadow stays as it was
    EXPECT_EQ(agent->shadow(), nullptr);
    agent->dispose();
    // Disposing twice must be harmless, and the armature must still be reachable afterwards to
    // report that it is disposed.
    agent->dispose();
    EXPECT_TRUE(agent->armature()->isDisposed());
}

TEST_F(BattleUnitResHolderTest, ActionsFileWithBackReferencesReads) {
    // A writer that stores the owners of actions and effects as references to the objects already written.
    auto unit = amf::makeObject(InfoUnit::ALIAS);
    // The tree is built from plain AMF objects and not from the typed descriptors, which gives the
    // test control over the owner fields and lets them point back to the objects themselves.
    auto action = amf::makeObject(InfoAction::ALIAS);
    auto group = amf::makeObject(InfoEffectGroup::ALIAS);
    auto effect = amf::makeObject(InfoEffect::ALIAS);
    effect->set("type", "top");
    effect->set("name", "fx");
    effect->set("delay", int32_t(3));
    // The value shares the action object, which is filled in only further down. When the encoder
    // reaches this field it is already inside that action, so it writes a reference and not a
    // second copy.
    effect->set("infoAction", amf::Value(action));
    auto effects = amf::makeObject();
    effects->set("top", amf::Value(effect));
    group->set("id", "default");
    group->set("mapInfoEff", amf::Value(effects));
    auto groups = amf::makeObject();
    groups->set("default", amf::Value(group));
    action->set("name", "01");
    action->set("soundFx", "");
    action->set("mapEffectGroup", amf::Value(groups));
    action->set("infoUnit", amf::Value(unit));
    auto actions = amf::makeObject();
    actions->set("01", amf::Value(action));
    unit->set("BASE_PATH", "bone_art/heros/");
    unit->set("resId", "hero010");
    unit->set("bInit", true);
    unit->set("mapActions", amf::Value(actions));
    // Encoding has to happen while the owner links are in place; once they are cut below, the
    // bytes would hold no back references to read.
    auto bytes = zip::compress(amf::encode(amf::Value(unit)));
    // The references make cycles: broken once written.
    effect->set("infoAction", amf::Null{});
    // Two rings need two cuts: action to groups to effect and back, and unit to actions to action
    // and back.
    action->set("infoUnit", amf::Null{});
    test::putBytes(roots->install, "bone_art/heros/hero010/actions.amf3", bytes);

    auto info = BattleUnitResHolder::createInfo("hero010");
    ASSERT_NE(info, nullptr);
    auto a = info->readAction("01");
    ASSERT_NE(a, nullptr);
    // The reader must resolve the reference to the unit it is building. A copy with equal fields
    // would fail this pointer comparison.
    EXPECT_EQ(a->infoUnit, info.get());
    // Without a group id the effect is looked up in the group "default", which is where the tree
    // above filed it.
    auto top = a->readInfoEffect(InfoEffect::EFFECT_TYPE_TOP, std::nullopt);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->delay, 3);
    EXPECT_EQ(top->infoAction, a.get());
}
