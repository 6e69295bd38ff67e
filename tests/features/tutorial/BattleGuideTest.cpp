// The tutorial's battle highlights on the real battle panel, headless and with real touches: the highlight
// stands over the named hero's card (or its skill button), and the drag demonstration lifts that card into the
// overlay, where a tap leaves it waiting and only a drag upward ends it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "battle/view/panel/HudFixture.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/UIDummy.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "support/HeadlessGl.h"
#include "support/MovieFiles.h"
#include "support/Pixels.h"

namespace vt::test {

namespace {

class BattleGuideTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        std::vector<AtlasRegion> r = {{"Dummy", 4, 4, 0x00000000}, {"black_grid9", 8, 8, 0x000000FF},
                                      {"guide_hand", 16, 16, 0xFF0000FF}, {"guide_hero_bg", 8, 8, 0x0000FFFF}};
        for (int i = 1; i <= 9; ++i) {
            r.push_back({"btn_highlight_grid9_0" + std::to_string(i), 4, 4, i == 5 ? 0x00000000u : 0xFFFF00FFu});
            r.push_back({"guide_grid9_0" + std::to_string(i), 4, 4, 0x202020FF});
        }
        writeAtlasFolder(roots->install, GuideContent::TEXTURE_PATH, "PanelGuide.png", r);
        engine = headlessEngine(1280, 720);
        auto& root = *UIMain::instance();
        root.setSize(1280, 720);
        root.registerPanelClass(UiConstant::PANEL_BATTLE, [this] { return panel; });
        guide = std::make_shared<PanelGuide>();
        root.registerPanelClass(UiConstant::PANEL_GUIDE, [this] { return guide; });
        engine->stage().addChild(UIMain::instance());
        // Three teams, each with a partner to drag in; ids are numbers, as the battle's units are.
        panel->initHeros(teams({{"11", "21"}, {"12", "22"}, {"13", "23"}}));
        panel->skillNum(5);
        root.panelLayer()->addChild(panel);
        for (int i = 0; i < 30 && !built(); ++i) frame();
        ASSERT_TRUE(built());
    }
    void TearDown() override {
        UIXmlInfoManager::resetForTests();
        UIMain::instance()->hideGuide();
        UIMain::instance()->removeFromParent();
        guide.reset();
        HudTest::TearDown();
        engine.reset();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step();
            engine->nextFrame(0);
        }
    }
    void show(const std::string& heroId, bool skill, bool drag) {
        UIMain::instance()->showBattleGuide(std::make_shared<GuideUiData>(), heroId,
                                            [this](const amf::Value& v) { answers.push_back(v.isInt() ? v.asInt() : -1); },
                                            skill, drag);
        frame(3);  // the overlay's atlas
    }
    static gpu::Point middle(const gpu::Rectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static bool inside(const gpu::Point& p, const gpu::Rectangle& r) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    }
    void touch(gpu::TouchPhase phase, const gpu::Point& p) {
        engine->touchProcessor().touch(0, phase, p.x, p.y);
        frame();
    }
    gpu::Point cardMiddle(size_t i) const { return middle(card(i).mainArea()->getBounds(nullptr)); }
    GuideContent& overlay() const { return *guide->guideContent(); }

    std::unique_ptr<gpu::Engine> engine;
    std::shared_ptr<PanelGuide> guide;
    std::vector<int32_t> answers;
};

}  // namespace

TEST_F(BattleGuideTest, TheHighlightStandsOverTheNamedHerosCardAndItsTapAnswersWithTheHero) {
    struct Case {
        const char* hero;
        size_t card;
        bool skill;
    };
    const Case cases[] = {{"11", 0, false}, {"12", 1, false}, {"13", 2, false}, {"12", 1, true}, {"13", 2, true}};
    for (const auto& c : cases) {
        answers.clear();
        show(c.hero, c.skill, false);
        ASSERT_TRUE(overlay().touchArea()) << c.hero;
        const auto& target = c.skill ? card(c.card).skillArea() : card(c.card).mainArea();
        const gpu::Rectangle tap{overlay().touchArea()->x, overlay().touchArea()->y, overlay().touchArea()->w,
                                 overlay().touchArea()->h};
        EXPECT_TRUE(inside(middle(tap), target->getBounds(nullptr))) << c.hero << (c.skill ? " skill" : "");
        touch(gpu::TouchPhase::BEGAN, middle(tap));
        touch(gpu::TouchPhase::ENDED, middle(tap));
        EXPECT_EQ(answers, std::vector<int32_t>{std::stoi(c.hero)}) << c.hero;
        UIMain::instance()->hideGuide();
    }
}

TEST_F(BattleGuideTest, OnlyTheNamedCardShowsThroughTheMask) {
    show("12", false, false);
    const auto shot = engine->renderer().readBackBuffer();
    // Each card's portrait (green) stands 125 px left of and 67 px above its card's origin.
    const auto portrait = [&](size_t i) { return at(shot, int(433 + 330 * i - 125 + 12), 670 - 67 + 20); };
    EXPECT_TRUE(near(portrait(1), {0, 255, 0})) << "in the hole";
    EXPECT_TRUE(near(portrait(0), {0, 153, 0}, 6)) << "under the mask";
    EXPECT_TRUE(near(portrait(2), {0, 153, 0}, 6));
}

