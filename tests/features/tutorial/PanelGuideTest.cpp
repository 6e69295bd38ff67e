#include "features/tutorial/ui/PanelGuide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "features/tutorial/ui/PanelQuickGuide.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/HeadlessGl.h"
#include "support/MovieFiles.h"
#include "support/Pixels.h"
#include "support/ScopedInstall.h"
#include "support/TestMovies.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt::test {

namespace {

// The overlay's atlas: opaque pictures, so the pixels tell which one lies where.
std::vector<Region> guideAtlas() {
    std::vector<Region> r = {{"Dummy", 4, 4, 0x00000000},             {"black_grid9", 8, 8, 0x000000FF},     {"guide_bg_grid9", 8, 8, 0x00000000},
                             {"guide_circle", 8, 8, 0xFFFF00FF},    {"guide_hand", 16, 16, 0xFF0000FF},
                             {"guide_hero_bg", 8, 8, 0x0000FFFF},   {"click_continue", 8, 8, 0x00FF00FF},
                             {"click_continue_zh-CN", 8, 8, 0xFF00FFFF}, {"fx_light_dot", 4, 4, 0xFFFFFFFF},
                             {"quick_guide_bg", 8, 8, 0x0000FFFF},  {"quick_icon_bottom", 8, 8, 0x00FF00FF},
                             {"quick_icon_top", 4, 4, 0xFF00FFFF},  {"top_friend_icon", 8, 8, 0x00FFFFFF},
                             {"home_friends_icon", 20, 20, 0xFFFFFFFF}};
    for (int i = 1; i <= 9; ++i) {
        r.push_back({"btn_highlight_grid9_0" + std::to_string(i), 4, 4, i == 5 ? 0x00000000u : 0xFFFF00FFu});
        r.push_back({"guide_grid9_0" + std::to_string(i), 4, 4, 0x202020FF});
    }
    return r;
}

}  // namespace

class PanelGuideTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        putAtlas(GuideContent::TEXTURE_PATH, "PanelGuide.png", guideAtlas());
        engine = headlessEngine(640, 360);
        engine->stage().setColor(0xFFFFFF);
    }
    void TearDown() override {
        UIXmlInfoManager::resetForTests();
        engine.reset();
        DisplayFixture::TearDown();
    }
    // Puts a panel on the stage and steps until its atlas is in.
    template <class P>
    std::shared_ptr<P> staged() {
        auto p = std::make_shared<P>();
        p->setSize(640, 360);
        engine->stage().addChild(p);
        step(10);
        return p;
    }
    image::Bitmap draw() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    // A movie of one layer drawing the picture, with its keys as (frame, x, y, alpha).
    void putMovie(const std::string& name, const std::string& symbol, const std::vector<std::array<double, 4>>& keys) {
        const auto folder = writeOneLayerMovie(roots.install, name, symbol, keys);
        UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(folder);
    }
    std::unique_ptr<gpu::Engine> engine;
};

