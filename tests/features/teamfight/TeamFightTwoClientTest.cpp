// Two clients in one co-op room against the local zone server in this process: this process's own client (the
// modules on the game's link, a real headless battle) and a bare second client speaking the wire. They are
// matched (a robot takes the third seat), enter the battle, each one's sync batches reach the other with the
// sender's seat stamped by the server, the records touch only the sender's units, and the fight is settled.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/DTeamSyncHpChange.h"
#include "battle/team/TeamSyncClasses.h"
#include "battle/view/panel/BattleScreens.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/teamfight/TeamFightModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/HeroContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserTacticalData.h"
#include "screens/base/SharedScreens.h"
#include "support/LinkedZoneFixture.h"
#include "support/TeamFightFakes.h"
#include "support/TeamFightTables.h"
#include "support/ZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

class TeamFightTwoClientTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        TeamFightContainer::registerClassAliases();
        registerTeamSyncClasses();
        auto heroes = HeroContainer::instance();
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        auto h = std::make_shared<HeroData>();
        h->id = "h001";
        h->baseAttributes = {{1, 800}, {2, 800}};
        (*heroes->mapDesignData)["h001"] = h;

        startZone("team", "TeamFightContainer", teamFightTable(),
                  [](zone::ZoneServerOptions& o) { o.starterHeroes = {"h001", "h001"}; });

        SharedScreens::install();
        BattleScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        ui->registerPanelClass(IPanelTeamFight::ID, [this] { return panel = std::make_shared<FakeTeamFightPanel>(); });
        makeLink();
        ConfirmModule::instance()->initialize();
        FightModule::instance()->initialize();
        TeamFightModule::instance()->initialize();

        // This process's client: logged in on the game's link with a new player.
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("alpha", "阿尔法"));
        alpha = server->store().find("alpha")->user;
        teamUp(*alpha);
        user = std::make_shared<User>();
        user->initByMsg(*alpha);
        UserManager::instance().user = user;
        auto tc = std::make_shared<UserTacticalData>();
        tc->heroSlots = {user->readHero(alpha->allHeroes[0]->id), user->readHero(alpha->allHeroes[1]->id)};
        tc->roziviPetSlots = {std::make_shared<UserRoziviPet>(0)};
        user->setTacticalData(TeamFightModule::TACTICAL_ID, tc);

        // The second client: the bare wire.
        beta = std::make_unique<ZoneClient>(server->port());
        beta->send(ZoneFixture::loginOf("beta"));
        ASSERT_TRUE(pump([&] { return beta->take<amf::Typed>(1002002) != nullptr; }));
        auto create2 = std::make_shared<CUserCreateRequest>();
        create2->name = "贝塔";
        beta->send(create2);
        ASSERT_TRUE(pump([&] { return server->store().find("beta")->user != nullptr; }));
        betaUser = server->store().find("beta")->user;
        teamUp(*betaUser);
    }
    void TearDown() override {
        FightModule::instance()->resetForTests();
        beta.reset();
        DesignInstance<TeamFightContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    // The stored player's first two heroes and pet 0 in its team-fight formation, at level 10.
    static void teamUp(DUserInfo& u) {
        u.level = 10;
        auto t = std::make_shared<DUserTacticalInfo>();
        t->id = TeamFightModule::TACTICAL_ID;
        t->heroIdSlots = std::vector<std::optional<std::string>>{u.allHeroes.at(0)->id, u.allHeroes.at(1)->id};
        t->roziviPetIdxSlots = std::vector<amf::Value>{amf::Value(0)};
        if (!u.tacticalList) u.tacticalList.emplace();
        u.tacticalList->push_back(t);
        u.rozivi = std::make_shared<DRoziviInfo>();
        u.rozivi->pets = {std::make_shared<DRoziviPetInfo>()};
    }
    // The second client moves on with the frames too.
    void beside() override {
        if (beta) beta->poll(0);
    }
    BattleUnit* unit(const std::string& id) const {
        auto fm = FightModule::instance();
        return fm->battleStg ? fm->battleStg->readUnit(id) : nullptr;
    }

    std::unique_ptr<ZoneClient> beta;
    DUserInfoPtr alpha, betaUser;
    std::shared_ptr<User> user;
    std::shared_ptr<FakeTeamFightPanel> panel;
};

