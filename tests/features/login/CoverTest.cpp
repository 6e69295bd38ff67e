#include <gtest/gtest.h>

#include <set>

#include "display/anim/UIGpuAnimationNew.h"
#include "features/login/PanelCover.h"
#include "support/SampleScreens.h"
#include "widgets/counters/UIAutoNumber.h"

using namespace vt;
using namespace vt::test;
using State = CoverContent::State;

namespace {

class CoverTest : public SampleScreens {
protected:
    std::shared_ptr<PanelCover> open(bool withLogo) {
        auto p = PanelCover::create();
        if (withLogo) p->showLogo();
        p->curServer("一区");
        p->curAccount("guest-account");
        return stagePanel(p, [&] { return p->coverContent()->built(); });
    }
    static bool hintBlinking(const CoverContent& c) {
        return c.tapHint() && c.tapHint()->visible() && c.tapHintLoop() && c.tapHintLoop()->uiAni()->isPlaying();
    }
};

TEST_F(CoverTest, TheAccountBlockFadesInAndThenTheHintBlinks) {
    auto p = open(false);
    auto c = p->coverContent();
    p->showPanel(true);
    EXPECT_EQ(c->state(), State::Account);
    ASSERT_TRUE(c->blockFadeIn()) << "\"alpha_fade_in\" plays on the shown block";
    EXPECT_FALSE(c->tapHint()->visible()) << "the hint waits for the end of the fade-in";
    step(20);
    EXPECT_FALSE(c->blockFadeIn());
    EXPECT_TRUE(hintBlinking(*c)) << "\"fade_in_loop\" runs on the hint";
    // It loops: long after, it still runs, and the hint's opacity keeps changing.
    std::set<int> alphas;
    for (int i = 0; i < 50; ++i) {
        step();
        alphas.insert(int(c->tapHint()->alpha() * 10));
    }
    EXPECT_TRUE(hintBlinking(*c));
    EXPECT_GT(alphas.size(), 3u);

    // Shown again: the fade-in replays, the hint stays visible.
    p->showPanel(true);
    EXPECT_TRUE(c->blockFadeIn());
    step(20);
    EXPECT_TRUE(hintBlinking(*c));
    EXPECT_EQ(c->accountStrip()->alpha(), 1);
}

TEST_F(CoverTest, TheButtonsBlockFadesInWithoutTheHint) {
    auto p = open(false);
    auto c = p->coverContent();
    p->quickLoginVisible(false);
    p->showPanel(false);
    ASSERT_TRUE(c->blockFadeIn());
    step(20);
    EXPECT_EQ(c->state(), State::Buttons);
    EXPECT_FALSE(c->tapHintLoop());
    EXPECT_EQ(c->buttonsBlock()->alpha(), 1);
    EXPECT_EQ(c->buttonsBlock()->y(), 720 - 245) << "the block rests where the layout put it";
    // Switching in the middle of a fade ends it and starts the other block from its rest.
    p->showPanel(true);
    step(3);
    p->showPanel(false);
    step(20);
    EXPECT_EQ(c->buttonsBlock()->alpha(), 1);
    EXPECT_EQ(c->buttonsBlock()->y(), 720 - 245);
}

TEST_F(CoverTest, ShowPanelDuringTheLogoMovieCutsItShortWithoutItsEnd) {
    auto p = open(true);
    auto c = p->coverContent();
    EXPECT_EQ(c->state(), State::LogoMovie);
    step(2);
    p->showPanel(true);
    EXPECT_EQ(c->state(), State::Account);
    step(120);
    EXPECT_EQ(c->state(), State::Account) << "the movie's end is never reported";
    EXPECT_TRUE(hintBlinking(*c));
}

// The version counter places each glyph at the row's width so far minus 14 (a point overlaps by one more, a
// bracket by four less), on the sample art's 32-wide glyph cells; it ends at the first character without a picture.
TEST_F(CoverTest, TheVersionGlyphsOverlapLikeTheDigitCounter) {
    auto p = open(false);
    auto c = p->coverContent();
    struct Case {
        std::string version;
        std::vector<double> xs;
    };
    for (const Case& k : {Case{"1.2(3)", {0, 17, 35, 57, 75, 97}}, Case{"1.2a3", {0, 17, 35}}, Case{"", {0, 17, 35, 52, 70, 88, 106}}}) {
        p->version(k.version);
        const auto& row = c->versionLabel()->row();
        std::vector<double> xs;
        for (int32_t i = 0; i < row->numChildren(); ++i) xs.push_back(row->getChildAt(i)->x());
        EXPECT_EQ(xs, k.xs) << "version \"" << k.version << "\"";
        EXPECT_EQ(c->versionGlyphs(), int32_t(k.xs.size()));
    }
    EXPECT_EQ(c->versionLabel()->x(), 70);
    EXPECT_EQ(c->versionLabel()->y(), 18);
}

}  // namespace
