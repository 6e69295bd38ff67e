#include <gtest/gtest.h>

#include "display/DisplayFixture.h"
#include "features/login/PanelCover.h"
#include "features/startup/PanelInit.h"

using namespace vt;

namespace {

class InitScreenTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<test::Region> r{{"progress_grid9", 4, 4}, {"progress_bg_grid9_01", 2, 10},
                                    {"progress_bg_grid9_02", 2, 10}, {"progress_bg_grid9_03", 2, 10},
                                    {"number_pct", 20, 20}, {"copyright_txt", 8, 8}, {"game_tips", 8, 8}};
        // Adds number_0 to number_9, one picture per digit of the percentage.
        for (char d = '0'; d <= '9'; ++d) r.push_back({std::string("number_") + d, 20, 20});
        putAtlas("ui_assets/panel/init", "PanelInit.png", r);
    }
    std::shared_ptr<PanelInit> built() {
        auto panel = PanelInit::create();
        panel->setSize(1280, 720);
        panel->initContent()->loadTextuer();
        // Building takes some frames after loadTextuer, so this steps until it is done but gives
        // up after 10, which turns a stuck load into a failed check instead of an endless loop.
        for (int i = 0; i < 10 && !panel->initContent()->built(); ++i) step();
        EXPECT_TRUE(panel->initContent()->built());
        return panel;
    }
};

}  // namespace

TEST_F(InitScreenTest, TheBarAndDigitsShowTheFractionCutToAWholePercent) {
    struct Case {
        double f;
        double bar;
        std::string digits;
        int glyphs;
    };
    auto panel = built();
    // The full bar is 320 wide and follows the exact fraction, while the digits drop the rest:
    // 0.245 gives 320 * 0.245 = 78.4 and "24%", and 0.999 gives 319.68 but still "99%". The third
    // fraction is a floating-point sum that must reach "100%" and not lose a percent to rounding.
    // The glyph count includes the percent sign.
    for (const Case& c : {Case{0.245, 78.4, "24%", 3}, Case{0, 0, "0%", 2}, Case{0.7 + 5 * 0.06, 320, "100%", 4},
                          Case{0.999, 319.68, "99%", 3}}) {
        panel->progressPct(c.f);
        EXPECT_NEAR(panel->initContent()->barWidth(), c.bar, 1e-9) << c.f;
        EXPECT_EQ(panel->initContent()->digits(), c.digits);
        EXPECT_EQ(panel->initContent()->digitRow()->numChildren(), c.glyphs);
    }
    // Glyphs overlap by 10.
    auto row = panel->initContent()->digitRow();
    // A digit picture is 20 wide, so the second glyph starts at 20 - 10 = 10. The last case left
    // "99%" in the row, so child 1 exists.
    EXPECT_DOUBLE_EQ(row->getChildAt(1)->x(), 10);
    panel->dispose();
}

TEST_F(InitScreenTest, AFractionSetBeforeTheArtIsShownOnceBuilt) {
    auto panel = PanelInit::create();
    panel->progressPct(0.5);
    EXPECT_FALSE(panel->initContent()->built());
    panel->initContent()->loadTextuer();
    for (int i = 0; i < 10 && !panel->initContent()->built(); ++i) step();
    // Half of the full width of 320.
    EXPECT_DOUBLE_EQ(panel->initContent()->barWidth(), 160);
    EXPECT_EQ(panel->initContent()->digits(), "50%");
    panel->dispose();
}