TEST_F(PanelGuideTest, TheMaskDimsAllButTheHoleAndOnlyTheTargetTakesTheTap) {
    auto panel = staged<PanelGuide>();
    int taps = 0;
    panel->registerClickMouseAreaCallback(Fn<void()>([&] { ++taps; }));
    auto bubble = std::make_shared<GuideUiData>();
    // An area target of 100 x 60 at (200, 100), as the step primitives hand it over.
    panel->setGuideInfo(bubble, 198, 98, 104, 64);
    panel->showBlackBg(false, 202, 102, 2, 92, 52);
    panel->setShowHand(false);
    const auto bmp = draw();
    EXPECT_TRUE(near(at(bmp, 50, 50), {153, 153, 153}, 6)) << "outside the hole: dimmed";
    EXPECT_TRUE(near(at(bmp, 600, 300), {153, 153, 153}, 6));
    // Even across the seams of the strips and up to the screen's edge: no light lines where strips meet.
    for (const auto& [x, y] : {std::pair{201, 50}, std::pair{203, 50}, std::pair{1, 1}, std::pair{638, 358}, std::pair{248, 100}})
        EXPECT_TRUE(near(at(bmp, x, y), {153, 153, 153}, 6)) << x << "," << y;
    EXPECT_TRUE(near(at(bmp, 248, 128), {255, 255, 255}, 3)) << "inside the hole: untouched";
    EXPECT_TRUE(near(at(bmp, 248, 70), {153, 153, 153}, 6)) << "above the hole and its frame";
    EXPECT_TRUE(near(at(bmp, 187, 128), {255, 255, 0}, 6)) << "the frame's edge";
    const auto hole = *panel->guideContent()->hole();
    EXPECT_EQ(std::vector<double>({hole.x, hole.y, hole.w, hole.h}), std::vector<double>({202, 102, 92, 52}));
    const auto area = *panel->guideContent()->touchArea();
    EXPECT_EQ(std::vector<double>({area.x, area.y, area.w, area.h}), std::vector<double>({198, 98, 104, 64}));
    EXPECT_FALSE(panel->guideContent()->boxShown()) << "a bubble with nothing to say has no box";
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, ACircleTargetGetsItsTapSquareFromTheClickAreaType) {
    auto panel = staged<PanelGuide>();
    auto bubble = std::make_shared<GuideUiData>();
    bubble->isCircle = true;
    bubble->guideTxt = "$nickname, tap here";
    struct Case {
        int32_t type;
        double side, offset;
    };
    for (const auto& c : {Case{0, 270, 4}, Case{1, 183, 4}, Case{2, 150, 3}, Case{3, 120, 3}, Case{9, 150, 3}}) {
        panel->setGuideInfo(bubble, 100, 80);
        panel->setClickAreaType(c.type);
        panel->showBlackBg(true, 100, 80, c.type);
        const auto hole = *panel->guideContent()->hole();
        EXPECT_EQ(hole.x, 100 + c.offset) << c.type;
        EXPECT_EQ(hole.w, c.side) << c.type;
        const auto area = *panel->guideContent()->touchArea();
        EXPECT_EQ(area.w, c.side) << c.type;
        EXPECT_EQ(area.x, 100) << "the tap square starts at the point itself";
    }
    EXPECT_TRUE(panel->guideContent()->boxShown());
    // The hand: drawn at the circle's point, above the dim.
    const auto bmp = draw();
    EXPECT_TRUE(near(at(bmp, 100 + 80 + 4, 80 + 77 + 4), {255, 0, 0}, 8));
    panel->hide();
    EXPECT_FALSE(panel->guideContent()->touchArea());
    EXPECT_TRUE(near(at(draw(), 50, 50), {255, 255, 255}, 3)) << "hidden, nothing is dimmed";
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, AHandPointingFromTheRightIsMirrored) {
    auto panel = staged<PanelGuide>();
    struct Case {
        int32_t handType;
        int rightOfPoint, leftOfPoint, top;  // red 4 px to the right of the hand's point, 4 px to its left
    };
    // The hand's point lies 80 right of the circle target and 77 (types 1, 4) or 80 below it.
    for (const auto& c : {Case{1, 1, 0, 77}, Case{4, 1, 0, 77}, Case{3, 0, 1, 80}}) {
        auto bubble = std::make_shared<GuideUiData>();
        bubble->isCircle = true;
        bubble->handType = c.handType;
        panel->setGuideInfo(bubble, 100, 80);
        const auto bmp = draw();
        EXPECT_EQ(near(at(bmp, 100 + 80 + 4, 80 + c.top + 4), {255, 0, 0}, 8), bool(c.rightOfPoint)) << c.handType;
        EXPECT_EQ(near(at(bmp, 100 + 80 - 4, 80 + c.top + 4), {255, 0, 0}, 8), bool(c.leftOfPoint)) << c.handType;
    }
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, TheCircleAndTheHandPlayTheirMoviesWhenTheContentHasThem) {
    putMovie(GuideContent::CIRCLE_MOVIE, "guide_circle", {{0, 0, 0, 1}, {10, 0, 0, 0}, {20, 0, 0, 1}});
    putMovie(GuideContent::HAND_MOVIE, "guide_hand", {{0, 20, 0, 1}, {10, 0, 0, 1}, {20, 20, 0, 1}});
    auto panel = staged<PanelGuide>();
    auto bubble = std::make_shared<GuideUiData>();
    bubble->isCircle = true;
    panel->setGuideInfo(bubble, 100, 80);
    panel->showBlackBg(true, 100, 80, 2);
    // Sampled over a whole turn: the circle (sized 160 from its 8 px picture) fades out and back, the hand
    // slides 20 px to the right of its point and back.
    std::vector<int> circleBlue;
    std::vector<bool> handAtPoint, handAway;
    for (int i = 0; i < 21; ++i) {
        const auto bmp = draw();
        circleBlue.push_back(at(bmp, 100 + 150, 80 + 20).b);
        handAtPoint.push_back(near(at(bmp, 100 + 80 + 2, 80 + 77 + 4), {255, 0, 0}, 8));
        handAway.push_back(near(at(bmp, 100 + 80 + 20 + 14, 80 + 77 + 4), {255, 0, 0}, 8));
        step();
    }
    EXPECT_LT(*std::min_element(circleBlue.begin(), circleBlue.end()), 40) << "the circle shows";
    EXPECT_GT(*std::max_element(circleBlue.begin(), circleBlue.end()), 200) << "and fades out";
    EXPECT_NE(std::find(handAtPoint.begin(), handAtPoint.end(), true), handAtPoint.end());
    EXPECT_NE(std::find(handAway.begin(), handAway.end(), true), handAway.end());
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, TheFrameMarkPulsesOnItsMovieWhereItStandsStill) {
    putMovie(GuideContent::FRAME_MOVIE, GuideContent::FRAME_SYMBOL, {{0, 0, 0, 1}, {10, 0, 0, 0}, {20, 0, 0, 1}});
    auto panel = staged<PanelGuide>();
    panel->setGuideInfo(std::make_shared<GuideUiData>(), 198, 98, 104, 64);
    panel->showBlackBg(false, 202, 102, 2, 92, 52);
    panel->setShowHand(false);
    // The frame's left edge, 13 px left of the target, over the dimmed screen: its blue is the dim showing through.
    std::vector<int> blue;
    for (int i = 0; i < 31; ++i) {
        blue.push_back(at(draw(), 187, 128).b);
        step();
    }
    EXPECT_LT(blue.front(), 20) << "shown at first, where the still frame stands";
    const auto faded = std::max_element(blue.begin(), blue.end());
    EXPECT_GT(*faded, 120) << "it fades out";
    EXPECT_LT(*std::min_element(faded, blue.end()), 40) << "and back";
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, TheSpeechBoxFadesInWithEachBubbleWhateverIsRedrawnAfterIt) {
    // The fade as a four-frame stand-in: transparent to opaque.
    UIXmlInfoManager::instance().mapCommonInfo[std::string(GuideContent::INFO_FADE_MOTION) + ".xml"] =
        std::make_shared<XMLInfo>(parseXml(motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
                                                     {{"index=\"0\" x=\"0\" tweenSnap=\"1\"", "alphaMultiplier=\"0\""},
                                                      {"index=\"3\"", ""}})));
    auto panel = staged<PanelGuide>();
    auto& content = *panel->guideContent();
    auto bubble = std::make_shared<GuideUiData>();
    bubble->isCircle = true;
    bubble->guideName = "Lina";
    bubble->guideRes = "h001s";
    bubble->y = 160;
    // The box stands 160 below the target, clear of its circle: its frame from (120, 170), 573 wide; a point of
    // it clear of the texts.
    const int boxX = 400, boxY = 200;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // As the step primitives call it: the bubble, then the click size, the hand and the mask.
        panel->setGuideInfo(bubble, 100, 10);
        const auto box = content.box();
        ASSERT_TRUE(box);
        panel->setClickAreaType(2);
        panel->setShowHand(false);
        panel->showBlackBg(true, 100, 10, 2);
        EXPECT_EQ(content.box(), box) << "the rest is redrawn, the box is not";
        EXPECT_TRUE(content.boxFading());
        EXPECT_TRUE(near(at(draw(), boxX, boxY), {153, 153, 153}, 6)) << "transparent at first: the dim shows";
        step(5);
        EXPECT_FALSE(content.boxFading()) << "the motion is released at its end";
        EXPECT_TRUE(near(at(draw(), boxX, boxY), {32, 32, 32}, 4)) << "opaque, over the dim";
        EXPECT_EQ(content.box(), box);
    }
    // The portrait carries the speaker's small hero card, a bubble without a portrait id none.
    ASSERT_TRUE(content.portrait());
    const auto hero = std::dynamic_pointer_cast<HeroUiData>(content.portrait()->uiData());
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->smallResID, "h001s");
    EXPECT_DOUBLE_EQ(content.portrait()->scale(), 0.78);
    EXPECT_DOUBLE_EQ(content.portrait()->x(), 23 + 8) << "on the portrait frame, inside the box";
    bubble->guideRes.clear();
    panel->setGuideInfo(bubble, 100, 10);
    EXPECT_FALSE(content.portrait());
    panel->hide();
    EXPECT_FALSE(content.box());
    // Disposed mid-fade (a logout), the fade is given up with it.
    panel->setGuideInfo(bubble, 100, 10);
    ASSERT_TRUE(content.boxFading());
    panel->removeFromParent();
    panel->dispose();
    EXPECT_FALSE(content.boxFading());
    EXPECT_FALSE(content.box());
    step(5);
}

