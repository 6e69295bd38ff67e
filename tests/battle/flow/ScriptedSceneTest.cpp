// Scripted scenes of a story block: actors made while loading, steps paced by their delays and completions,
// the dialogue's next and skip, the state animations' reports, and steps whose completion never comes.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/IStageView.h"
#include "battle/rules/BattleUnit.h"
#include "support/BattleFlowFixture.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

using A = StoryActionRaw;

// Records what the script asks of the scene, with the display frame it was asked in. Movies, shakes and
// dialogue lines wait for the test unless told to end by themselves.
class ScriptView : public IStageView {
public:
    // The counter is read through a pointer at the moment of each note, so it must outlive the
    // view. The fixture passes its own member and raises it itself.
    explicit ScriptView(const int* frame) : frame_(frame) {}
    std::vector<std::string> calls;
    // Units now on the scene, in the order they were added. They stay out of the call list, so
    // expectations about steps need not mention actors.
    std::vector<std::string> added;
    std::vector<BattleDialogUiData> lines;
    // The latest callbacks handed over by the battle. A later step overwrites them, so a test that
    // needs an earlier one must copy it first.
    Done movieEnded, dialogNext, dialogSkip, stable;
    bool holdMovies = false;
    bool holdDialog = true;

    // Joins the request and its frame, so "music b" asked in the third stepped frame reads "music
    // b@3" and a single comparison checks both order and timing.
    void note(const std::string& what) { calls.push_back(what + "@" + std::to_string(*frame_)); }
    void showScriptBackdrop() override { note("backdrop"); }
    void addUnit(BattleUnit& u) override {
        added.push_back(u.uuid);
        IStageView::addUnit(u);
    }
    void removeAllUnits() override {
        added.clear();
        IStageView::removeAllUnits();
    }
    void playMusic(const std::string& file) override { note("music " + file); }
    void setSceneBlack(bool black) override { note(black ? "black" : "unblack"); }
    // While movies are held the base view is not told of the movie, so nothing but the test can
    // end it. Otherwise the base view reports the end.
    void playStoryMovie(const std::string& name, bool loop, Done ended) override {
        note("movie " + name);
        if (holdMovies) movieEnded = ended;
        else IStageView::playStoryMovie(name, loop, ended);
    }
    // Keeps the report callback and never calls it. The test plays the part of the animations and
    // decides how many of them settle.
    void forwardStateAni(const std::vector<std::string>& names, Done s) override {
        note("state " + std::to_string(names.size()));
        stable = s;
    }
    void shakeScreen(const std::string& description, Done ended) override {
        note("shake " + description);
        IStageView::shakeScreen(description, ended);
    }
    // The line is recorded before the choice below, so it can be checked whether the dialogue is
    // held or left to the base view.
    void showDialogLine(const BattleDialogUiData& line, Done next, Done skip) override {
        note("line " + line.str);
        lines.push_back(line);
        if (!holdDialog) {
            IStageView::showDialogLine(line, next, skip);
            return;
        }
        dialogNext = next;
        dialogSkip = skip;
    }
    void hideDialog() override { note("hide dialog"); }

private:
    const int* frame_;
};

// The name goes into one field whatever the type: the same field names a music file, a movie or a
// shake description in the cases below.
StoryActionRawPtr action(int32_t type, int32_t delay, const std::string& name = "") {
    auto a = std::make_shared<StoryActionRaw>();
    a->type = type;
    a->delayByFrame = delay;
    a->tweenName = name;
    return a;
}

// Each pair is a text and a bust side. The other fields are built from the text, so {"one", 1}
// gives the actor name "None" and the bust "bust_one".
StoryActionRawPtr dialog(int32_t delay, std::vector<std::pair<std::string, int32_t>> lines) {
    auto a = action(A::TYPE_DIALOG, delay);
    for (const auto& [text, side] : lines) {
        auto d = std::make_shared<UnitDialog>();
        d->text = text;
        d->actorName = "N" + text;
        d->bustId = "bust_" + text;
        d->bustSide = side;
        a->dialogs.push_back(d);
    }
    return a;
}

