// What a story battle's triggers show on the drawn battle: the dialogue panel's lines and its end, speech
// bubbles over their unit one after another (after the camera when it follows), and the intro clip on the
// classic overlay with its tap and its time-out; the clip file's checks; and the dialogue drawn.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/base/UiConstant.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/TriggerProcessor.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/BattleTriggerPresenter.h"
#include "battle/view/IntroClip.h"
#include "battle/view/dialog/BattleDialog.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "battle/view/panel/BattleScreens.h"
#include "dialog/DialogArt.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Stage.h"
#include "support/AtlasFiles.h"
#include "support/HeadlessGl.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/labels/UIPlotDialog.h"

using namespace vt;

namespace {

// Encodes a picture of one plain colour, enough wherever a test needs a valid PNG.
std::vector<uint8_t> png(int w, int h, uint32_t rgba) {
    return image::ImageDecoder::encodePng(image::Bitmap(w, h, rgba));
}

class TriggerPresenterTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The base path is global. It is set before the widgets, art and screens are installed,
        // and TearDown puts the former value back.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIWidgetKit::install();
        test::writeDialogArt(roots->install);
        BattleScreens::install();
        UIMain::instance()->setSize(1280, 720);
        screen->addChild(UIMain::instance());
        // The GPU instance ties the test's screen to the classic overlay; the intro clip goes onto
        // that overlay and not into the scene.
        GpuMain::setGpuInst(std::make_shared<GpuInstance>(*screen, &overlay));

        auto heroes = HeroContainer::instance();
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        auto design = std::make_shared<HeroData>();
        design->id = "plain";
        (*heroes->mapDesignData)["plain"] = design;

        inst = std::make_shared<InstanceData>();
        block = std::make_shared<ArenaBlock>();
        // The area is 4000 px wide so that a unit at x = 2000 can be brought to the middle of the
        // view without the camera meeting either end.
        block->areaRect = std::make_shared<MRect>(0, 0, 4000, 330);
        inst->arenaBlocks.push_back(block);
        stage = std::make_shared<BattleStage>();
        stage->instData(inst);
        view = std::make_shared<BattleStageView>();
        bool loaded = false;
        view->loadScene(0, "no_such_scene", nullptr, [&] { loaded = true; });
        for (int i = 0; i < 10 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        view->showScene(0);
        screen->addChild(view->scene());
        view->attachStage(stage);
    }
    void TearDown() override {
        stage->dispose();
        view->dispose();
        UIMain::instance()->removeFromParent();
        // The instance was built on the fixture's own screen and overlay, so the global must let
        // go of it before they are destroyed.
        GpuMain::setGpuInst(nullptr);
        DesignInstance<HeroContainer>::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        ViewTest::TearDown();
    }
    static TriggerActionPtr action(int32_t type, double interval = -1) {
        auto a = std::make_shared<TriggerAction>();
        a->type = type;
        // An interval of -1, the default, makes the action wait until the ones before it have
        // ended. With 0 it starts without waiting for them.
        a->interval = interval;
        return a;
    }
    // The trigger of these actions (firing at once), the ally of slot 2 on stage at x, and the first pass.
    void run(std::vector<TriggerActionPtr> actions, double allyX = 300) {
        auto t = std::make_shared<Trigger>();
        t->id = "t";
        t->condition = std::make_shared<TriggerCondition>();
        t->actionList = std::move(actions);
        // The arena receives the trigger at its creation, before the ally joins and the fight
        // starts.
        stage->arena(std::make_unique<BattleArena>(stage.get(), block, std::vector<TriggerPtr>{t}));
        auto h = std::make_shared<Hero>();
        h->id = "ally";
        h->dataId = "plain";
        h->battleIdx = 2;
        h->attributes = {{UnitHero::PROP_HP_MAX, 100}, {UnitHero::PROP_HP_INIT, 100}};
        ally = BattleUnit::create("ally");
        ally->group = 1;
        ally->battleStg = stage.get();
        ally->recordUnitProps(h, false);
        ally->unitHero->onStage = true;
        // The position is set before the unit joins the arena and the view, so a trigger that
        // looks for it in the first pass finds it in place.
        ally->setX(allyX);
        stage->arena()->addUnit(ally);
        view->addUnit(*ally);
        stage->arena()->startFight();
        stage->setFinished(false);
        // The first pass is made here, so actions with interval 0 have already begun when run
        // returns, and tests may check them without a step.
        stage->arena()->processTriggers();
    }
    // A trigger leaves the active list once its last action has ended, so an empty list means that
    // the whole chain has run.
    bool triggerDone() const { return stage->arena()->activeTriggers().empty(); }
    // Passes of the trigger between stepped frames, as the stage makes them.
    void stepPasses(int n) {
        for (int i = 0; i < n; ++i) {
            // The frame comes first, then the pass: what ends during a frame is noticed by the
            // trigger in the same round.
            step();
            stage->arena()->processTriggers();
        }
    }
    std::shared_ptr<PanelBattleDialog> dialogPanel() const {
        return std::dynamic_pointer_cast<PanelBattleDialog>(UIMain::instance()->cachedPanel(UiConstant::PANEL_BATTLE_DIALOG));
    }
    std::string bubbleText() const {
        // No ally, no bubble and a bubble without text all give an empty string, so tests can
        // compare the text without checking pointers first.
        auto b = ally ? std::dynamic_pointer_cast<UIPlotDialog>(ally->uiTextBubble()) : nullptr;
        return b && b->text() && b->text()->text() ? *b->text()->text() : "";
    }
    const BattleTriggerPresenter& presenter() const { return *view->triggerPresenter(); }