TEST_F(PanelGuideTest, TheFunctionNoticeSplitsItsTextAndContinuesOnATap) {
    EXPECT_EQ(GuideFunctionContent::lines("任务奖励开启了！\\n完成任务"), std::vector<std::string>({"任务奖励开启了！", "完成任务"}));
    EXPECT_EQ(GuideFunctionContent::lines("one line"), std::vector<std::string>({"one line"}));
    auto panel = staged<PanelGuideFunction>();
    int ended = 0;
    panel->registerHideFinishedCallback(Fn<void()>([&] { ++ended; }));
    panel->setOpenInfo("a\\nb", 102, false, amf::Null{});
    ASSERT_TRUE(panel->functionContent()->waiting());
    EXPECT_LT(at(draw(), 20, 20).r, 100) << "the backdrop darkens the screen";
    panel->functionContent()->onContinue();
    EXPECT_FALSE(panel->functionContent()->waiting());
    panel->functionContent()->onContinue();
    step(12);
    EXPECT_EQ(ended, 1) << "one end per show";
    panel->removeFromParent();
}

namespace {
struct ShowLink : GuideFeatureLink {
    std::vector<int32_t> shown;
    void setBtnVisible(int32_t key, bool v) override {
        if (v) shown.push_back(key);
    }
    std::optional<std::pair<double, double>> homePoint(int32_t key) override {
        if (key == 102) return std::make_pair(700.0, 10.0);
        return std::nullopt;
    }
};
}  // namespace