class ScriptedSceneTest : public test::BattleFlowTest {
protected:
    // The view goes in before makeArena(), so requests made from then on reach the recorder and
    // not the default view.
    void SetUp() override {
        BattleFlowTest::SetUp();
        view = std::make_shared<ScriptView>(&frame);
        IStageView::install(view);
        makeArena();
    }
    // The base class is torn down first, while the recorder is still installed. Uninstalling it
    // earlier would send any late request to another view.
    void TearDown() override {
        BattleFlowTest::TearDown();
        IStageView::install(nullptr);
    }
    // The counter rises before the step. What the battle asks during the first step is therefore
    // noted @1, and what playSceneAni() asks directly is noted @0.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            step(1, false);
        }
    }
    StoryScriptPtr script(std::vector<StoryActionRawPtr> actions) {
        auto s = std::make_shared<StoryScript>();
        s->id = "sc";
        s->actionList = std::move(actions);
        return s;
    }
    // Actors start at (300, 100) unless a test changes it. The walking test counts its distance
    // from this point.
    std::shared_ptr<StoryActor> actor(const std::string& id, const std::string& heroId, bool boss = false) {
        auto a = std::make_shared<StoryActor>();
        a->id = id;
        a->heroId = heroId;
        a->initX = 300;
        a->initY = 100;
        a->isBoss = boss;
        return a;
    }
    std::shared_ptr<ScriptView> view;
    int frame = 0;
};

// A delay of zero or more sets the pace by itself, and a negative one hands the pace to the step's
// completion. The cases run one after another on the same battle, so each must leave it with no
// script playing.
TEST_F(ScriptedSceneTest, DelaysPaceTheStepsAndOnlyANegativeDelayWaitsForTheCompletion) {
    struct Case {
        const char* name;
        std::vector<StoryActionRawPtr> actions;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"no delay: the next step in the same frame",
         {action(A::TYPE_PLAY_BGM, 0, "a"), action(A::TYPE_PLAY_BGM, 0, "b")},
         {"music a@0", "music b@0"}},
        {"a positive delay counts frames",
         {action(A::TYPE_PLAY_BGM, 3, "a"), action(A::TYPE_PLAY_BGM, 0, "b")},
         {"music a@0", "music b@3"}},
        {"music and darkening complete one frame later",
         {action(A::TYPE_PLAY_BGM, -1, "a"), action(A::TYPE_SCENE_BLACK, -1), action(A::TYPE_PLAY_BGM, 0, "b")},
         {"music a@0", "unblack@1", "music b@2"}},
        {"a movie with a positive delay: its end does not move the script on, the delay does",
         {action(A::TYPE_TWEEN, 4, "m"), action(A::TYPE_PLAY_BGM, 0, "b")},
         {"movie m@0", "music b@4"}},
        {"a movie with a negative delay: its end does",
         {action(A::TYPE_TWEEN, -1, "m"), action(A::TYPE_PLAY_BGM, 0, "b")},
         {"movie m@0", "music b@1"}},
        {"a shake of the common description",
         {action(A::TYPE_SCENE_SHAKE, -1, "shake_big"), action(A::TYPE_PLAY_BGM, 0, "b")},
         {"shake shake_big.xml@0", "music b@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->calls.clear();
        // The first step runs inside this call, before any frame is stepped, which is why every
        // expected list starts @0.
        battle->playSceneAni(script(c.actions), false);
        // Six frames outlast the longest case, whose delay is 4, so a step that came late would
        // still be recorded and fail the comparison.
        frames(6);
        std::vector<std::string> calls = view->calls;
        // The backdrop request that opens a script is dropped here, so the table lists nothing but
        // the steps themselves.
        std::erase_if(calls, [](const std::string& s) { return s.rfind("backdrop", 0) == 0; });
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(battle->scriptPlaying());
        // An index of -1 means that no script is running. It is 0 while the first step waits.
        EXPECT_EQ(battle->scriptIdx(), -1);
        // The next case starts its script at frame 0 again. Without this its calls would carry the
        // frames already counted.
        frame = 0;
    }
}

TEST_F(ScriptedSceneTest, DialogueShowsItsLinesOneFrameApartAndThenLetsTheScriptGoOn) {
    battle->playSceneAni(script({dialog(-1, {{"one", 1}, {"two", 2}}), action(A::TYPE_PLAY_BGM, 0, "after")}),
                         false);
    ASSERT_EQ(view->lines.size(), 1u);
    EXPECT_EQ(view->lines[0].str, "one");
    // This is the prefix "N" joined to "one", not a mark for a missing name.
    EXPECT_EQ(view->lines[0].name, "None");
    EXPECT_EQ(view->lines[0].commonResID, std::optional<std::string>("bust_one"));
    EXPECT_FALSE(view->lines[0].isEnemy);
    // The flag says that another line follows: true for the first of two, false for the last.
    EXPECT_TRUE(view->lines[0].isNextStr);
    // The callback is copied because the second line replaces the view's own. The copy lets the
    // first line be tapped twice.
    auto next = view->dialogNext;
    next();
    next();  // a second tap on the same line passes nothing more
    frames(1);
    ASSERT_EQ(view->lines.size(), 2u);
    EXPECT_TRUE(view->lines[1].isEnemy) << "bust side 2";
    EXPECT_FALSE(view->lines[1].isNextStr);
    // Closing the last line hides the dialogue at once, in frame 1. The waiting script moves on
    // one frame later, so the music comes @2.
    view->dialogNext();
    EXPECT_FALSE(battle->scriptDialogShown());
    frames(1);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"backdrop@0", "line one@0", "line two@1", "hide dialog@1",
                                                     "music after@2"}));
    EXPECT_FALSE(battle->scriptPlaying());
}

