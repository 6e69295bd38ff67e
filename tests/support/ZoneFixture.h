#pragma once
// A zone server on a free loopback port with a fresh data folder and a design folder of its own (a user table
// written by the codec), on the manual clock; with the set-up the feature tests share: more design tables, a
// newly created player and the battle's own check of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "features/login/ZoneLoginMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/UserContainer.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "support/ZoneClient.h"

namespace vt::test {

inline std::string makeTempFolder(const char* tag) {
    std::string t = std::string("/tmp/vantor-zone-") + tag + "-XXXXXX";
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    return mkdtemp(buf.data());
}

// The user table of the fixture: energy 60, one point per 300 s, two avatar heroes, rename costs 0 then 100.
inline std::shared_ptr<UserContainer> fixtureUserTable() {
    auto t = std::make_shared<UserContainer>();
    t->energyMax = 60;
    t->timePerEnergy = 300;
    t->defaultIcon = "hero_001";
    t->heroAvatarList = std::vector<std::string>{"hero_001", "hero_002"};
    t->changeNameCostList = std::vector<int32_t>{0, 100};
    return t;
}

inline void writeDesignFolder(const std::string& assets, const std::shared_ptr<UserContainer>& table) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(assets) / "data_bin");
    std::ofstream(fs::path(assets) / "data_bin" / "list.txt") << "# tables\nUserContainer\n";
    auto bytes = amf::encodeAs(table);
    std::ofstream(fs::path(assets) / "data_bin" / "UserContainer", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A hero table of `levels` levels, each filled by `expEach` exp, no level above the player's.
inline std::shared_ptr<HeroContainer> heroLevelTable(int32_t levels, int32_t expEach) {
    auto t = std::make_shared<HeroContainer>();
    for (int32_t l = 1; l <= levels; ++l) t->options->levelExps[l] = expEach;
    return t;
}

class ZoneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ModelTypes::registerAll();
        clock = runtime::Clock::installManual(1'700'000'000'000);
        data = makeTempFolder("data");
        assets = makeTempFolder("assets");
        writeDesignFolder(assets, fixtureUserTable());
        start();
    }
    void TearDown() override {
        clients.clear();
        server.reset();
        runtime::Clock::install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(assets, ec);
    }
    void start() {
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.assetsFolder = assets;
        o.log = [this](const std::string& l) { logLines.push_back(l); };
        // The tests' clock jumps hours and days with their clients still there: no idle limit unless a test sets one.
        o.idleTimeoutMs = std::numeric_limits<int64_t>::max() / 4;
        if (tuneOptions) tuneOptions(o);
        server = std::make_unique<zone::ZoneServer>(o);
    }
    std::function<void(zone::ZoneServerOptions&)> tuneOptions;
    ZoneClient& connect() {
        int before = server->connectionsAccepted();
        clients.push_back(std::make_unique<ZoneClient>(server->port()));
        ZoneClient& c = *clients.back();
        EXPECT_TRUE(pumpZone(*server, {&c}, [&] { return server->connectionsAccepted() > before; }));
        return c;
    }
    // Sends and steps until a message of `want` arrives; returns it as T.
    template <class T>
    std::shared_ptr<T> ask(ZoneClient& c, const NetMessagePtr& msg, int32_t want) {
        c.send(msg);
        std::shared_ptr<T> got;
        bool ok = pumpZone(*server, {&c}, [&] { return (got = c.take<T>(want)) != nullptr; });
        EXPECT_TRUE(ok) << "no " << want << " came";
        return got;
    }
public:
    static std::shared_ptr<CZoneLoginRequest> loginOf(const std::string& id, const std::string& token = "") {
        auto m = std::make_shared<CZoneLoginRequest>();
        m->loginId = id;
        m->deviceId = "dev-" + id;
        m->platformType = "Rw_Local";
        m->serviceId = "zone_101";
        m->routeId = "zone_101";
        m->zoneToken = token;
        m->platformParams["secret"] = amf::Value(std::string("s3cret-param"));
        return m;
    }
