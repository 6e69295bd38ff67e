// Two players on the local zone server in this process: this process's client (the friends module on the game's
// link, its screen a recording stand-in) has its applications tab open when a second, bare client sends it a
// friend application. The server pushes the new list and the open tab shows the applicant with the tips lit,
// without the screen being opened again.
#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "features/friend/FriendMessages.h"
#include "features/friend/FriendsModule.h"
#include "features/friend/IPanelFriend.h"
#include "model/tables/FriendsContainer.h"
#include "model/user/User.h"
#include "screens/base/SharedScreens.h"
#include "support/LinkedZoneFixture.h"
#include "support/ZoneClient.h"

using namespace vt;
using namespace vt::test;

namespace {

struct FriendTabs : GpuDisplayBase, IPanelFriend {
    std::vector<FriendUiDataPtr> applys;
    int applyDraws = 0;
    std::optional<bool> tip;
    void initFriendData(const std::vector<FriendUiDataPtr>&) override {}
    void friendMaxNum(int32_t) override {}
    void initFriendApplyData(const std::vector<FriendUiDataPtr>& r) override { applys = r, ++applyDraws; }
    void applyListMaxNum(int32_t) override {}
    void showSearchFriends() override {}
    void initSearchFriendData(const std::vector<AddFriendUiDataPtr>*) override {}
    void refreshFriendData(const FriendUiDataPtr&) override {}
    void refreshAddData(const AddFriendUiDataPtr&) override {}
    void setApplyTipsVisible(bool v) override { tip = v; }
};

std::shared_ptr<FriendsContainer> friendTable() {
    auto t = std::make_shared<FriendsContainer>();
    auto d = std::make_shared<FriendsInteractData>();
    d->id = "1";
    d->friendsMax = 10;
    d->applyMax = 10;
    d->maxEnergyTimes = 3;
    d->bonusPoint = 5;
    t->mapDesignData = DesignDataMap{{"1", d}};
    return t;
}

class FriendPushRoadTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        FriendsContainer::registerTypes();
        startZone("friendpush", "FriendsContainer", friendTable());
        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factory keeps a handle to the screen it builds, so screen stays null until the UI
        // first creates the panel.
        ui->registerPanelClass(IPanelFriend::ID, [this] { return screen = std::make_shared<FriendTabs>(); });
        makeLink();
        ConfirmModule::instance()->initialize();
        FriendsModule::instance()->initialize();
        // A fatal failure in the helper returns only from the helper; this macro ends SetUp too,
        // before the lookups below rely on a login that didn't happen.
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("alpha", "阿尔法"));
        alpha = server->store().find("alpha")->user;
        user = std::make_shared<User>();
        user->initByMsg(*alpha);
        UserManager::instance().user = user;

        beta = std::make_unique<ZoneClient>(server->port());
        beta->send(ZoneFixture::loginOf("beta"));
        // beta waits for this message before it asks for a user, and its id can be read only once
        // the server's store holds that user; hence the two waits.
        ASSERT_TRUE(pump([&] { return beta->take<amf::Typed>(1002002) != nullptr; }));
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = "贝塔";
        beta->send(create);
        ASSERT_TRUE(pump([&] { return server->store().find("beta")->user != nullptr; }));
        betaId = server->store().find("beta")->user->id;
    }
    void TearDown() override {
        // beta goes first, before the base fixture is torn down, and the shared table is reset so
        // the next test doesn't inherit these limits.
        beta.reset();
        DesignInstance<FriendsContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    void beside() override {
        // beta is null until late in SetUp and again after TearDown resets it.
        if (beta) beta->poll(0);
    }

    DUserInfoPtr alpha;
    std::shared_ptr<User> user;
    std::unique_ptr<ZoneClient> beta;
    std::string betaId;
    std::shared_ptr<FriendTabs> screen;
};

TEST_F(FriendPushRoadTest, AnApplicationShowsOnTheOpenApplicationsTabAtOnce) {
    auto module = FriendsModule::instance();
    module->showPanel();
    // A set tip shows that the module has reached the screen, so the tab click below can draw from
    // data it already holds.
    ASSERT_TRUE(pump([&] { return screen && screen->tip.has_value(); })) << serverLines();
    module->callback(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_TAB_APPLY_CLICK));
    ASSERT_TRUE(screen);
    // The draw happens inside the click itself, with no pump between.
    ASSERT_EQ(screen->applyDraws, 1);
    EXPECT_TRUE(screen->applys.empty());
    EXPECT_EQ(screen->tip, false);

    auto add = std::make_shared<CFriendAddRequest>();
    add->gamerTag = alpha->id;
    beta->send(add);
    // Only a new draw of the applications can fill this list, and no click or showPanel follows
    // the request, so the draw must come from the server's push.
    ASSERT_TRUE(pump([&] { return !screen->applys.empty(); })) << serverLines();
    ASSERT_EQ(screen->applys.size(), 1u);
    EXPECT_EQ(screen->applys[0]->id, betaId);
    EXPECT_EQ(screen->applys[0]->name, "贝塔");
    EXPECT_EQ(screen->tip, true);
    EXPECT_TRUE(module->friendsApplyisVisible());
}

}  // namespace