TEST_F(BattleGuideTest, TheDragDemonstrationIsEndedByADragUpwardAndNotByATap) {
    const auto before = card(1).mainArea()->getBounds(nullptr);
    show("12", false, true);
    // The card is lifted into the overlay, where it stood.
    EXPECT_TRUE(card(1).isGuide);
    const auto lifted = card(1).mainArea()->getBounds(nullptr);
    EXPECT_NEAR(lifted.x, before.x, 2);
    EXPECT_NEAR(lifted.y, before.y, 2);
    ASSERT_TRUE(overlay().handMoving());
    EXPECT_FALSE(overlay().touchArea()) << "the card takes the touches";

    // A touch on the mask, and a tap on the card, leave the demonstration waiting.
    touch(gpu::TouchPhase::BEGAN, {100, 100});
    touch(gpu::TouchPhase::ENDED, {100, 100});
    EXPECT_TRUE(overlay().handMoving());
    const auto p = cardMiddle(1);
    touch(gpu::TouchPhase::BEGAN, p);
    EXPECT_FALSE(overlay().handMoving()) << "a press takes the hand away";
    touch(gpu::TouchPhase::ENDED, p);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(UIMain::instance()->guideShow());
    EXPECT_EQ(card(1).y(), 0);

    // A short drag let go above the card drops it back, and the demonstration still waits.
    touch(gpu::TouchPhase::BEGAN, p);
    touch(gpu::TouchPhase::MOVED, {p.x, p.y - 80});
    EXPECT_EQ(card(1).y(), -80);
    touch(gpu::TouchPhase::ENDED, {p.x, p.y - 80});
    EXPECT_EQ(card(1).y(), 0) << "dropped back";
    EXPECT_TRUE(answers.empty());

    // A drag: the card follows the finger, and past 120 px the change is asked and the guide ends.
    touch(gpu::TouchPhase::BEGAN, p);
    touch(gpu::TouchPhase::MOVED, {p.x, p.y - 60});
    EXPECT_EQ(card(1).y(), -60);
    EXPECT_TRUE(answers.empty());
    touch(gpu::TouchPhase::MOVED, {p.x, p.y - 130});
    EXPECT_EQ(answers, std::vector<int32_t>{12});
    EXPECT_FALSE(UIMain::instance()->guideShow());
    touch(gpu::TouchPhase::ENDED, {p.x, p.y - 130});
    EXPECT_EQ(answers.size(), 1u);
    // The card is back in its row, out of guide mode.
    EXPECT_FALSE(card(1).isGuide);
    EXPECT_EQ(card(1).x(), 330);
    EXPECT_EQ(card(1).y(), 0);
    EXPECT_EQ(card(1).mainArea()->getBounds(nullptr).x, before.x);
    EXPECT_EQ(UIMain::instance()->guideLayer()->numChildren(), 0);
}

TEST_F(BattleGuideTest, TheDemonstrationsHandRisesFromTheCardAndStartsAgain) {
    // Stepped by the overlay, or on the content's movie, which here rises half as far in as many frames.
    for (const bool movie : {false, true}) {
        SCOPED_TRACE(movie ? "on its movie" : "stepped");
        const double rise = movie ? GuideContent::HAND_RISE / 2 : GuideContent::HAND_RISE;
        if (movie)
            UIXmlInfoManager::instance().mapCommonInfoMulti[GuideContent::HAND_MOVE_MOVIE] =
                MultiLayerMc::loadXmlInfoFromPath(writeOneLayerMovie(roots->install, GuideContent::HAND_MOVE_MOVIE, "guide_hand",
                                                                     {{0, 0, 0, 1}, {double(GuideContent::HAND_RISE_FRAMES), 0, -rise, 1}}));
        show("11", false, true);
        ASSERT_TRUE(overlay().handMoving());
        // The hand's top edge, frame by frame, in a column over the card's middle.
        const int x = int(cardMiddle(0).x) + 8;
        std::vector<int> ys;
        for (int i = 0; i < GuideContent::HAND_RISE_FRAMES + 5; ++i) {
            frame();
            const auto shot = engine->renderer().readBackBuffer();
            for (int y = 400; y < 720; ++y)
                if (near(at(shot, x, y), {255, 0, 0}, 40)) {
                    ys.push_back(y);
                    break;
                }
        }
        ASSERT_EQ(ys.size(), size_t(GuideContent::HAND_RISE_FRAMES + 5)) << "the hand is drawn in every frame";
        const int lowest = *std::max_element(ys.begin(), ys.end()), highest = *std::min_element(ys.begin(), ys.end());
        EXPECT_NEAR(lowest - highest, rise, 5) << "it rises its whole way";
        EXPECT_GT(lowest, int(cardMiddle(0).y) - 20) << "from the card";
        const auto top = std::min_element(ys.begin(), ys.end());
        ASSERT_NE(top + 1, ys.end());
        EXPECT_EQ(*(top + 1), lowest) << "and starts again from there";
        UIMain::instance()->hideGuide();
    }
}

TEST_F(BattleGuideTest, WithoutTheHerosCardTheDemonstrationsHoleTakesATap) {
    show("99", false, true);
    ASSERT_TRUE(overlay().touchArea());
    const auto hole = *overlay().hole();
    touch(gpu::TouchPhase::BEGAN, {hole.x + hole.w / 2, hole.y + hole.h / 2});
    touch(gpu::TouchPhase::ENDED, {hole.x + hole.w / 2, hole.y + hole.h / 2});
    EXPECT_EQ(answers, std::vector<int32_t>{99});
}

}  // namespace vt::test
