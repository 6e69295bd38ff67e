// Every screen the town reaches laid out as a player would accept it, in the window `make run` opens and in the
// design's own shape: a new player far enough into the game opens each control of home in turn, headless on
// the manual clock against the local zone server in this process, then each tab of the screen, and the stage's
// display tree is read for what support/ScreenLayout.h calls broken (controls over each other or cut by the
// window's edge, badly wrapped texts, Latin words where the game shows Chinese). Each stop is saved as
// road-screenshots/layout-SIZE-SCREEN.png; a failure names the screen and the boxes.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "frame/ConfirmModule.h"
#include "launcher/core/ShellConstant.h"
#include "model/user/UserMail.h"
#include "model/user/UserManager.h"
#include "model/wire/DRewardInfo.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/RoadFixture.h"
#include "support/ScreenLayout.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UITabButton.h"

namespace vt {
namespace {

// Crossings the screens are built to have, and ones still open, each matched by its screen and the kinds and
// sizes of both controls (a size in the window's own pixels, for both windows) and said why. Everything else
// fails.
struct Known {
    const char* screen;
    const char* fault;  // a pattern over the fault's text
    const char* why;
};
const Known kKnown[] = {
    {"PanelActivityBattleList", "a (tap target|frame) at [0-9,]+ (172x309|230x413) and a (tap target|frame) at [0-9,]+ (172x309|230x413) lie over",
     "the trial tiles are 230 wide and stand 221 apart"},
    {"PanelSignBonus", "a (tap target|frame) at [0-9,]+ (102x110|136x147) and a (tap target|frame) at [0-9,]+ (87x99|116x132) lie over",
     "the claimable day's pulsing frame stands 7 pixels outside its cell"},
    {"energy-purchase", "a frame at [0-9,]+ (364x214|486x286) and a tap target panelTopLayer at [0-9,]+ (172x65|230x87) lie over",
     "the plain dialog's answer buttons stand on its frame's lower rim"},
};

bool known(const std::string& screen, const std::string& fault) {
    for (const auto& k : kKnown)
        if (screen == k.screen && std::regex_search(fault, std::regex(k.fault))) return true;
    return false;
}

// A tab the screen shows: where a finger taps it and whether it is the current one.
struct Tab {
    gpu::Rectangle box;
    bool current = false;
};

void findTabs(const gpu::DisplayObject& o, std::vector<Tab>& out) {
    if (!o.visible() || o.alpha() <= 0.01) return;
    if (auto* t = dynamic_cast<const UITabButton*>(&o)) {
        if (t->enabled() && t->touchable()) out.push_back({o.getBounds(nullptr), t->curTab()});
        return;
    }
    if (auto* t = dynamic_cast<const UILeftTab*>(&o)) {
        if (t->enabled()) out.push_back({test::road::boxOf(*t), t->select()});
        return;
    }
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) findTabs(*c->getChildAt(i), out);
}

// A window size and the system language of the machine `make run` runs on.
struct Setting {
    int width, height;
    std::string system;
};

class LayoutRoadTest : public test::RoadFixture, public ::testing::WithParamInterface<Setting> {
protected:
    void TearDown() override {
        ShellConstant::CLIENT_CURRENT_LANGUAGE = ShellConstant::CLIENT_LANGUAGE_CHS;
        RoadFixture::TearDown();
    }
    int winW = W, winH = H;
    ProgramOptions sized() const {
        auto o = options();
        o.width = winW;
        o.height = winH;
        return o;
    }
    std::string sizeName() const { return std::to_string(winW) + "x" + std::to_string(winH); }
    static bool loadingShown() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    HomeContent& content() { return *home()->homeContent(); }
    // The common confirm dialog is up on the top layer.
    static bool confirmShown() {
        auto ui = UIMain::instance();
        auto dialog = ui->cachedPanel(ConfirmModule::PANEL_ID);
        return dialog && dialog->stage() && dialog->parent() == ui->topLayer().get();
    }
    static std::string current() { return UIMain::instance()->newPanelID().value_or("none"); }