// With delay 0 the dialogue does not hold the script, so "delayed" has already started when the
// skip comes. Its 3 frames are still running then, and the step after it must not follow.
TEST_F(ScriptedSceneTest, SkippingTheDialogueEndsTheWholeScriptAndLeftOverStepsDoNothing) {
    battle->playSceneAni(script({action(A::TYPE_PLAY_BGM, 0, "first"), dialog(0, {{"one", 1}}),
                                 action(A::TYPE_PLAY_BGM, 3, "delayed"), action(A::TYPE_PLAY_BGM, -1, "never")}),
                         false);
    ASSERT_TRUE(view->dialogSkip);
    view->dialogSkip();
    EXPECT_FALSE(battle->scriptPlaying()) << "at once";
    // Ten frames run well past the 3 of the pending delay, so a timer that survived the skip would
    // show up as an extra call.
    frames(10);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"backdrop@0", "music first@0", "line one@0", "music delayed@0",
                                                     "hide dialog@0"}))
        << "the step waiting 3 frames when the script was skipped never runs";
}

// Two completions are open at the same time here: the dialogue's and the movie's. The script
// stands on the movie, so just the movie's may move it.
TEST_F(ScriptedSceneTest, ADialogueWithoutDelayLetsTheScriptGoOnAndItsEndMovesNothing) {
    battle->playSceneAni(script({dialog(0, {{"one", 1}}), action(A::TYPE_TWEEN, -1, "m"),
                                 action(A::TYPE_PLAY_BGM, 0, "b")}),
                         false);
    EXPECT_TRUE(battle->scriptDialogShown());
    EXPECT_EQ(battle->scriptIdx(), 1) << "the movie runs while the dialogue shows";
    // The dialogue ends in frame 0 while the script waits on step 1. If this end counted, the
    // music would be noted @0 and not @1.
    view->dialogNext();
    frames(1);
    EXPECT_EQ(view->calls.back(), "music b@1") << "the movie's end, not the dialogue's";
}

// With three animations the step is over at the second report: the number of names less one.
TEST_F(ScriptedSceneTest, StateAnimationsGoOnAfterAllButOneHaveSettled) {
    auto a = action(A::TYPE_SCENE_CHANGE_STATE, -1);
    a->sceneStateAniList = {amf::Value("x"), amf::Value("y"), amf::Value("z")};
    battle->playSceneAni(script({a, action(A::TYPE_PLAY_BGM, 0, "b")}), false);
    // The recorder has taken the callback without using it, so the reports below are the first
    // ones the battle gets.
    ASSERT_TRUE(view->stable);
    view->stable();
    EXPECT_EQ(battle->scriptIdx(), 0);
    view->stable();
    EXPECT_EQ(battle->scriptIdx(), -1) << "the second report of three";
    // No frame is stepped in this test. The music @0 shows that the last needed report moves the
    // script on directly, without waiting a frame.
    EXPECT_EQ(view->calls.back(), "music b@0");
}

