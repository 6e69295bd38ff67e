/*
 * Runs the level-up panel and the black-bar panel on small atlases and a movie that the tests
 * write themselves, stepping frames by hand. A test writes its assets first, then makes a panel
 * and waits for its atlas, and only then looks at layers, positions and digits. Levels may also be
 * handed over before the atlas, and one case checks that order. The last case goes through the UI
 * root instead, to follow a panel from being shown to being dropped when its movie ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MovieFolders.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "platform/gpu/Event.h"
#include "screens/base/SharedScreens.h"
#include "screens/black/PanelBlack.h"
#include "screens/userlvup/PanelUserLvup.h"
#include "screens/userlvup/UserLvupMultiLayerMc.h"
#include "widgets/counters/UIAutoNumber.h"

using namespace vt;

namespace {

class ShowsTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the panels and static settings
        // of this class are gone before its own teardown runs.
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        std::vector<test::Region> digits;
        for (int d = 0; d < 10; ++d) digits.push_back({"yellow_texture_" + std::to_string(d), 8, 8});
        digits.push_back({"a", 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", digits);
    }
    void TearDown() override {
        // Covers the panels from make() only; a panel that UIMain builds for itself is not in this
        // list.
        for (auto& p : made) p->dispose();
        made.clear();
        UIXmlInfoManager::resetForTests();
        UIMain::resetForTests();
        // The base path is static, so without this the zh-CN folder would carry over into later
        // tests of the same process.
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // The level-up movie: built order a, b, c, d, then the digit layers (config lists the top layer first).
    void putMovie(const std::vector<std::string>& topFirst, int frames = 5) {
        std::vector<test::MovieLayer> layers;
        for (const auto& n : topFirst) layers.push_back({n, frames, "", "a"});
        test::writeMovie(roots, "ui_assets/multilayer/panel_userlv", layers);
        // The parsed movie goes straight into the manager's map under the key "panel_userlv", so
        // it has to be written before a panel starts to play it.
        UIXmlInfoManager::instance().mapCommonInfoMulti["panel_userlv"] =
            MultiLayerMc::loadXmlInfoFromPath("ui_assets/multilayer/panel_userlv");
    }
    template <class P>
    std::shared_ptr<P> make() {
        auto p = std::make_shared<P>();
        made.push_back(p);
        return p;
    }
    void load(GpuDisplayBase& p) {
        p.loadTextuer();
        // The atlas arrives over several frames, so this polls for at most ten. A fatal assertion
        // returns from load() alone: the calling test runs on with a panel that has no atlas.
        for (int i = 0; i < 10 && !p.content->mapPanelToAtlas(); ++i) step();
        ASSERT_TRUE(p.content->mapPanelToAtlas());
    }
    static std::string digitsOf(const gpu::SpritePtr& holder) {
        if (!holder || holder->numChildren() == 0) return "";
        auto n = std::dynamic_pointer_cast<UIAutoNumber>(holder->getChildAt(0));
        return n ? std::to_string(n->row()->numChildren()) + "@" + std::to_string(n->scaleX()) : "?";
    }
    std::vector<GpuDisplayBasePtr> made;
};

}  // namespace

TEST_F(ShowsTest, LevelUpDrawsTheOldAndTheNewLevelInTheNamedLayers) {
    putMovie({"2", "1", "d", "c", "b", "a"});
    auto p = make<PanelUserLvup>();
    p->setSize(1280, 720);
    load(*p);
    p->setLvInfo(9, 10);
    auto mc = p->lvupContent()->movie();
    ASSERT_TRUE(mc);
    // The x follows the panel width: 1280 - 960 = 320.
    EXPECT_DOUBLE_EQ(mc->x(), 1280 - 960);
    EXPECT_EQ(digitsOf(mc->oldHolder()), "1@0.700000");  // "9"
    EXPECT_EQ(digitsOf(mc->newHolder()), "2@0.700000");  // "10"
    EXPECT_EQ(mc->layers().size(), 6u);
}

TEST_F(ShowsTest, LevelsGivenWhileTheAtlasLoadsPlayOnceItArrives) {
    putMovie({"2", "1", "d", "c", "b", "a"});
    auto p = make<PanelUserLvup>();
    p->setLvInfo(3, 6);  // a gain of three levels: only the first and the last are shown
    EXPECT_FALSE(p->lvupContent()->movie());
    load(*p);
    auto mc = p->lvupContent()->movie();
    ASSERT_TRUE(mc);
    // Levels 3 and 6 have one digit each, so these two checks prove that both holders are filled,
    // not which level stands in which.
    EXPECT_EQ(digitsOf(mc->oldHolder()), "1@0.700000");
    EXPECT_EQ(digitsOf(mc->newHolder()), "1@0.700000");
}

TEST_F(ShowsTest, MovieWithoutTheNamedLayersPlaysWithoutDigits) {
    // "x" and "y" take the places of "2" and "1". Without those names there are no holders, yet
    // all six layers must still be built.
    putMovie({"x", "y", "d", "c", "b", "a"});
    auto p = make<PanelUserLvup>();
    load(*p);
    p->setLvInfo(1, 2);
    auto mc = p->lvupContent()->movie();
    ASSERT_TRUE(mc);
    EXPECT_FALSE(mc->oldHolder());
    EXPECT_FALSE(mc->newHolder());
    EXPECT_EQ(mc->layers().size(), 6u);
}

TEST_F(ShowsTest, BlackBarsSpanTheWidthAtTheTopAndAboveTheBottomEdge) {
    putAtlas("ui_assets/panel/black", "black.png", [] {
        std::vector<test::Region> r;
        for (int i = 1; i <= 9; ++i) {
            r.push_back({"top_grid9" + std::to_string(i), 4, 4, 0xFF000000});
            r.push_back({"bottom_grid9" + std::to_string(i), 4, 4, 0xFF000000});
        }
        return r;
    }());
    auto p = make<PanelBlack>();
    p->setSize(1000, 800);
    load(*p);
    ASSERT_TRUE(p->blackContent()->built());
    const auto& layer = p->blackContent()->panelBottomLayer();
    ASSERT_EQ(layer->numChildren(), 2u);
    // The index is the order of building: the top bar is child 0 and the bottom bar child 1.
    auto top = layer->getChildAt(0), bottom = layer->getChildAt(1);
    EXPECT_DOUBLE_EQ(top->y(), 0);
    EXPECT_DOUBLE_EQ(top->width(), 1000);
    // The bottom bar starts 214 above the lower edge, here at y = 586.
    EXPECT_DOUBLE_EQ(bottom->y(), 800 - 214);
    EXPECT_DOUBLE_EQ(bottom->width(), 1000);
}

TEST_F(ShowsTest, LevelUpClosesTheAnimationLayerWhenItsMovieEnds) {
    putMovie({"2", "1", "d", "c", "b", "a"}, 3);
    SharedScreens::install();
    UIMain::resetForTests();
    auto& ui = UIMain::instance();
    ui->showAniLayer(PanelUserLvup::ID);
    // UIMain built this panel, so it is fetched from the cache by its ID and cast to reach the
    // movie.
    auto p = std::dynamic_pointer_cast<PanelUserLvup>(ui->cachedPanel(PanelUserLvup::ID));
    ASSERT_TRUE(p);
    load(*p);
    p->setLvInfo(4, 5);
    // A weak pointer keeps the test from prolonging the movie's life. The panel is still held by p
    // after the cache lets go of it, which is why the last check accepts a disposed movie as well
    // as a destroyed one.
    std::weak_ptr<UserLvupMultiLayerMc> movie = p->lvupContent()->movie();
    ASSERT_FALSE(movie.expired());
    movie.lock()->dispatchEventWith(gpu::Event::ADDED_TO_STAGE);  // as on the stage: the movie steps each frame
    // Stops at the first frame on which the cache has dropped the panel. Twenty frames are ample
    // for a movie of three and keep a failure from looping forever.
    for (int i = 0; i < 20 && ui->cachedPanel(PanelUserLvup::ID); ++i) step();
    EXPECT_FALSE(ui->cachedPanel(PanelUserLvup::ID));  // the next level-up builds a new panel
    EXPECT_TRUE(movie.expired() || movie.lock()->isDisposed());
}