TEST_F(PanelGuideTest, TheOpeningMoviePlaysThePiecesInAndOnlyItsEndLetsATapContinue) {
    auto link = std::make_shared<ShowLink>();
    ScopedInstall<GuideFeatureLink> installed{link};
    // The opening movie's layers from the top: the button, two of light, the text, the prompt, the dark; each
    // stands at y 10 and moves to y -10 on its tenth frame.
    test::putMovie(roots, GuideFunctionContent::OPEN_MOVIE, {"Dummy", "Dummy", "Dummy", "Dummy", "click_continue", "black_grid9"}, 10);
    auto panel = staged<PanelGuideFunction>();
    gpu::TouchProcessor touches(engine->stage());
    auto tap = [&](double x, double y) {
        touches.touch(0, gpu::TouchPhase::BEGAN, x, y);
        touches.touch(0, gpu::TouchPhase::ENDED, x, y);
    };
    int ended = 0;
    panel->registerHideFinishedCallback(Fn<void()>([&] { ++ended; }));
    auto& show = *panel->functionContent();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ended = 0;
        panel->setOpenInfo("a\\nbb", 3, false, amf::Null{});
        ASSERT_TRUE(show.opening());
        const auto& layers = show.opening()->layers();
        ASSERT_EQ(layers.size(), 6u);
        // The button rides on its layer, centred on it; the text's lines on theirs, 26 px apart.
        ASSERT_TRUE(show.shown() && show.shown()->parent());
        EXPECT_EQ(show.shown()->parent(), layers[GuideFunctionContent::LAYER_OBJECT]->aniContent().get());
        const auto text = std::dynamic_pointer_cast<gpu::Sprite>(layers[GuideFunctionContent::LAYER_TEXT]->aniContent());
        ASSERT_TRUE(text);
        ASSERT_EQ(text->numChildren(), 2);
        EXPECT_EQ(text->getChildAt(1)->y() - text->getChildAt(0)->y(), 26);
        EXPECT_EQ(show.shown()->parent()->y(), 10);
        step(4);
        tap(20, 20);
        EXPECT_FALSE(show.waiting()) << "a tap during the opening does nothing";
        EXPECT_FALSE(show.flying());
        step(8);
        ASSERT_TRUE(show.waiting()) << "the movie holds its last frame and waits for the tap";
        ASSERT_TRUE(show.opening());
        EXPECT_EQ(show.shown()->parent()->y(), -10) << "the pieces move with the movie";
        const auto bmp = draw();
        EXPECT_LT(at(bmp, 100, 250).r, 30) << "the dark layer covers the screen";
        // The language's prompt, where its layer ended: 10 px above the screen's centre.
        EXPECT_TRUE(near(at(bmp, 320 + 4, 180 - 10 + 4), {255, 0, 255}, 8));
        tap(20, 20);
        EXPECT_FALSE(show.opening()) << "the tap takes the movie away";
        EXPECT_TRUE(show.flying());
        EXPECT_DOUBLE_EQ(show.shown()->x(), 320 - 64) << "the flight starts where the show places the button";
        step(10);
        EXPECT_EQ(ended, 1);
    }
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, AButtonFliesToItsPlaceAsTheBackdropFadesAndItsEndComesAfterItsBurst) {
    auto link = std::make_shared<ShowLink>();
    ScopedInstall<GuideFeatureLink> installed{link};
    putMovie(GuideFunctionContent::BURST_MOVIE, "click_continue", {{0, 0, 0, 1}, {4, 0, 0, 0}});
    auto panel = staged<PanelGuideFunction>();
    panel->setSize(1280, 720);
    int ended = 0;
    panel->registerHideFinishedCallback(Fn<void()>([&] { ++ended; }));
    struct Case {
        int32_t key;
        gpu::Point from, to;
        double burstX, burstY;  // 0: not checked
    };
    const Case cases[] = {
        {3, {576, 196}, {540, 245}, 640, 345},
        {7, {576, 196}, {540, 245}, 640, 345},
        {108, {640 - 38.4, 360 - 98.4}, {25, 720 - 221}, 0, 0},  // at 60 %
        {102, {576, 196}, {700, 60}, 0, 0},                      // under its top-bar button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ended = 0;
        link->shown.clear();
        panel->setOpenInfo("open", c.key, false, amf::Null{});
        EXPECT_EQ(link->shown, std::vector<int32_t>{c.key}) << "the real button shows from the start";
        auto& show = *panel->functionContent();
        ASSERT_TRUE(show.shown());
        EXPECT_DOUBLE_EQ(show.shown()->x(), c.from.x);
        EXPECT_DOUBLE_EQ(show.shown()->y(), c.from.y);
        EXPECT_DOUBLE_EQ(show.shown()->scaleX(), c.key == 108 ? 0.6 : 1);
        show.onContinue();
        step(2);  // factors 0 and 0.5
        EXPECT_DOUBLE_EQ(show.shown()->x(), c.from.x + (c.to.x - c.from.x) * 0.5);
        EXPECT_NEAR(show.backdropAlpha(), 0.95 - 2 * 0.14, 1e-9);
        step(7);
        EXPECT_DOUBLE_EQ(show.shown()->x(), c.to.x);
        EXPECT_DOUBLE_EQ(show.shown()->y(), c.to.y);
        EXPECT_FALSE(show.flying());
        ASSERT_TRUE(show.movie()) << "the burst plays";
        if (c.burstX) {
            EXPECT_DOUBLE_EQ(show.movie()->x(), c.burstX);
            EXPECT_DOUBLE_EQ(show.movie()->y(), c.burstY);
        }
        EXPECT_EQ(ended, 0) << "not before the burst has played";
        step(8);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(show.movie());
    }
    panel->removeFromParent();
}