    // The overlay has the same 1280 x 720 as the UI, so a tap at 640, 360 is in its middle.
    overlay::Stage overlay{1280, 720};
    std::shared_ptr<InstanceData> inst;
    std::shared_ptr<ArenaBlock> block;
    std::shared_ptr<BattleStage> stage;
    std::shared_ptr<BattleStageView> view;
    std::shared_ptr<BattleUnit> ally;
};

TriggerActionPtr dialogue(std::vector<std::string> texts, int32_t side = 1) {
    auto a = std::make_shared<TriggerAction>();
    a->type = TriggerAction::TYPE_UNIT_SHOW_DIALOG;
    // The dialogue itself starts at once; what follows it decides by its own interval whether to
    // wait.
    a->interval = 0;
    for (const auto& t : texts) {
        auto l = std::make_shared<UnitDialog>();
        l->actorName = "艾林";
        l->text = t;
        l->bustId = "herodefault";
        // All lines share one speaker and one bust. Side 2 puts the portrait on the right, as the
        // drawing test checks.
        l->bustSide = side;
        a->unitDialogs.push_back(l);
    }
    return a;
}

TEST_F(TriggerPresenterTest, ADialogueShowsItsLinesInTurnAndItsLastTapEndsTheAction) {
    // The second action has the default interval, so the trigger can only end after the dialogue
    // has.
    run({dialogue({"第一句", "第二句"}), action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)});
    EXPECT_EQ(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_BATTLE_DIALOG);
    auto panel = dialogPanel();
    ASSERT_TRUE(panel);
    auto& content = *panel->dialogContent();
    // The box can be tapped only once its tap area is visible, some frames after the line appears.
    // Tapping earlier would not test what a player can do.
    for (int i = 0; i < 30 && !(content.shownBox() && content.shownBox()->tapArea()->visible()); ++i) step();
    ASSERT_TRUE(content.shownBox()) << "the first line is shown";
    ASSERT_TRUE(content.line());
    EXPECT_EQ(content.line()->str, "第一句");
    EXPECT_EQ(content.line()->name, "艾林");
    // True while another line follows, so it is false on the second and last one.
    EXPECT_TRUE(content.line()->isNextStr);
    EXPECT_EQ(presenter().dialogLine(), 0);

    content.shownBox()->onTap();
    EXPECT_EQ(content.line()->str, "第一句") << "the next line comes a frame later";
    stepPasses(1);
    EXPECT_EQ(content.line()->str, "第二句");
    EXPECT_FALSE(content.line()->isNextStr);
    EXPECT_FALSE(triggerDone()) << "the waiting action waits for the dialogue";

    for (int i = 0; i < 30 && !content.shownBox()->tapArea()->visible(); ++i) step();
    content.shownBox()->onTap();
    // The last tap closes the dialogue within the call: the line index falls back to -1 and the
    // panel leaves the top layer. The trigger still needs one more pass to notice.
    EXPECT_EQ(presenter().dialogLine(), -1);
    EXPECT_NE(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_BATTLE_DIALOG);
    stepPasses(1);
    EXPECT_TRUE(triggerDone());
}