TEST_F(ScriptedSceneTest, StepsWhoseCompletionCannotOrDoesNotComeStillEnd) {
    test::LogCapture log;
    // The list of state animations is left empty, so there is nothing that could ever report.
    auto empty = action(A::TYPE_SCENE_CHANGE_STATE, -1);
    auto walk = action(A::TYPE_ACTOR_MOVE, -1);
    walk->actorId = "nobody";
    // Three dead ends in a row: an unknown type, an empty state list and an actor that does not
    // exist. Each waits for a completion because of its -1, and each costs one frame, so the music
    // is due at frame 3.
    battle->playSceneAni(script({action(99, -1), empty, walk, action(A::TYPE_PLAY_BGM, 0, "b")}), false);
    frames(3);
    EXPECT_TRUE(log.has("无法识别的剧情脚本类型：99"));
    EXPECT_TRUE(log.has("试图推进场景中的状态动画，但是静态数据中没有状态动画列表"));
    EXPECT_EQ(log.count("等不到完成"), 3u);
    EXPECT_EQ(view->calls.back(), "music b@3") << "each dead end goes on one frame later";

    // A looping movie never ends by itself: the step's time runs out.
    view->calls.clear();
    // From here the movies end when the test says so, which leaves the step's time limit as the
    // other way out.
    view->holdMovies = true;
    battle->playSceneAni(script({action(A::TYPE_TWEEN, -1, "loop"), action(A::TYPE_TWEEN, -1, "second"),
                                 action(A::TYPE_PLAY_BGM, 0, "b")}),
                         false);
    // Taken before the second movie starts and overwrites the stored callback. It is used below as
    // an end that arrives too late.
    auto late = view->movieEnded;
    // Stops 100 ms short of the limit. The frame that follows must not use that up, and the next
    // 100 ms must.
    clock->advance(BattleStage::SCRIPT_STEP_TIMEOUT_MS - 100);
    frames(1);
    EXPECT_EQ(battle->scriptIdx(), 0);
    clock->advance(100);
    frames(1);
    EXPECT_EQ(battle->scriptIdx(), 1);
    EXPECT_TRUE(log.has("等待完成超时"));
    // By now the script waits on the second movie. A completion has to belong to the step that is
    // waiting, or this call would end the wrong one.
    late();
    EXPECT_EQ(battle->scriptIdx(), 1) << "the first movie's late end does not pass the second";
    // The stored callback is now the second movie's. The music after it has no delay, so the
    // script is over within this call.
    view->movieEnded();
    EXPECT_FALSE(battle->scriptPlaying());
}

TEST_F(ScriptedSceneTest, ActorsAreMadeOnceWithTheirLookAndComeOnStageForTheirScript) {
    heroDesign("actorHero");
    test::LogCapture log;
    auto s = script({});
    // The third actor names a hero without a design. It is logged and left out, so the three
    // actors made are "a", "boss" and "late", the last coming from the create step.
    s->initActors = {actor("a", "actorHero"), actor("boss", "actorHero", true), actor("ghost", "noSuchHero")};
    auto create = action(A::TYPE_ACTOR_CREATE, 0);
    create->actorId = "late";
    create->actorHeroId = "actorHero";
    create->actorInitX = 700;
    create->actorGroup = 2;
    create->actorDir = -1;
    s->actionList = {create};
    // The second argument is the block index, which the log line repeats. Preloading also looks
    // through the action list, since "late" appears nowhere else.
    EXPECT_TRUE(battle->preLoadScript(s, 1));
    EXPECT_TRUE(log.has("关卡：inst，第1块地图，入场动画初始角色：ghost|noSuchHero 找不到英雄静态数据"));
    ASSERT_EQ(battle->actors().size(), 3u);
    auto a = battle->readActor("a"), boss = battle->readActor("boss"), late = battle->readActor("late");
    ASSERT_TRUE(a && boss && late);
    EXPECT_TRUE(a->isActor);
    EXPECT_EQ(a->currAction(), "01");
    EXPECT_DOUBLE_EQ(boss->scaleX(), 1.2 * a->scaleX());
    EXPECT_DOUBLE_EQ(boss->scaleY(), 1.2 * a->scaleY());
    EXPECT_NE(late->currAction(), "01") << "a created actor plays nothing until its step";
    // The answer tells whether actors were made, so a repeated call for the same script gives
    // false and makes no duplicates.
    EXPECT_FALSE(battle->preLoadScript(s, 1)) << "made once";

    // Preloading made the actors without showing them. Playing the script puts them on the scene,
    // the initial ones before its first step.
    battle->playSceneAni(s, false);
    EXPECT_EQ(view->added, (std::vector<std::string>{"a", "boss", "late"})) << "initial actors, then the created one";
    EXPECT_EQ(late->currAction(), "01");
    EXPECT_DOUBLE_EQ(late->x(), 700);
    EXPECT_EQ(late->group, 2);
    EXPECT_EQ(late->direction, -1);
}