// The friends button is announced at 60 %: its button at the button's own offset over the friends picture,
// both in the shrunk holder.
TEST_F(PanelGuideTest, TheFriendsButtonIsAnnouncedShrunkOverItsFriendsPicture) {
    auto link = std::make_shared<ShowLink>();
    ScopedInstall<GuideFeatureLink> installed{link};
    auto panel = staged<PanelGuideFunction>();
    panel->setSize(1280, 720);
    panel->setOpenInfo("open", 108, false, amf::Null{});
    const auto& holder = panel->functionContent()->shown();
    ASSERT_TRUE(holder);
    EXPECT_DOUBLE_EQ(holder->scaleX(), 0.6);
    EXPECT_DOUBLE_EQ(holder->scaleY(), 0.6);
    // The two pictures, told apart by their sizes in the test atlas (friends 20, button 8), bottom to top.
    std::vector<std::array<double, 3>> drawn;
    for (int i = 0; i < holder->numChildren(); ++i) {
        const auto& c = holder->getChildAt(i);
        drawn.push_back({c->width(), c->x(), c->y()});
    }
    EXPECT_EQ(drawn, (std::vector<std::array<double, 3>>{{20, 15, 10}, {8, -5, 3}}));
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, ABuildingShowsAsTheBackdropFadesThenSparklesAndReportsItsPoint) {
    auto link = std::make_shared<ShowLink>();
    ScopedInstall<GuideFeatureLink> installed{link};
    test::putMovie(roots, GuideFunctionContent::SPARKLE_MOVIE, std::vector<std::string>(4, GuideFunctionContent::SPARKLE_SYMBOL), 30);
    auto panel = staged<PanelGuideFunction>();
    int ended = 0;
    panel->registerHideFinishedCallback(Fn<void()>([&] { ++ended; }));
    struct Case {
        double h;
        int32_t x, y;
    };
    for (const auto& c : {Case{720, 817, 505}, Case{800, 817, 545}}) {
        SCOPED_TRACE(c.h);
        ended = 0;
        link->shown.clear();
        panel->setSize(1280, c.h);
        auto param = amf::makeObject();
        panel->setOpenInfo("open", 208, true, amf::Value(param));
        EXPECT_TRUE(link->shown.empty()) << "a building stays hidden while it is announced";
        auto& show = *panel->functionContent();
        show.onContinue();
        step(6);
        EXPECT_NEAR(show.backdropAlpha(), 0.95 - 6 * 0.14, 1e-9);
        EXPECT_TRUE(link->shown.empty());
        step();
        EXPECT_EQ(link->shown, std::vector<int32_t>{208}) << "it shows as the sparkle starts";
        auto sparkle = std::dynamic_pointer_cast<MultiLayerMc>(show.movie());
        ASSERT_TRUE(sparkle);
        for (size_t i = 0; i < GuideFunctionContent::SPARKLE_DOTS; ++i) {
            auto slot = std::dynamic_pointer_cast<gpu::Sprite>(sparkle->layers()[i]->aniContent());
            ASSERT_TRUE(slot && slot->numChildren() == 1) << i;
            EXPECT_EQ(slot->getChildAt(0)->scaleX(), 2) << "each dot at twice its size";
        }
        EXPECT_EQ(param->find("x")->toNumber(), c.x);
        EXPECT_EQ(param->find("y")->toNumber(), c.y);
        step(22);
        EXPECT_EQ(ended, 0);
        step();
        EXPECT_EQ(ended, 1) << "23 frames into the sparkle";
    }
    panel->removeFromParent();
}