    // The screen as it stands: its shot saved, each fault reported under its name.
    void check(Program& p, const std::string& screen) {
        const std::string where = screen + " at " + sizeName();
        shot(p, "layout-" + sizeName() + "-" + screen);
        test::layout::expectLaidOut(p.engine().renderer(), p.engine().stage(), winW, winH, screen, where, true, known);
    }
    // Each tab of the screen tapped at its middle, the page it shows checked. A tab that does not take the tap
    // shows the page already read.
    void checkTabs(Program& p, const std::string& screen) {
        std::vector<Tab> tabs;
        findTabs(p.engine().stage(), tabs);
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i].current) continue;
            const auto& b = tabs[i].box;
            tapAt(p, b.x + b.width / 2, b.y + b.height / 2);
            ASSERT_TRUE(until(p, [] { return !loadingShown(); }));
            frames(p, 40);
            std::vector<Tab> now;
            findTabs(p.engine().stage(), now);
            const bool switched = i < now.size() && now[i].current;
            if (switched || confirmShown()) check(p, screen + "-tab" + std::to_string(i));
            ConfirmModule::instance()->hidePanel();
            frames(p, 10);
            if (!onPanel(screen)) return;  // the tab led elsewhere
        }
    }
    void backHome(Program& p) {
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->returnPanel(PanelHome::ID);
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && content().homeScene() && content().touchable(); }));
        frames(p, 30);
    }
    // A home control's screen, opened as its control does, up and still; its pages checked.
    void openAndCheck(Program& p, const std::function<void()>& open, const std::string& what) {
        open();
        ASSERT_TRUE(until(p, [&] { return !onPanel(PanelHome::ID) && !loadingShown(); })) << what << " opens nothing";
        frames(p, 60);
        const auto id = current();
        check(p, id);
        ASSERT_NO_FATAL_FAILURE(checkTabs(p, id));
    }
    // The energy bar's purchase dialog over a screen with the top bar.
    void energyDialog(Program& p) {
        auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP));
        ASSERT_TRUE(top && top->stage()) << "no top bar on " << current();
        top->topContent()->clickEnergy();
        ASSERT_TRUE(until(p, [] { return confirmShown() && !loadingShown(); }))
            << "no energy purchase dialog";
        frames(p, 30);
        check(p, "energy-purchase");
        ConfirmModule::instance()->hidePanel();
        frames(p, 10);
    }
};

TEST_P(LayoutRoadTest, EveryScreenTheTownReachesIsLaidOutWithoutOverlapsCutTextsOrLatinWords) {
    winW = GetParam().width, winH = GetParam().height;
    freshClient();
    // The language the launcher hands the game on that machine.
    ShellConstant::CLIENT_CURRENT_LANGUAGE = ShellConstant::chooseLanguage(GetParam().system);
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // Far enough into the game that no screen turns the player away for the level alone.
    account->user->level = UserManager::instance().user->level = 30;
    // Cash for the purchase dialogs to ask rather than refuse.
    account->user->cash = 500;
    UserManager::instance().user->setCash(500, std::string("TEST"));
    // A mail with a long text and money attached, for the task screen's mail tab.
    auto mail = std::make_shared<UserMail>();
    mail->id = "layout-mail";
    mail->title = "系统补偿";
    mail->textContent = "亲爱的玩家，服务器维护已经结束，感谢您的耐心等待，这是给您的补偿，请查收。";
    mail->timeStamp = double(clock->deviceMs());
    mail->endTime = double(clock->deviceMs()) + 29.5 * 86400000;
    auto money = std::make_shared<DRewardInfo>();
    money->type = 100;
    money->amount = 500;
    mail->attachments.push_back(money);
    UserManager::instance().user->mailList[mail->id] = mail;
    check(program, "home");

    // Every key home binds to a screen; the fighting rank and the team fight have no control on home.
    std::vector<int32_t> keys;
    for (const auto& route : HomeModule::routes())
        for (int32_t k = 1; k <= 300; ++k)
            if (HomeKeys::eventOf(k) == route.event && k != HomeKeys::FIGHTING_RANK && k != HomeKeys::TEAM_FIGHT) keys.push_back(k);
    for (int32_t key : keys) {
        SCOPED_TRACE("home key " + std::to_string(key));
        // The activity dungeons' building stays locked; its screens are read from the event the tutorial raises.
        if (key != HomeKeys::ACTIVITY_BATTLE && HomeKeys::entry(content().visibility(), key) == std::optional<bool>(false)) {
            ADD_FAILURE() << "key " << key << " is closed at level 30: its screen goes unread";
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(openAndCheck(program, [&] { content().guideClickBtn(key); }, "key " + std::to_string(key)));
        if (key == HomeKeys::BATTLE) {
            ASSERT_NO_FATAL_FAILURE(energyDialog(program));
        }
        ASSERT_NO_FATAL_FAILURE(backHome(program));
    }
    {
        SCOPED_TRACE("the player's information");
        auto button = content().systemButton();
        ASSERT_TRUE(button && button->stage());
        ASSERT_NO_FATAL_FAILURE(openAndCheck(program, [&] { tap(program, *button); }, "the player's information"));
        ASSERT_NO_FATAL_FAILURE(backHome(program));
    }
}

// The window `make run` opens on a machine in English, and the design's own shape in Chinese.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutRoadTest,
                         ::testing::Values(Setting{960, 640, "en-US"}, Setting{1280, 720, "zh-CN"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vt