TEST_F(TriggerPresenterTest, SkippingEndsTheDialogueAtOnce) {
    run({dialogue({"一", "二", "三"}), action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)});
    auto panel = dialogPanel();
    ASSERT_TRUE(panel);
    // Skipped on the first of three lines: the other two are never shown, and the waiting action
    // goes on as after a normal end.
    panel->dialogContent()->clickSkip();
    EXPECT_EQ(presenter().dialogLine(), -1);
    stepPasses(3);
    EXPECT_TRUE(triggerDone());
    EXPECT_NE(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_BATTLE_DIALOG);
}

TEST_F(TriggerPresenterTest, TheDialogueIsDrawnOverTheBattle) {
    auto engine = test::headlessEngine(1280, 720);
    engine->nextFrame(0);
    // The picture before any dialogue, against which the later samples are compared.
    const auto before = engine->renderer().readBackBuffer();
    UIMain::instance()->removeFromParent();
    // UIMain moves from the test's screen to the engine's stage, because only what hangs there is
    // drawn into the buffer that is read back.
    engine->stage().addChild(UIMain::instance());
    run({dialogue({"外来者，止步！"}, 2)});
    auto panel = dialogPanel();
    ASSERT_TRUE(panel);
    // Each round needs both calls: step moves the panel's animation on, nextFrame draws it with
    // the engine. The loop ends when the box reports its text as shown.
    for (int i = 0; i < 60 && !(panel->dialogContent()->shownBox() && panel->dialogContent()->shownBox()->textShown()); ++i) {
        step();
        engine->nextFrame(0);
    }
    ASSERT_TRUE(panel->dialogContent()->shownBox() && panel->dialogContent()->shownBox()->textShown());
    engine->nextFrame(0);
    const auto frame = engine->renderer().readBackBuffer();
    // The enemy's blue band spans the screen's lower part, its speaker's portrait (white here) stands on the
    // right; the battle above stays as it was, but for the skip button in the top right corner.
    int changedLow = 0, changedTop = 0;
    // The grid has 31 columns and 7 rows in the lower part, 217 samples of which more than 150
    // must differ. The row at y = 40 stops short of x = 1100 to leave out the skip button.
    for (int x = 20; x < 1260; x += 40) {
        for (int y = 560; y < 700; y += 20) changedLow += !test::near(test::at(frame, x, y), test::at(before, x, y));
        if (x < 1100) changedTop += !test::near(test::at(frame, x, 40), test::at(before, x, 40));
    }
    EXPECT_GT(changedLow, 150) << "no dialogue band drawn";
    EXPECT_EQ(changedTop, 0);
    const auto blue = test::at(frame, 640, 690);
    // The margin of 30 rules out a grey or nearly neutral band, whose red and blue would be about
    // equal.
    EXPECT_GT(blue.b, blue.r + 30) << "the enemy's band is blue";
    EXPECT_TRUE(test::near(test::at(frame, 1072, 700), test::Rgb{255, 255, 255})) << "the portrait on the right";
    EXPECT_FALSE(test::near(test::at(frame, 157, 700), test::Rgb{255, 255, 255})) << "none on the left";
    // Taken off the stage before the local engine is destroyed, since UIMain outlives this test.
    UIMain::instance()->removeFromParent();
}

TEST_F(TriggerPresenterTest, TextsShowAsBubblesOverTheirUnitOneAfterAnother) {
    auto text = action(TriggerAction::TYPE_UNIT_SHOW_TEXT, 0);
    text->targetDuty = 2;
    text->targetValueInt = 2;
    text->targetValueArray = {amf::Value(std::string("小心！")), amf::Value(std::string("跟紧我！"))};
    run({text, action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)});
    EXPECT_EQ(bubbleText(), "小心！");
    EXPECT_EQ(ally->uiTextBubble()->parent() != nullptr, true) << "the bubble rides on its unit";
    // Faded in, then held 2 s of clock time: 33 ms a frame.
    stepPasses(55);
    EXPECT_EQ(bubbleText(), "小心！") << "still held";
    stepPasses(40);
    EXPECT_EQ(bubbleText(), "跟紧我！");
    EXPECT_FALSE(triggerDone());
    // Another 3.3 s cover the second bubble's hold and both its fades. Only then does the waiting
    // action run and the trigger end.
    stepPasses(100);
    EXPECT_EQ(ally->uiTextBubble(), nullptr) << "the last bubble is gone";
    EXPECT_TRUE(triggerDone());
}