TEST_F(TeamFightTwoClientTest, OneRoomOneFightWhoseSyncReachesTheOtherSide) {
    auto module = TeamFightModule::instance();
    module->showPanel();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->stages.empty());
    module->onUIIntoRoom(panel->stages[0]);
    ASSERT_TRUE(pump([&] { return panel->members.size() == 1; })) << serverLines();
    EXPECT_EQ(panel->roomsOpened, 1);

    auto match = std::make_shared<CTeamFightRandomMatch>();
    match->instId = "tf_low";
    beta->send(match);
    ASSERT_TRUE(pump([&] { return panel->members.size() == 2; })) << serverLines();
    // The countdown runs out: a robot takes seat 2 and the room starts.
    auto fm = FightModule::instance();
    ASSERT_TRUE(pump([&] { return panel->members.size() == 3 && module->guid().size() > 0; }, 1000)) << serverLines();
    ASSERT_TRUE(module->isSyncCenter()) << "seat 0 leads the room";
    ASSERT_TRUE(pump([&] { return !fm->currGuid().empty(); }));
    EXPECT_EQ(fm->currGuid(), module->guid());
    EXPECT_EQ(fm->allies().size(), 6u) << "two heroes of each member";
    fm->onUILoadingShowed();
    ASSERT_TRUE(pump([&] { return serverLog.end() != std::find_if(serverLog.begin(), serverLog.end(), [](const std::string& l) {
                                      return l.find("<- 1038005") != std::string::npos;
                                  }); }))
        << serverLines();
    EXPECT_FALSE(module->hasReadyMsg()) << "the fight waits for the other player";
    beta->send(std::make_shared<CTeamFightStageReady>());
    ASSERT_TRUE(pump([&] { return module->hasReadyMsg(); })) << serverLines();

    // This client's owned units reach the second client, stamped with seat 0.
    std::shared_ptr<CSTeamFightResultInfo> fromAlpha;
    ASSERT_TRUE(pump([&] { return (fromAlpha = beta->take<CSTeamFightResultInfo>(CSTeamFightResultInfo::MSG_NUM)) != nullptr; }))
        << serverLines();
    EXPECT_EQ(fromAlpha->seat, 0);
    bool alphaHp = false;
    for (const auto& r : fromAlpha->readSequence())
        if (auto hp = std::dynamic_pointer_cast<DTeamSyncHpChange>(r))
            alphaHp = alphaHp || hp->unitId.value_or("") == alpha->allHeroes[0]->id;
    EXPECT_TRUE(alphaHp) << "the owner's hp snapshot";

    // The second client's records: its own hero's hp is taken, a claim on this client's hero is refused.
    const std::string betaHero = betaUser->allHeroes[0]->id;
    const std::string alphaHero = alpha->allHeroes[0]->id;
    ASSERT_TRUE(unit(betaHero) && unit(alphaHero));
    const double alphaHpBefore = unit(alphaHero)->unitHero->hp;
    auto own = std::make_shared<DTeamSyncHpChange>(1, betaHero);
    own->hpChange = 123;
    own->hpMaxChange = 800;
    auto forged = std::make_shared<DTeamSyncHpChange>(1, alphaHero);
    forged->hpChange = 1;
    forged->hpMaxChange = 800;
    auto batch = std::make_shared<CSTeamFightResultInfo>();
    batch->seat = 0;  // a claim to be this client's seat: the server stamps the truth
    batch->blockIdx = 0;
    batch->writeSequence({own, forged});
    beta->send(batch);
    ASSERT_TRUE(pump([&] { return unit(betaHero) && unit(betaHero)->unitHero->hp == 123; })) << serverLines();
    EXPECT_EQ(unit(alphaHero)->unitHero->hp, alphaHpBefore) << "a member cannot set another's unit";
}

}  // namespace