protected:
    std::shared_ptr<SZoneLoginResponse> login(ZoneClient& c, const std::string& id, const std::string& token = "") {
        loginIds[&c] = id;
        return ask<SZoneLoginResponse>(c, loginOf(id, token), SZoneLoginResponse::MSG_NUM);
    }
    std::shared_ptr<SUserCreateResponse> create(ZoneClient& c, const std::string& name) {
        auto m = std::make_shared<CUserCreateRequest>();
        m->name = name;
        return ask<SUserCreateResponse>(c, m, SUserCreateResponse::MSG_NUM);
    }
    // Writes a design table into the design folder under `name`.
    void writeTable(const std::string& name, const std::shared_ptr<amf::Typed>& table) {
        auto bytes = amf::encodeAs(table);
        std::ofstream(std::filesystem::path(assets) / "data_bin" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Restarts the server on the user table and these tables (written before), dropping every client.
    void restartWith(const std::vector<std::string>& tables) {
        std::ofstream list(std::filesystem::path(assets) / "data_bin" / "list.txt");
        list << "UserContainer\n";
        for (const auto& t : tables) list << t << "\n";
        list.close();
        clients.clear();
        server.reset();
        start();
    }
    // A client logged in with a newly created player; `player` is that player's stored record.
    ZoneClient& newPlayer(const std::string& id, const std::string& name) {
        ZoneClient& c = connect();
        login(c, id);
        EXPECT_TRUE(create(c, name));
        auto account = server->store().find(id);
        player = account ? account->user : nullptr;
        EXPECT_TRUE(player);
        return c;
    }
    // Makes a stored hero a striker: of the design "fixture_striker" (1000 hit points and attack) with the skill
    // "fixture_strike" (one hit of its attack), both put into the tables the server reads now. Its hits reach
    // 1500 at most (critical and from behind).
    static void makeStriker(DHeroInfo& h) {
        armTables();
        h.dataId = "fixture_striker";
        h.defaultSkill = std::make_shared<DSkillInfo>();
        h.defaultSkill->dataId = "fixture_strike";
    }
    static void armTables() {
        auto skills = SkillContainer::instance();
        if (!skills->mapDesignData) skills->mapDesignData = DesignDataMap{};
        if (!skills->mapDesignData->count("fixture_strike")) {
            auto strike = std::make_shared<SkillData>();
            strike->id = "fixture_strike";
            auto hit = std::make_shared<SkillEffectData>();
            hit->multiFactorB = 1;
            strike->effectList.emplace({hit});
            (*skills->mapDesignData)["fixture_strike"] = strike;
        }
        auto heroes = HeroContainer::instance();
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        if (!heroes->mapDesignData->count("fixture_striker")) {
            auto d = std::make_shared<HeroData>();
            d->id = "fixture_striker";
            d->baseAttributes = {{1, 1000}, {2, 1000}, {3, 1000}};
            (*heroes->mapDesignData)["fixture_striker"] = d;
        }
    }
    // A striker (see makeStriker) on the player unless one is there; its id.
    static std::string armPlayer(DUserInfo& u) {
        const std::string id = u.id + "_striker";
        if (std::none_of(u.allHeroes.begin(), u.allHeroes.end(), [&](const DHeroInfoPtr& h) { return h && h->id == id; })) {
            auto h = std::make_shared<DHeroInfo>();
            h->id = id;
            h->level = 1;
            h->star = 1;
            makeStriker(*h);
            u.allHeroes.push_back(h);
        }
        return id;
    }
    // The battle's own check of the fight `guid` the server handed the client's player: every enemy the fight's
    // stage places spawned (those there from the start need no record), the allies revived `revives` times at
    // frame 20, and when won each enemy struck down at frame 40 by the player's strongest hero of the fight (a
    // striker joins a player whose heroes cannot strike, see armPlayer), in hits each as large as it can deal;
    // then the end at frame 41, its clock taken from the guid, so that no two fights send the same stream.
    std::shared_ptr<SFightServerAuth> checkFight(ZoneClient& c, const std::string& guid, const std::string& stage,
                                                 bool win, int32_t revives = 0) {
        registerFightMessageClasses();
        auto account = server->store().find(loginIds[&c]);
        DUserInfoPtr user = account ? account->user : nullptr;
        const auto enemies = user ? zone::fightEnemies(*server, user->id, guid) : std::map<std::string, zone::FightEnemy>{};
        std::pair<std::string, double> striker{"", 0};
        auto strongest = [&] {
            striker = {"", 0};
            if (user)
                for (const auto& [id, most] : zone::fightAllies(*server, *user, guid))
                    if (most > striker.second) striker = {id, most};
        };
        strongest();
        if (win && user && striker.second <= 0) {
            armPlayer(*user);
            strongest();
        }
        std::vector<ResultInfoPtr> seq;
        for (const auto& [id, enemy] : enemies) {
            if (enemy.designId.empty()) continue;
            auto spawn = std::make_shared<ResultInfoNewMonster>(0, id);
            spawn->monsterDataId = enemy.designId;
            seq.push_back(spawn);
        }
        for (int32_t i = 0; i < revives; ++i) seq.push_back(std::make_shared<ResultInfoReviveAllies>(20));
        if (win) {
            EXPECT_GT(striker.second, 0) << "no hero of the fight can strike";
            for (const auto& [id, enemy] : enemies)
                for (double left = enemy.hp; striker.second > 0 && left > 0; left -= striker.second) {
                    auto hit = std::make_shared<ResultInfoSkillActivated>(40, striker.first);
                    auto part = std::make_shared<EffectInfoSkill>();
                    part->recordDamage(id, std::min(left, striker.second));
                    hit->addActivatedEffect(part);
                    seq.push_back(hit);
                }
        }
        for (int32_t type : {ResultInfoArenaTimestamp::TYPE_ARENA_STOP, ResultInfoArenaTimestamp::TYPE_ARENA_END}) {
            auto t = std::make_shared<ResultInfoArenaTimestamp>(41);
            t->type = type;
            t->pairId = 1;
            t->clientTime = static_cast<int32_t>(std::hash<std::string>{}(guid) & 0x3fffffff);
            seq.push_back(t);
        }
        auto r = std::make_shared<CFightResult>();
        r->guid = guid;
        r->instId = stage;
        r->bWin = win;
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = FightSequence::zip(seq);
        return ask<SFightServerAuth>(c, r, SFightServerAuth::MSG_NUM);
    }
    // Each client's login id, which checkFight() finds its player by.
    std::map<ZoneClient*, std::string> loginIds;
    // A hero record on the player.
    DHeroInfoPtr storeHero(const std::string& id, int32_t level, int32_t exp) {
        auto h = std::make_shared<DHeroInfo>();
        h->id = id;
        h->dataId = "h_" + id;
        h->level = level;
        h->exp = exp;
        player->allHeroes.push_back(h);
        return h;
    }
    // Stores a formation of these heroes (slot order) on the player, as the formation screen's update leaves it.
    void storeFormation(const std::string& formationId, const std::vector<std::string>& heroIds) {
        if (!player->tacticalList) player->tacticalList.emplace();
        auto t = std::make_shared<DUserTacticalInfo>();
        t->id = formationId;
        t->heroIdSlots.emplace(heroIds.begin(), heroIds.end());
        std::erase_if(*player->tacticalList, [&](const auto& o) { return o && o->id == formationId; });
        player->tacticalList->push_back(t);
    }
    bool logHas(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    DUserInfoPtr player;
    std::shared_ptr<runtime::ManualClock> clock;
    std::string data, assets;
    std::vector<std::string> logLines;
    std::unique_ptr<zone::ZoneServer> server;
    std::vector<std::unique_ptr<ZoneClient>> clients;
};

}  // namespace vt::test