TEST_F(TriggerPresenterTest, TextsRunToTheirEndWhenTheTriggerDidNotWaitForThem) {
    auto text = action(TriggerAction::TYPE_UNIT_SHOW_TEXT, 0);
    text->targetDuty = 2;
    text->targetValueInt = 1;
    text->targetValueArray = {amf::Value(std::string("小心！")), amf::Value(std::string("跟紧我！"))};
    // The interval of 0 lets the trigger finish in the first pass, while the first bubble is still
    // up. The rest of the texts must therefore not depend on the trigger being active.
    run({text, action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER, 0)});
    EXPECT_EQ(bubbleText(), "小心！");
    EXPECT_TRUE(triggerDone()) << "the next action did not wait: the trigger went on and ended";
    std::string second;
    // The text is kept when it first appears, because the bubble goes again by itself. 200 passes,
    // about 6.6 s, bound the wait.
    for (int i = 0; i < 200 && second.empty(); ++i) {
        stepPasses(1);
        if (bubbleText() == "跟紧我！") second = bubbleText();
    }
    EXPECT_EQ(second, "跟紧我！") << "the texts go on all the same";
}

TEST_F(TriggerPresenterTest, AFollowingTextWaitsForTheCameraToBringItsUnitToTheMiddle) {
    auto text = action(TriggerAction::TYPE_UNIT_SHOW_TEXT, 0);
    text->targetDuty = 2;
    text->targetValueInt = 1;
    text->targetValueString = "FOLLOW";
    text->targetValueArray = {amf::Value(std::string("这边！"))};
    // The ally stands at 2000, far from the camera's starting place, so there is a real distance
    // to travel before the text.
    run({text}, 2000);
    EXPECT_EQ(bubbleText(), "") << "the camera moves first";
    for (int i = 0; i < 200 && bubbleText().empty(); ++i) stepPasses(1);
    EXPECT_EQ(bubbleText(), "这边！");
    // The camera's left edge lies half a scene width left of the unit, passed through the stage's
    // own limit. The next check makes sure that this limit did not simply give 0.
    EXPECT_NEAR(view->cameraLeft(), stage->getSafeX(2000 - GpuMain::resolutionDefault().sceneWidth() / 2), 1);
    EXPECT_GT(view->cameraLeft(), 0);
}

TEST_F(TriggerPresenterTest, WithoutTheGuideScreenAGuideCountsAsFollowed) {
    // Created before the run, because the message is logged while the guide is being started.
    test::LogCapture log;
    auto guide = action(TriggerAction::TYPE_SHOW_GUIDE, 0);
    guide->targetDuty = 2;
    guide->guideData = std::make_shared<GuideBattleSkillData>();
    guide->guideData->type = GuideBattleSkillData::TYPE_CHOOSE_MANUAL_HERO;
    run({guide, action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)});
    EXPECT_TRUE(log.has("没有引导界面，战斗引导按已完成处理"));
    stepPasses(6);
    // The guide asks the player to choose a manual leader. With no screen to ask on, the choice is
    // made for the ally, so later actions find the state they expect.
    EXPECT_EQ(stage->arena()->manualLeaderId(), "ally") << "what it guided to is done";
    EXPECT_TRUE(triggerDone()) << "the battle is not held by a guide no one can see";
}

class IntroClipTest : public TriggerPresenterTest {
protected:
    // A clip of this many frames in the intro folder, shown by the trigger, before an action that waits for it.
    void showClip(int frames) {
        // One entry per frame, each the index of a picture: all frames show picture 0 and the last
        // shows picture 1. At least one frame is needed, since back() on an empty list is
        // undefined.
        std::vector<uint8_t> order(size_t(frames), 0);
        order.back() = 1;
        const auto bytes = IntroClip::encode({png(32, 18, 0xFF0000FF), png(32, 18, 0xFF00FF00)}, order);
        const std::string dir = roots->install + "/" + TriggerProcessor::INTRO_CLIP_FOLDER;
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before run starts the trigger that reads it.
        std::ofstream(dir + "intro.clip", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        auto clip = action(TriggerAction::TYPE_SHOW_INTRO_CLIP, 0);
        clip->targetValueString = "intro.clip";
        run({clip, action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)});
    }
    // False as well when no clip was ever made, so it can be asked at any time.
    bool clipShown() const { return presenter().introClip() && presenter().introClip()->shown(); }
};

