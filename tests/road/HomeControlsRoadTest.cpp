// Every control of the sample's home tapped in turn by a new player, headless on the manual clock against the
// local zone server in this process: each open control's screen comes up and is drawn, a locked one answers
// with its bubble, and none answers "coming soon". After each screen the program goes back home as the screens'
// back buttons do.
#include <gtest/gtest.h>

#include <set>

#include "ZoneServer.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/HomeTopBtn.h"
#include "features/home/ui/PanelHome.h"
#include "frame/ConfirmModule.h"
#include "model/user/UserManager.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LogCapture.h"
#include "support/RoadFixture.h"

namespace vt {
namespace {

// Where a control stands on the home screen.
enum class Place { TopBar, Town, SubMenu, UserInfo };

struct Control {
    int32_t key = 0;  // 0 for the player's information
    std::string feature;
    Place place = Place::Town;
};

class HomeControlsRoadTest : public test::RoadFixture {
protected:
    HomeContent& content() { return *home()->homeContent(); }
    // The control's display object in the scene or bar that holds it, null when home draws none.
    gpu::DisplayObjectPtr controlOf(const Control& c) {
        switch (c.place) {
            case Place::TopBar: return content().topBar()->button(c.key);
            case Place::Town: return content().homeScene()->holderOf(c.key);
            case Place::SubMenu: return content().towScene() ? content().towScene()->holderOf(c.key) : nullptr;
            case Place::UserInfo: return content().systemButton();
        }
        return nullptr;
    }
    // Home is the current screen, taking touches, with the scene the control stands on.
    void reachScene(Program& p, Place place) {
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && home() && home()->homeContent()->homeScene(); }));
        const bool subMenu = place == Place::SubMenu;
        if (content().guideIsTowPanel() != subMenu) {
            if (subMenu) content().guideClickHeroCard();
            else content().guideClickBack();
        }
        ASSERT_TRUE(until(p, [&] {
            return content().guideIsTowPanel() == subMenu && content().touchable() && !content().clickPending() &&
                   (!subMenu || (content().towScene() && content().towScene()->touchable()));
        })) << "home's scene never settles: sub-menu " << content().guideIsTowPanel() << ", touchable " << content().touchable()
            << ", click pending " << content().clickPending() << ", sub-menu touchable "
            << (content().towScene() && content().towScene()->touchable());
        frames(p, 30);
    }
    // The "coming soon" dialog is up on the top layer.
    static bool comingSoonShown() {
        auto ui = UIMain::instance();
        auto dialog = std::dynamic_pointer_cast<PanelCommonConfirm>(ui->cachedPanel("PanelCommonConfirm"));
        return dialog && dialog->parent() == ui->topLayer().get() &&
               dialog->text() == StringTableManager::instance().getValue(HomeModule::COMING_SOON_TEXT);
    }
    static bool loadingShown() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
};

// The controls of the routes the home binds, each at the place home draws it.
std::vector<Control> homeControls() {
    std::vector<Control> out;
    std::set<int32_t> keys;
    for (int32_t k = 1; k <= 300; ++k)
        if (HomeKeys::eventOf(k)) keys.insert(k);
    for (const auto& route : HomeModule::routes()) {
        Control ctl;
        ctl.feature = route.feature;
        if (route.event == PanelHome::EVENT_PANEL_HOME_USERINFO_BTN_CLICK) {
            ctl.place = Place::UserInfo;
            out.push_back(ctl);
            continue;
        }
        for (int32_t k : keys)
            if (HomeKeys::eventOf(k) == route.event) ctl.key = k;
        if (ctl.key == 0) continue;
        if (ctl.key >= HomeKeys::MALL && ctl.key < HomeKeys::BATTLE) ctl.place = Place::TopBar;
        else if (ctl.key < HomeKeys::MALL) ctl.place = Place::SubMenu;
        else ctl.place = Place::Town;
        out.push_back(ctl);
    }
    return out;
}

TEST_F(HomeControlsRoadTest, EveryHomeControlOpensItsScreenOrShowsItsLockAndNoneSaysComingSoon) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // Far enough into the game that no screen turns the player away for the level alone, on both sides.
    account->user->level = UserManager::instance().user->level = 30;

    const auto controls = homeControls();
    ASSERT_EQ(controls.size(), HomeModule::routes().size()) << "a route whose event no home key raises";
    test::LogCapture logs;
    for (const auto& c : controls) {
        SCOPED_TRACE(c.feature + " (key " + std::to_string(c.key) + ")");
        ASSERT_NO_FATAL_FAILURE(reachScene(program, c.place));
        const auto open = HomeKeys::entry(content().visibility(), c.key);
        auto control = controlOf(c);
        // The fighting rank and the team fight have their events and handlers but no control on the home screen:
        // the bar's show order leaves the one out, no scene holds a building for the other.
        if (c.key == HomeKeys::FIGHTING_RANK || c.key == HomeKeys::TEAM_FIGHT) {
            EXPECT_FALSE(control && control->stage()) << "a control the home screen does not have";
            continue;
        }
        if (c.place == Place::TopBar) {
            // The bar draws only open keys: a closed one has nothing to tap.
            if (!control || !control->stage()) {
                EXPECT_EQ(open, std::optional<bool>(false)) << "an open key without its button";
                continue;
            }
        }
        ASSERT_TRUE(control && control->stage()) << "home draws no control";
        const std::string name = "road-home-" + std::to_string(c.key);
        const auto before = shot(program, name + "-0-home");
        logs.clear();
        tap(program, *control);
        const bool isLocked = open == std::optional<bool>(false);
        HomeSceneMc* scene = c.place == Place::SubMenu ? static_cast<HomeSceneMc*>(content().towScene().get())
                                                       : static_cast<HomeSceneMc*>(content().homeScene().get());
        const bool came = until(program, [&] {
            if (comingSoonShown()) return true;
            if (isLocked) return scene->bubbleShown(c.key);
            return !onPanel(PanelHome::ID) && !loadingShown();
        });
        EXPECT_FALSE(comingSoonShown()) << "the control answers \"coming soon\"";
        EXPECT_FALSE(logs.has("feature not built") || logs.has("screen not built"));
        ASSERT_TRUE(came) << (isLocked ? "no lock bubble" : "no screen came") << " (current "
                          << UIMain::instance()->newPanelID().value_or("none") << ", loading " << loadingShown() << ")"
                          << [&] {
                                 std::string t;
                                 for (const auto& l : logs.lines) t += "\n  " + l.substr(0, 160);
                                 return t;
                             }();
        frames(program, 40);
        const auto after = shot(program, name + "-1-opened");
        if (isLocked) {
            EXPECT_GT(shareDrawnBy(program, *scene->bubbleHolder(), scene->bubbleHolder()->getBounds(nullptr), after), 0.1)
                << "the lock's bubble is not drawn";
            continue;
        }
        const auto id = UIMain::instance()->newPanelID().value_or("");
        auto screen = UIMain::instance()->cachedPanel(id);
        ASSERT_TRUE(screen) << id;
        EXPECT_TRUE(screen->stage()) << id << " is not on the stage";
        expectDrawn(after, id);
        EXPECT_GT(difference(before, after), 0.1) << id << " draws little over home";
        // As the screens' back buttons go home.
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->returnPanel(PanelHome::ID);
        frames(program, 10);
    }
}

}  // namespace
}  // namespace vt