// The actor starts at x 300 and walks to 340 on the same height. The step has delay -1, so its
// arrival is what moves the script on.
TEST_F(ScriptedSceneTest, AnActorWalksToItsPointAndTheScriptGoesOnAtItsArrival) {
    heroDesign("actorHero");
    auto s = script({});
    s->initActors = {actor("a", "actorHero")};
    auto walk = action(A::TYPE_ACTOR_MOVE, -1);
    walk->actorId = "a";
    walk->actorDestX = 340;
    walk->actorDestY = 100;
    auto turn = action(A::TYPE_ACTOR_CHANGE_DIRECTION, -1);
    turn->actorId = "a";
    turn->actorDir = -1;
    s->actionList = {walk, turn, action(A::TYPE_PLAY_BGM, 0, "b")};
    // The actor is made here, so this must come before the script plays. Otherwise the walk would
    // find nobody to move.
    battle->preLoadScript(s, 0);
    battle->playSceneAni(s, false);
    auto a = battle->readActor("a");
    EXPECT_EQ(a->currAction(), "02");
    int walked = 0;
    // The limit of 30 frames turns a walk that never arrives into a failed expectation and not an
    // endless loop.
    while (battle->scriptIdx() == 0 && walked < 30) {
        frames(1);
        ++walked;
    }
    EXPECT_GE(walked, 3) << "40 px at 400 px per second take 100 ms";
    EXPECT_DOUBLE_EQ(a->x(), 340);
    EXPECT_EQ(a->currAction(), "01") << "it stops";
    // The turn starts in the frame of the arrival and is applied at once. It completes a frame
    // later, so the script still stands on step 1 here.
    EXPECT_EQ(battle->scriptIdx(), 1);
    EXPECT_EQ(a->direction, -1);
    frames(1);
    EXPECT_FALSE(battle->scriptPlaying());
}

TEST_F(ScriptedSceneTest, SceneInUseLooksAtTheCurrentAndLaterBlocks) {
    auto withScene = [&](const std::string& id) {
        // Each block is a copy of the fixture's with a scene list of its own. With a single id in
        // the list the block's drawn scene is certain.
        auto b = std::make_shared<ArenaBlock>(*block);
        b->sceneIdList = {id};
        return b;
    };
    inst->arenaBlocks = {withScene("s1"), withScene("s2"), withScene("s3")};
    // Block 0 is now behind, so its scene s1 no longer counts, while s2 of the current block and
    // s3 of the next still do.
    battle->blockIdx = 1;
    EXPECT_FALSE(battle->sceneResInUse("s1"));
    EXPECT_TRUE(battle->sceneResInUse("s2"));
    EXPECT_TRUE(battle->sceneResInUse("s3"));
    EXPECT_FALSE(battle->sceneResInUse("s4"));
}

// A whole story battle: the entry script plays under the loading screen, the exit script after the won block,
// and the actors' textures are the loading's last 10 points.
class ScriptedBattleTest : public test::BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        // The stage made by the base fixture is dropped, because run() creates its own after the
        // scripts and places are set.
        battle.reset();
        block->initLocations = {std::make_shared<MPoint>(100, 50), std::make_shared<MPoint>(120, 50),
                                std::make_shared<MPoint>(140, 150)};
        heroDesign("actorHero");
        auto a = std::make_shared<StoryActor>();
        a->id = "a";
        a->heroId = "actorHero";
        auto enter = std::make_shared<StoryScript>();
        enter->id = "enter";
        enter->initActors = {a};
        enter->actionList = {dialog(-1, {{"hello", 1}})};
        auto exit = std::make_shared<StoryScript>();
        exit->id = "exit";
        exit->actionList = {action(A::TYPE_PLAY_BGM, -1, "won")};
        tables->scripts = {{"enter", enter}, {"exit", exit}};
    }
    // Plays one whole battle and returns the last but one progress value, the point where the
    // share kept for actors shows. With empty script ids the block has no scripts.
    double run(bool withScripts) {
        block->aniEnterId = withScripts ? "enter" : "";
        block->aniExitId = withScripts ? "exit" : "";
        auto h = fighter("allyHero", 100);
        h->id = "ally0";
        h->battleIdx = 2;
        std::vector<double> progress;
        battle = BattleStage::create({h}, inst, nullptr);
        battle->cbStageProgress([&](double p) { progress.push_back(p); });
        battle->cbFightFinished([this] { finished = true; });
        // The frame limit keeps a battle that never finishes from hanging the run. The expectation
        // after the loop then reports it.
        for (int i = 0; i < 900 && !finished; ++i) step(1, false);
        EXPECT_TRUE(finished);
        // Fewer than two values fail here, and the guarded return below keeps the index from
        // running below zero.
        EXPECT_GE(progress.size(), 2u);
        return progress.size() >= 2 ? progress[progress.size() - 2] : 0;
    }
    bool finished = false;
};