TEST_F(IntroClipTest, ATapRemovesTheClipOnlyFromItsFortyFifthFrameOn) {
    struct Case {
        int tapAfter;
        bool gone;
    };
    // The limit is tried from both sides: after 44 frames a tap does nothing, after 45 it removes
    // the clip.
    for (const Case c : {Case{30, false}, Case{44, false}, Case{45, true}, Case{50, true}}) {
        SCOPED_TRACE(c.tapAfter);
        // Each case needs a fresh battle. The pair stays balanced: this TearDown closes the SetUp
        // before it, and the framework's own TearDown closes the last one.
        TearDown();
        SetUp();
        // With 400 frames the clip is far from its end even in the longest case, so only the tap
        // can have removed it.
        showClip(400);
        ASSERT_TRUE(clipShown());
        const auto& player = presenter().introClip()->player();
        EXPECT_EQ(player->parent(), &overlay) << "on the classic overlay";
        EXPECT_DOUBLE_EQ(player->scaleX(), GpuMain::resolutionDefault().virtualScale());
        stepPasses(c.tapAfter);
        overlay.mouseDown(640, 360);
        overlay.mouseUp(640, 360);
        // The clip leaves during the tap itself; the trigger learns of it in the pass that
        // follows.
        EXPECT_EQ(!clipShown(), c.gone);
        stepPasses(1);
        EXPECT_EQ(triggerDone(), c.gone) << "the trigger goes on when the clip goes";
    }
}

TEST_F(IntroClipTest, AnUntappedClipGoesSeventyFiveFramesAfterItsLast) {
    showClip(10);
    // Ten frames and 75 more make 85: after 84 the clip must still be there, and the next one
    // takes it away.
    stepPasses(84);
    EXPECT_TRUE(clipShown());
    stepPasses(1);
    EXPECT_FALSE(clipShown());
    EXPECT_EQ(overlay.numChildren(), 0);
    stepPasses(1);
    EXPECT_TRUE(triggerDone());
}

TEST(IntroClipFileTest, FilesThatAreNotWholeClipsAreRefusedWithTheirFault) {
    const auto pic = png(4, 4, 0xFFFFFFFF);
    // Three frames that all show the single picture: the frame count comes from the order list,
    // not from the number of pictures.
    const auto good = IntroClip::encode({pic}, {0, 0, 0});
    auto clip = IntroClip::decode(good);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 3);

    // Works on a copy, so the good bytes stay whole for the other cases.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    auto withTail = good;
    withTail.push_back(0);
    // The encoder takes these four bytes without complaint, as it does the empty lists below;
    // refusing them is the decoder's task.
    std::vector<uint8_t> badPicture = IntroClip::encode({{1, 2, 3, 4}}, {0});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* fault;
    };
    // Each case breaks one thing. The first has the length of a good file, so its content alone
    // must give it away; the one naming picture 1 holds a single picture, whose only valid index
    // is 0.
    const Case cases[] = {
        {"another file", std::vector<uint8_t>(good.size(), 'x'), "not an intro clip"},
        {"no pictures", IntroClip::encode({}, {0}), "picture count 0"},
        {"cut in a picture", cut(good, 20), "runs past the end"},
        {"cut before the frames", cut(good, good.size() - 4), "the file ends early"},
        {"a frame naming a missing picture", IntroClip::encode({pic}, {0, 1}), "names picture 1"},
        {"no frames", IntroClip::encode({pic}, {}), "frame count 0"},
        {"bytes after the frames", withTail, "bytes after the last frame"},
        {"a picture that is no PNG", badPicture, "picture 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(IntroClip::decode(c.bytes, &error)) << c.what;
        // Only a part of the message is compared, enough to show that the file was refused for the
        // expected reason and not for some other one.
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
