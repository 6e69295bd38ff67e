#include "features/tutorial/ui/PanelGuide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/DisplayFixture.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "features/tutorial/ui/PanelQuickGuide.h"
#include "platform/gpu/Stage.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"

namespace vt::test {

namespace {

// The overlay's atlas: opaque pictures, so the pixels tell which one lies where.
std::vector<Region> guideAtlas() {
    std::vector<Region> r = {{"Dummy", 4, 4, 0x00000000},             {"black_grid9", 8, 8, 0x000000FF},     {"guide_bg_grid9", 8, 8, 0x00000000},
                             {"guide_circle", 8, 8, 0xFFFF00FF},    {"guide_hand", 16, 16, 0xFF0000FF},
                             {"guide_hero_bg", 8, 8, 0x0000FFFF},   {"click_continue", 8, 8, 0x00FF00FF},
                             {"quick_guide_bg", 8, 8, 0x0000FFFF},  {"quick_icon_bottom", 8, 8, 0x00FF00FF},
                             {"quick_icon_top", 4, 4, 0xFF00FFFF}};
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

TEST_F(PanelGuideTest, TheCircleAndTheHandPlayTheirMoviesWhenTheContentHasThem) {
    // Movies of one layer drawing the picture, with the keys given as (frame, x, y, alpha).
    const auto putMovie = [&](const std::string& name, const std::string& symbol,
                              const std::vector<std::array<double, 4>>& keys) {
        const std::string folder = "ui_assets/multilayer/" + name;
        std::string motion = "<Motion duration=\"" + std::to_string(int(keys.back()[0]) + 1) +
                             "\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" "
                             "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\" symbolName=\"" + symbol +
                             "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"0\" height=\"0\"/></dimensions>"
                             "<transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source></source>";
        for (const auto& k : keys)
            motion += "<Keyframe index=\"" + std::to_string(int(k[0])) + "\" x=\"" + std::to_string(k[1]) + "\" y=\"" +
                      std::to_string(k[2]) + "\" tweenSnap=\"true\"><color><Color alphaMultiplier=\"" + std::to_string(k[3]) +
                      "\"/></color></Keyframe>";
        roots.putInstall(folder + "/l0.xml", motion + "</Motion>");
        roots.putInstall(folder + "/config.xml", "<Document><Layer name=\"l0\"/></Document>");
        UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(folder);
    };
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
    UIXmlInfoManager::resetForTests();
    panel->removeFromParent();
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
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(panel->functionContent()->waiting());
    panel->functionContent()->onContinue();
    EXPECT_EQ(ended, 1) << "one end per show";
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

}  // namespace vt::test