// The script's backdrop and darkening, and their removal by the switcher.
class BackdropView : public IStageView {
public:
    std::vector<std::string> calls;
    void showScriptBackdrop() override { calls.push_back("backdrop"); }
    void hideScriptBackdrop() override { calls.push_back("no backdrop"); }
    void setSceneBlack(bool black) override { calls.push_back(black ? "black" : "no black"); }
};

// The entry script adds a darkening, so its clean-up removes both darkness and backdrop. The exit
// script never darkens, and for it the removal of the backdrop is the one request.
TEST_F(ScriptedBattleTest, TheSwitcherTakesTheScriptsBackdropAwayAfterEachScript) {
    auto view = std::make_shared<BackdropView>();
    IStageView::install(view);
    // Uninstalls the view when the test body is left, also after a failed ASSERT, which returns
    // early.
    struct ViewReset {
        ~ViewReset() { IStageView::install(nullptr); }
    } reset;
    auto black = action(A::TYPE_SCENE_BLACK, 0);
    black->sceneBlack = true;
    // Puts the darkening before the dialogue. Its delay is 0, so the dialogue follows in the same
    // frame. SetUp() builds the scripts anew, so the change stays in this test.
    tables->scripts["enter"]->actionList.insert(tables->scripts["enter"]->actionList.begin(), black);
    run(true);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"backdrop", "black", "no black", "no backdrop", "backdrop",
                                                     "no backdrop"}));
}

// After a script the camera is aimed at once, as the battle's camera aims: on the manual leader.
class CameraView : public IStageView {
public:
    std::vector<std::string> calls;
    void moveCameraX(double left, bool fast) override {
        calls.push_back("move");
        IStageView::moveCameraX(left, fast);
    }
    void aimCamera(double left, bool tween, bool high) override {
        calls.push_back(tween ? "aim" : "aim at once");
        IStageView::aimCamera(left, tween, high);
    }
    // The script left the camera at the scene's start.
    void hideScriptBackdrop() override {
        // Calls the base version by name, so this reset of the camera is not recorded as a "move"
        // and does not spoil the count in the test.
        calls.push_back("no backdrop");
        IStageView::moveCameraX(0, false);
    }
};

TEST_F(ScriptedBattleTest, AfterTheLastExitScriptTheViewIsRestoredOnTheManualLeader) {
    block->initLocations[1] = std::make_shared<MPoint>(1500, 50);  // the ally's place, far from the start
    auto view = std::make_shared<CameraView>();
    IStageView::install(view);
    struct ViewReset {
        ~ViewReset() { IStageView::install(nullptr); }
    } reset;
    run(true);
    const auto& c = view->calls;
    // Searched from the back, so this finds the removal after the exit script. The distance to
    // rbegin() is the number of calls made after it: 1 means that a single aim follows.
    auto last = std::find(c.rbegin(), c.rend(), "no backdrop");
    ASSERT_NE(last, c.rend());
    EXPECT_EQ(last - c.rbegin(), 1) << "the restore ends with the camera at once";
    EXPECT_EQ(c.back(), "aim at once");
    // After the entry script the block's fight has no manual leader yet: no aim, and no jump to the area's edge.
    EXPECT_EQ(std::count(c.begin(), c.end(), "move"), 1) << "the block start's only, none after the entry script";
}

TEST_F(ScriptedBattleTest, EntryAndExitScriptsFrameTheWonBlock) {
    const double plain = run(false);
    battle->dispose();
    // run() loops while this is false. Left true from the first battle, the second would not be
    // stepped at all.
    finished = false;
    const double scripted = run(true);
    // Both runs use the same fighter and block, so the difference between their progress values
    // comes from the scripts' actors.
    EXPECT_NEAR(scripted - plain, 0.10, 1e-9) << "the actors' 10 points";
    EXPECT_EQ(battle->switcher()->trace,
              (std::vector<std::string>{"start 0", "enter scene", "stop won", "exit scene", "clear banner",
                                        "final exit 300"}));
    EXPECT_FALSE(battle->scriptPlaying());
}

}  // namespace
}  // namespace vt