TEST_F(PanelGuideTest, TheQuickHintBoxMovesOnWithEachTap) {
    auto panel = staged<PanelQuickGuide>();
    std::vector<int32_t> jumped;
    panel->setCbClickJump(Fn<void(const amf::Value&)>([&](const amf::Value& i) { jumped.push_back(static_cast<int32_t>(i.toNumber())); }));
    std::vector<amf::Value> entries;
    for (bool jump : {true, true, false}) {
        auto q = std::make_shared<GuideQuickData>();
        q->tips = "hint";
        q->isJump = jump;
        entries.emplace_back(q);
    }
    panel->setQuickData("guide_02", amf::Value(amf::makeArray(entries)));
    auto& box = *panel->quickContent();
    EXPECT_TRUE(box.tapShown());
    box.onTap();
    box.onTap();
    EXPECT_EQ(jumped, std::vector<int32_t>({0, 1}));
    EXPECT_EQ(box.index(), 2);
    EXPECT_FALSE(box.tapShown()) << "an entry that cannot be tapped shows no touch area";
    box.onTap();
    EXPECT_EQ(box.index(), 0) << "after the last entry, the first";
    // The same milestone keeps its place; a new one starts at its first entry.
    box.onTap();
    panel->setQuickData("guide_02", amf::Value(amf::makeArray(entries)));
    EXPECT_EQ(box.index(), 1);
    panel->setQuickData("guide_03", amf::Value(amf::makeArray(entries)));
    EXPECT_EQ(box.index(), 0);
    EXPECT_EQ(QuickGuideContent::boxPoint(1280, 800), std::make_pair(940.0, 180.0));
    panel->removeFromParent();
}

