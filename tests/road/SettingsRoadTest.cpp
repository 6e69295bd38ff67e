// The settings road in the program against the local zone server in this process, every step a touch: home's
// system button, the player-information screen's settings tab, the music switch (the server keeps the choice),
// the re-login button back to the cover, and the login again, after which the settings show the kept choice.
#include <gtest/gtest.h>

#include "app/ui/UIMain.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/system/ui/PanelSystem.h"
#include "features/system/ui/SystemInfo.h"
#include "features/user/PanelUserInfo.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "vantor/Program.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UISwitch.h"
#include "widgets/buttons/UITabGroup.h"

namespace vt {
namespace {

// The test calls openSettings twice, before and after the re-login. The helper returns a value,
// and GoogleTest's ASSERT macros can stand only in functions returning void, so it pairs EXPECT
// checks with early null returns and leaves it to the caller to assert the result.
class SettingsRoadTest : public test::RoadFixture {
protected:
    // From home, through the hero sub-menu's system button and the player-information screen's second tab, to
    // the settings' information view.
    std::shared_ptr<PanelSystem> openSettings(Program& p) {
        auto h = home();
        EXPECT_TRUE(h && h->homeContent()->systemButton());
        if (!h || !h->homeContent()->systemButton()) return nullptr;
        auto c = h->homeContent();
        // The casts give both branches of the conditional one pointer type. A held figure wins
        // over the picture; with neither the result is null, which the next check catches.
        const gpu::DisplayObject* hero = c->heldFigure() ? static_cast<const gpu::DisplayObject*>(c->heldFigure().get())
                                                         : c->heldPicture().get();
        EXPECT_TRUE(hero) << "the player's figure on home";
        if (!hero) return nullptr;
        tap(p, *hero);
        EXPECT_TRUE(until(p, [&] { return c->systemButton()->visible() && c->touchable(); })) << "no hero sub-menu";
        frames(p, 10);
        tap(p, *c->systemButton());
        auto info = panel<PanelUserInfo>(PanelUserInfo::ID);
        // The panel is looked up again on each pass, since it may not exist yet right after the
        // tap. `info` keeps the last result, which the check after the wait reads.
        EXPECT_TRUE(until(p, [&] {
            info = panel<PanelUserInfo>(PanelUserInfo::ID);
            return onPanel(PanelUserInfo::ID) && info && info->infoContent()->tabs();
        }));
        if (!info || !info->infoContent()->tabs()) return nullptr;
        frames(p, 30);
        // The settings tab, as its touch reports it.
        auto tabs = info->infoContent()->tabs();
        EXPECT_TRUE(tabs->cbClickTab);
        // Tab indexes count from zero, so 1 is the second tab. The callback is called directly,
        // with no touch on the tab itself. EXPECT_TRUE does not leave the function, hence the
        // second test before the call.
        if (tabs->cbClickTab) tabs->cbClickTab(1);
        std::shared_ptr<PanelSystem> settings;
        EXPECT_TRUE(until(p, [&] {
            settings = panel<PanelSystem>(PanelSystem::ID);
            return onPanel(PanelSystem::ID) && settings && settings->systemContent()->tabs();
        })) << "no settings after the tab: on " << (UIMain::instance()->newPanelID() ? *UIMain::instance()->newPanelID() : std::string("none")) << " panel " << (settings != nullptr);
        frames(p, 30);
        // If the wait ran out, this is whatever the last pass found, possibly null.
        return settings;
    }
};

TEST_F(SettingsRoadTest, TheMusicChoiceSurvivesReLoginAndTheSettingsShowIt) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));

    auto settings = openSettings(program);
    ASSERT_TRUE(settings);
    auto info = settings->systemContent()->info();
    auto music = info->switchControl(SystemInfo::MUSIC);
    ASSERT_TRUE(music);
    // The later checks compare with this starting value, so they hold whichever way the switch
    // begins: from true, the switch, the client's user and the server's record must all reach
    // false.
    const bool before = music->onOrOff();
    tap(program, *music);
    frames(program, 10);
    EXPECT_EQ(music->onOrOff(), !before);
    EXPECT_EQ(UserManager::instance().user->option->musicEnabled(), !before);
    // The server's record is waited for, unlike the two client values above, and is fetched from
    // the store again on each pass so that a later save is seen.
    ASSERT_TRUE(until(program, [&] {
        auto stored = server->store().find(account->loginId);
        return stored && stored->user && stored->user->option && stored->user->option->musicEnabled == !before;
    })) << "the server keeps the choice";
    EXPECT_TRUE(info->buttonVisible(SystemInfo::BIND)) << "a guest is offered the binding";

    // The cast gives null for a missing button and for one of another type, so one assert covers
    // both.
    auto resign = std::dynamic_pointer_cast<UISimpleButton>(info->button(SystemInfo::RESIGN));
    ASSERT_TRUE(resign);
    tap(program, *resign->skinLayer());
    ASSERT_TRUE(until(program, [&] { return onPanel(PanelCover::ID); })) << "re-login leads to the cover";
    cover = LoginModule::instance()->cover();
    ASSERT_TRUE(cover);
    ASSERT_TRUE(until(program, [&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }));
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(loginAsGuest(program));
    ASSERT_TRUE(until(program, [&] { return UserManager::instance().user && home() && onPanel(PanelHome::ID); }))
        << "no home after logging in again";
    EXPECT_EQ(UserManager::instance().user->id, playerId) << "the same player";
    ASSERT_TRUE(until(program, [&] { return home()->homeContent()->homeScene() != nullptr; }));
    frames(program, 60);

    // `info` and `music` still point into the panel opened before the re-login, so the last check
    // must go through the newly fetched `settings`.
    settings = openSettings(program);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->systemContent()->info()->switchControl(SystemInfo::MUSIC)->onOrOff(), !before)
        << "the settings open with the kept choice";
}

}  // namespace
}  // namespace vt