namespace {

class CoverTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<test::Region> r{{"logob", 8, 8}, {"LOGO", 8, 8}, {"btn_bg", 8, 8}, {"visitors_login_txt", 8, 8},
                                    {"version_num_point", 4, 8}, {"version_num_left", 4, 8},
                                    {"txt_bg_grid9_01", 10, 65}, {"txt_bg_grid9_02", 10, 65}, {"txt_bg_grid9_03", 10, 65},
                                    {"txt_btn_bg", 50, 50}, {"logout_icon", 30, 30}, {"select_server_icon", 30, 30},
                                    {"click_screen_txt_zh-CN", 253, 34}};
        // The version label takes its digits from these pictures and its point and opening bracket
        // from the two named above.
        for (char d = '0'; d <= '9'; ++d) r.push_back({std::string("version_num_") + d, 4, 8});
        putAtlas("ui_assets/panel/cover", "PanelCover.png", r);
    }
    std::shared_ptr<PanelCover> built() {
        auto panel = PanelCover::create();
        panel->setSize(1280, 720);
        panel->coverContent()->loadTextuer();
        for (int i = 0; i < 10 && !panel->coverContent()->built(); ++i) step();
        EXPECT_TRUE(panel->coverContent()->built());
        return panel;
    }
};

}  // namespace

TEST_F(CoverTest, StateGivenBeforeTheBuildIsApplied) {
    auto panel = PanelCover::create();
    // These three calls come before loadTextuer, so the content has no buttons or label yet and
    // must remember them for the build.
    panel->quickLoginVisible(false);
    panel->version("1.2(3)");
    panel->showPanel(false);
    panel->coverContent()->loadTextuer();
    for (int i = 0; i < 10 && !panel->coverContent()->built(); ++i) step();
    auto content = panel->coverContent();
    EXPECT_EQ(content->state(), CoverContent::State::Buttons);
    // "1.2(3)": the closing bracket has no picture, so the label ends there.
    EXPECT_EQ(content->versionGlyphs(), 5);
    // Hiding the quick login affects only the second button; the first must stay visible.
    EXPECT_FALSE(content->buttonsBlock()->getChildAt(1)->visible());
    EXPECT_TRUE(content->buttonsBlock()->getChildAt(0)->visible());
    panel->dispose();
}

TEST_F(CoverTest, LogoThenLoginButtons) {
    auto panel = built();
    auto content = panel->coverContent();
    EXPECT_EQ(content->state(), CoverContent::State::StillLogo);
    panel->showLogo();
    // Without a logo movie in the art, the still logo stands at once.
    EXPECT_EQ(content->state(), CoverContent::State::StillLogo);
    // The argument picks the block, true for the account and false for the login buttons, and a
    // later call may switch back from one to the other.
    panel->showPanel(true);
    EXPECT_EQ(content->state(), CoverContent::State::Account);
    panel->showPanel(false);
    EXPECT_EQ(content->state(), CoverContent::State::Buttons);
    panel->dispose();
}

TEST_F(CoverTest, TheAccountBlockShowsTheStripsAndTheTapHint) {
    auto panel = built();
    auto content = panel->coverContent();
    panel->curServer("本地服");
    panel->showPanel(true);
    EXPECT_EQ(content->state(), CoverContent::State::Account);
    // The hint is checked only after 40 steps, not straight after the account block is shown.
    step(40);
    ASSERT_TRUE(content->tapHint());
    EXPECT_TRUE(content->tapHint()->visible());
    // The account strip keeps its right edge 10 from the screen's edge, whatever the name's length.
    panel->curAccount("a");
    // The width depends on the name, so x has to be worked out again at each change: x + width
    // stays at 1270. The longer name below is checked against its own new width.
    double shortWidth = content->accountStrip()->stripWidth();
    EXPECT_DOUBLE_EQ(content->accountStrip()->x() + shortWidth, 1280 - 10);
    panel->curAccount("a much longer account name");
    EXPECT_DOUBLE_EQ(content->accountStrip()->x() + content->accountStrip()->stripWidth(), 1280 - 10);
    // The zone strip is pinned by its left edge instead, at 10 from the left and 720 - 86 = 634
    // from the top.
    EXPECT_DOUBLE_EQ(content->zoneStrip()->x(), 10);
    EXPECT_DOUBLE_EQ(content->zoneStrip()->y(), 720 - 86);
    panel->showPanel(false);
    EXPECT_EQ(content->state(), CoverContent::State::Buttons);
    panel->dispose();
}
