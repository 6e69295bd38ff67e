// Logging out and in again, many times over, in the program as it runs against the local zone server in this
// process (test::RoadFixture), every step a touch on the stage. Each logout must leave nothing of the session
// before it: no module instance, no panel, and no receiver in the link's or the UI root's tables that points into
// either.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "ZoneServer.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/ui/UIMain.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneData.h"
#include "features/startup/LogoModule.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/PanelCreateUser.h"
#include "model/user/UserManager.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/RoadFixture.h"
#include "support/RoadState.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {
namespace {

class LogoutCycleTest : public test::RoadFixture {
protected:
    static bool atHome() { return UserManager::instance().user != nullptr && onPanel(PanelHome::ID); }
    // The cover's guest button, then the cover itself: the zone login (a new guest first makes a player).
    void logIn(Program& p) {
        auto cover = LoginModule::instance()->cover();
        ASSERT_TRUE(cover);
        ASSERT_TRUE(until(p, [&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }));
        frames(p, 30);
        auto block = cover->coverContent()->buttonsBlock();
        ASSERT_TRUE(block && block->numChildren() >= 2);
        tap(p, *block->getChildAt(block->numChildren() - 1));
        ASSERT_TRUE(until(p, [&] { return cover->coverContent()->state() == CoverContent::State::Account; }));
        frames(p, 30);
        tapAt(p, W / 2.0, H / 2.0);
        ASSERT_TRUE(until(p, [] { return atHome() || onPanel(PanelCreateUser::ID); }));
        if (onPanel(PanelCreateUser::ID)) {
            auto create = std::dynamic_pointer_cast<PanelCreateUser>(UIMain::instance()->cachedPanel(PanelCreateUser::ID));
            ASSERT_TRUE(create);
            ASSERT_TRUE(until(p, [&] { return create->createContent()->formReady(); }));
            frames(p, 5);
            auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create->createContent()->openingMovie()->confirmButton);
            ASSERT_TRUE(confirm);
            tap(p, *confirm->skinLayer());
        }
        ASSERT_TRUE(until(p, atHome)) << "no home after the login";
        frames(p, 30);
    }
    // The current instance of every module of the program's table.
    static std::map<std::string, std::shared_ptr<Module>> modules() {
        std::map<std::string, std::shared_ptr<Module>> all;
        for (const auto& e : GameMain::moduleOrder()) all[e.name] = e.instance();
        return all;
    }
    // Every receiver in the link's table and in the tables of the cached panels (the cover outlives the logout)
    // is a module of the current session, or the request sender's own receiver.
    static void expectReceiversOfThisSession(const std::string& when) {
        std::set<const ICallback*> current{&NetMessageHelper::sharedReceiver()};
        for (const auto& [name, m] : modules()) current.insert(m.get());
        for (const auto& [num, cb] : TCPLink::shared().dispatcher().callbacks())
            EXPECT_TRUE(current.count(cb)) << when << ": message " << num << " goes to a module of an earlier session";
        auto ui = UIMain::instance();
        for (const auto& [id, panel] : ui->panelCache())
            for (const auto& name : panel->eventList())
                if (auto* cb = panel->getCallback(name)) {
                    EXPECT_TRUE(current.count(cb)) << when << ": " << id << "'s " << name << " goes to an earlier module";
                }
    }
};

TEST_F(LogoutCycleTest, TenLogoutsLeaveNothingOfTheirSessionBehind) {
    freshClient();
    Program program(options());
    ASSERT_TRUE(until(program, [] { return LogoModule::instance()->stage() == LogoModule::Stage::Login; }, 2500));
    ASSERT_NO_FATAL_FAILURE(pointTheZoneHere());
    frames(program, 60);
    logIn(program);
    if (HasFatalFailure()) return;
    const size_t liveAtHome = BaseModule::liveCount();
    expectReceiversOfThisSession("the first session");

    for (int cycle = 1; cycle <= 10; ++cycle) {
        const std::string when = "logout " + std::to_string(cycle);
        std::map<std::string, std::weak_ptr<Module>> oldModules;
        for (const auto& [name, m] : modules()) oldModules[name] = m;
        std::map<std::string, std::weak_ptr<GpuDisplayBase>> oldPanels;
        for (const auto& [id, panel] : UIMain::instance()->panelCache()) oldPanels[id] = panel;
        ASSERT_TRUE(oldPanels.count(PanelHome::ID));

        LoginModule::instance()->logout(false);
        frames(program, 10);
        ASSERT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>(PanelCover::ID)) << when;
        auto now = modules();
        for (const auto& [name, weak] : oldModules) {
            // The modules kept at logout are the same instance; every other one is new and the old one gone.
            auto old = weak.lock();
            EXPECT_TRUE(!old || old == now[name]) << when << ": the old " << name << " is still alive";
        }
        for (const auto& [id, weak] : oldPanels)
            if (id != PanelCover::ID && id != "PanelInit") {
                EXPECT_TRUE(weak.expired()) << when << ": the old " << id << " is still alive";
            }
        expectReceiversOfThisSession(when);

        logIn(program);
        if (HasFatalFailure()) return;
        expectReceiversOfThisSession("the session after " + when);
        EXPECT_EQ(BaseModule::liveCount(), liveAtHome) << when;
    }
}

}  // namespace
}  // namespace vt