// The shine over the icon end loops at its place on the box's top layer and lets the tap through to the icon.
TEST_F(PanelGuideTest, TheQuickHintBoxCarriesItsLoopingShineOverTheIcon) {
    putMovie(QuickGuideContent::MOVIE, "quick_icon_top", {{0, 0, 0, 1}, {5, 0, 0, 0.2}, {9, 0, 0, 1}});
    auto panel = staged<PanelQuickGuide>();
    const auto& mc = panel->quickContent()->movie();
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->x(), 190);
    EXPECT_EQ(mc->y(), -21);
    EXPECT_FALSE(mc->touchable());
    ASSERT_TRUE(mc->stage()) << "on the screen with the box";
    step(25);
    EXPECT_TRUE(mc->isPlaying()) << "it loops";
    panel->removeFromParent();
}

// The window scales the UI: here the overlay and the screen under it stand in a root scaled by 0.75, as a
// 960 x 640 window shows a UI of 1280 x 854. The overlay is given the control's place on the stage; its mark,
// hole and touch area stand on it in the overlay's own units, so a tap on the control's middle lands on the
// touch area, and they follow the control when it moves.
TEST_F(PanelGuideTest, AHighlightStandsOnItsControlInAScaledUiAndFollowsIt) {
    auto root = gpu::Sprite::create();
    root->setScaleX(0.75);
    root->setScaleY(0.75);
    engine->stage().addChild(root);
    auto control = gpu::Quad::create(120, 50, 0x00FF00);
    control->setX(400);
    control->setY(300);
    root->addChild(control);
    auto panel = std::make_shared<PanelGuide>();
    panel->setSize(640 / 0.75, 360 / 0.75);
    root->addChild(panel);
    step(10);
    gpu::TouchProcessor touches(engine->stage());
    int taps = 0;
    panel->registerClickMouseAreaCallback(Fn<void()>([&] { ++taps; }));
    auto anchor = [&] { return std::optional<gpu::Rectangle>(control->getBounds(nullptr)); };
    auto tapMiddle = [&] {
        const auto r = control->getBounds(nullptr);
        touches.touch(0, gpu::TouchPhase::BEGAN, r.x + r.width / 2, r.y + r.height / 2);
        touches.touch(0, gpu::TouchPhase::ENDED, r.x + r.width / 2, r.y + r.height / 2);
    };
    auto holds = [](const GuideContent::Rect& out, double x, double y, double w, double h) {
        return out.x <= x && out.y <= y && out.x + out.w >= x + w && out.y + out.h >= y + h;
    };
    auto bubble = std::make_shared<GuideUiData>();
    struct Case {
        const char* form;
        bool circle;
        double w, h;
    };
    for (const auto& c : {Case{"frame", false, 120, 50}, Case{"circle", true, 120, 50}, Case{"large circle", true, 300, 200}}) {
        SCOPED_TRACE(c.form);
        control->setWidth(c.w);
        control->setHeight(c.h);
        control->setX(400);
        bubble->isCircle = c.circle;
        // The design point lies 60 below the control, where a screen of another size had it.
        panel->setGuideInfo(bubble, 398, 358, 124, 54);
        if (c.circle) panel->showBlackBg(true, 398, 358, 2);
        else panel->showBlackBg(false, 402, 362, 2, 112, 42);
        taps = 0;
        tapMiddle();
        EXPECT_EQ(taps, 0) << "without its control the highlight stands at the design point, under the control";
        panel->setAnchor(anchor);
        step();
        const auto& g = *panel->guideContent();
        ASSERT_TRUE(g.anchored() && g.touchArea() && g.mark() && g.hole());
        EXPECT_NEAR(g.anchored()->x, 400, 0.01);
        EXPECT_NEAR(g.anchored()->w, c.w, 0.01) << "the control's box in the overlay's own units";
        EXPECT_TRUE(holds(*g.touchArea(), 400, 300, c.w, c.h));
        EXPECT_TRUE(holds(*g.mark(), 400, 300, c.w, c.h));
        if (c.circle) EXPECT_TRUE(holds(*g.hole(), 400, 300, c.w, c.h)) << "the circle grows to take in its control";
        else EXPECT_TRUE(holds(*g.hole(), 404, 304, c.w - 10, c.h - 10));
        tapMiddle();
        EXPECT_EQ(taps, 1) << "a tap on the control's middle is the highlight's tap";
        control->setX(100);
        step();
        EXPECT_NEAR(g.touchArea()->x + g.touchArea()->w / 2, 100 + c.w / 2, 1) << "the highlight follows its control";
        tapMiddle();
        EXPECT_EQ(taps, 2);
    }
    // A new bubble forgets the control: its own point stands.
    panel->setGuideInfo(bubble, 10, 10, 50, 50);
    panel->showBlackBg(false, 14, 14, 2, 42, 42);
    step();
    EXPECT_FALSE(panel->guideContent()->anchored());
    EXPECT_EQ(panel->guideContent()->touchArea()->x, 10);
    panel->hide();
    root->removeFromParent();
}

// The speech box keeps the place its record gives relative to the target, unless there it would cover the
// control: then it stands across the screen's middle, where it covers nothing of it.
TEST_F(PanelGuideTest, TheSpeechBoxMovesToTheOtherSideWhereItsPlaceWouldCoverTheControl) {
    auto panel = staged<PanelGuide>();
    auto control = gpu::Quad::create(100, 60);
    engine->stage().addChild(control);
    auto bubble = std::make_shared<GuideUiData>();
    bubble->guideTxt = "tap it";
    bubble->x = -50;
    bubble->y = 80;
    struct Case {
        double x, y;
        bool moved;
    };
    // The box stands 80 below the target: under a control at the top, over one that low on a screen 360 high.
    for (const auto& c : {Case{30, 200, true}, Case{500, 20, false}}) {
        SCOPED_TRACE(c.x);
        control->setX(c.x);
        control->setY(c.y);
        panel->setGuideInfo(bubble, c.x - 2, c.y - 2, 104, 64);
        panel->showBlackBg(false, c.x + 2, c.y + 2, 2, 92, 52);
        panel->setAnchor([&] { return std::optional<gpu::Rectangle>(control->getBounds(nullptr)); });
        step();
        const auto& g = *panel->guideContent();
        ASSERT_TRUE(g.boxShown() && g.boxRect());
        EXPECT_EQ(g.boxMoved(), c.moved);
        const auto b = *g.boxRect();
        const bool covers = b.x < c.x + 100 && c.x < b.x + b.w && b.y < c.y + 60 && c.y < b.y + b.h;
        if (c.moved) EXPECT_FALSE(covers) << "the box at " << b.x << "," << b.y << " covers the control";
        else EXPECT_NEAR(b.y, c.y - 2 + 80, 1) << "the record's place";
    }
    panel->hide();
    panel->removeFromParent();
    control->removeFromParent();
}

}  // namespace vt::test
