// The guild: the client's work to open the guild home with 50 members and 200 board entries (module records,
// orders and the home view's drawing lists, without an atlas), one chat push applied and drawn, and the zone
// server relaying one chat line to 50 members online.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "ZoneServer.h"
#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "features/guild/SocietyContainer.h"
#include "features/guild/SocietyMessages.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildIndex.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildPatrol.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "features/login/ZoneLoginMessages.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/ZoneClient.h"

using namespace vt;
using namespace vt::test;

namespace {

// Makes the reply for a joined guild. User u0 holds position 0 and is also the user that Client
// signs in, so the home opens for that member.
std::shared_ptr<SInitSocietyListResponse> homeData() {
    auto g = std::make_shared<DSocietyInfo>();
    g->id = "g1";
    g->name = "群英";
    auto r = std::make_shared<SInitSocietyListResponse>();
    r->isJoinedSociety = true;
    r->societyList = {g};
    // The member list is optional in the message and has to be given a value before the loop below
    // can push into it.
    r->members.emplace();
    for (int i = 0; i < 50; ++i) {
        auto m = std::make_shared<DUserSocietyInfo>();
        m->userId = "u" + std::to_string(i);
        m->userName = "会员" + std::to_string(i);
        m->position = i == 0 ? 0 : 3;
        m->userLevel = 10 + i % 40;
        m->isOnLine = i % 3 == 0;
        r->members->push_back(m);
    }
    for (int i = 0; i < 200; ++i) {
        // Odd indexes become chat lines and even ones system messages, 100 of each, in two
        // separate lists.
        if (i % 2) {
            auto c = std::make_shared<DSocietyChatInfo>();
            c->senderId = "u" + std::to_string(i % 50);
            c->senderName = "会员";
            c->content = "今晚一起打塔<red>" + std::to_string(i);
            // Chat times fall as the index rises while system times climb: chat 1 is at minute 199
            // and chat 199 at minute 1, system 0 at minute 0 and system 198 at minute 198.
            // Together they fill minutes 0 to 199 without a tie, so a board in time order has to
            // interleave two lists that run in opposite directions.
            c->sendTime = 1.7e12 + (200 - i) * 60'000.0;
            r->chatList.push_back(c);
        } else {
            auto s = std::make_shared<DUserSocietyMessageInfo>();
            s->constantType = 4;
            s->words = "会员" + std::to_string(i);
            s->sendTime = 1.7e12 + i * 60'000.0;
            r->sysMessagelist.push_back(s);
        }
    }
    return r;
}

// Holds a guild client without a server: replies are handed straight to the module. It works on
// process-wide singletons, so only one may live at a time, and each benchmark declares it first so
// that it is destroyed after the other locals.
struct Client {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(1'700'000'000'000);
    runtime::ManualFrames frames{30};
    std::shared_ptr<SocietyModule> module;
    std::shared_ptr<PanelGuild> panel;
    Client() {
        ModelTypes::registerAll();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        // Modules and screens left by an earlier run are dropped before new ones are made, because
        // the library may call a benchmark function several times while it settles the number of
        // iterations.
        BaseModule::resetForTests();
        UIMain::resetForTests();
        GuildScreens::install();
        UIMain::instance()->setSize(1280, 720);
        auto user = std::make_shared<User>();
        user->id = "u0";
        user->name = "会员0";
        UserManager::instance().user = user;
        module = SocietyModule::instance();
        module->initialize();
        panel = std::dynamic_pointer_cast<PanelGuild>(UIMain::instance()->getPanel(IPanelGuild::ID));
        // The content is built here, outside the timed loops, so that no pass pays for the first
        // construction.
        panel->guildContent()->build();
    }
    ~Client() {
        // Both pointers are released by hand because members are otherwise destroyed after this
        // body, when the singletons have been reset and the clock is gone.
        panel.reset();
        module.reset();
        UserManager::instance().resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
};

void BM_GuildHomeOpen50x200(benchmark::State& state) {
    Client c;
    auto data = homeData();
    for (auto _ : state) {
        // The same reply is applied in every pass, so the module must cope with a guild that it
        // already shows; the board's size is read afterwards to keep the result in use.
        c.module->showSocietyPanelResponse(data);
        benchmark::DoNotOptimize(c.panel->guildContent()->index().board().size());
    }
    state.SetLabel("50 members, 200 board entries: records, orders, home view drawn (no atlas); target <= 30 ms, on 1 core");
}
BENCHMARK(BM_GuildHomeOpen50x200)->Unit(benchmark::kMillisecond);

void BM_GuildChatPush(benchmark::State& state) {
    Client c;
    c.module->showSocietyPanelResponse(homeData());
    UIMain::instance()->showPanel(IPanelGuild::ID, true);
    c.panel->show();
    auto push = std::make_shared<SSocietyMessageBoardReceive>();
    push->chatInfo = std::make_shared<DSocietyChatInfo>();
    push->chatInfo->senderName = "会员7";
    // The text holds angle brackets and braces so that the escaping has something to do. One
    // message object is pushed every time, so the line's own cost stays constant while the board
    // grows.
    push->chatInfo->content = "来了<b>{x}";
    for (auto _ : state) {
        // Each push draws the board's last page alone, whatever the length of the list before it.
        c.module->boardResponse(push);
    }
    state.SetLabel("one chat push escaped, appended and the home view drawn (no atlas); target <= 1 ms, on 1 core");
}
BENCHMARK(BM_GuildChatPush)->Unit(benchmark::kMicrosecond);

// --- the zone server

std::shared_ptr<CZoneLoginRequest> loginOf(const std::string& id) {
    auto m = std::make_shared<CZoneLoginRequest>();
    m->loginId = id;
    // The device id comes from the login id, m7 giving dm7, so every simulated member signs in
    // from a device of its own.
    m->deviceId = "d" + id;
    m->serviceId = "zone_101";
    return m;
}

// Sends one request and runs server and client together until the reply numbered want has arrived.
// Server and client share this thread, so waiting without pumping would never end. The result
// stays null if no such reply was taken.
template <class T>
std::shared_ptr<T> ask(zone::ZoneServer& s, ZoneClient& c, const NetMessagePtr& m, int32_t want) {
    c.send(m);
    std::shared_ptr<T> got;
    // The condition both tests for the reply and stores it in got, so the message is taken from
    // the client once and is still at hand when pumping stops.
    pumpZone(s, {&c}, [&] { return (got = c.take<T>(want)) != nullptr; }, 100000);
    return got;
}

void BM_ZoneGuildChatRelay50(benchmark::State& state) {
    ModelTypes::registerAll();
    // mkdtemp overwrites the X characters with the name it chose, so this has to be a writable
    // array and not a pointer to a literal. Each run gets a folder of its own and starts with an
    // empty store.
    char t[] = "/tmp/vantor-guild-bench-XXXXXX";
    std::string data = mkdtemp(t);
    // The guild table: leaders and vice leaders approve, no member cap.
    const std::string assets = data + "/assets";
    // Opening an output file does not create its folders, so both levels must exist before the
    // table is written.
    std::filesystem::create_directories(assets + "/data_bin");
    {
        SocietyContainer::registerTypes();
        auto table = std::make_shared<SocietyContainer>();
        table->mapDesignData = DesignDataMap{{"basic", std::make_shared<SocietyBasicData>()}};
        table->societyPermissionData = {{"3", {0, 1}}};
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the server is constructed over this folder.
        std::ofstream(assets + "/data_bin/list.txt") << "SocietyContainer\n";
        auto bytes = amf::encodeAs(table);
        std::ofstream(assets + "/data_bin/SocietyContainer", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    {
        zone::ZoneServerOptions o;
        o.dataFolder = data + "/store";
        o.assetsFolder = assets;
        o.log = [](const std::string&) {};
        // The clients are declared after the server and therefore destroyed before it; both are
        // gone at the end of this block, before the folder under them is deleted.
        zone::ZoneServer server(o);
        std::vector<std::unique_ptr<ZoneClient>> clients;
        std::string guild;
        for (int i = 0; i < 50; ++i) {
            clients.push_back(std::make_unique<ZoneClient>(server.port()));
            auto& c = *clients.back();
            // Each request waits for its answer before the next is sent, since a user must be
            // logged in before it can be created, and must exist before it can found or join a
            // guild.
            ask<SZoneLoginResponse>(server, c, loginOf("m" + std::to_string(i)), SZoneLoginResponse::MSG_NUM);
            auto made = std::make_shared<CUserCreateRequest>();
            made->name = "会员" + std::to_string(i);
            ask<SUserCreateResponse>(server, c, made, SUserCreateResponse::MSG_NUM);
            // Member 0 founds the guild and keeps its id for the rest; continue skips the
            // application, which only the 49 others need.
            if (i == 0) {
                auto g = std::make_shared<CUserCreateSocietyRequest>();
                g->sName = "群英";
                guild = ask<SUserCreateSocietyResponse>(server, c, g, SUserCreateSocietyResponse::MSG_NUM)->societyId;
                continue;
            }
            auto a = std::make_shared<CApplyToJoinSocietyRequest>();
            a->societyId = guild;
            ask<SApplyToJoinSocietyResponse>(server, c, a, SApplyToJoinSocietyResponse::MSG_NUM);
            auto ok = std::make_shared<CAuditAddedMembersRequest>();
            // The approval names the member by the user id that the server assigned, which is
            // looked up in the store by login id; the two are different keys.
            ok->memberId = server.store().find("m" + std::to_string(i))->user->id;
            // The approval goes out on the first client, because the founder is the one with the
            // right to accept members.
            ask<SAuditAddedMembersResponse>(server, *clients.front(), ok, SAuditAddedMembersResponse::MSG_NUM);
        }
        // Messages from the joining phase are thrown away, or the first timed pass would find
        // every inbox filled and end before the line was relayed.
        for (auto& c : clients) c->received.clear();
        // These are borrowed pointers in the form pumpZone takes; they stay valid because the
        // clients vector is not changed any more.
        std::vector<ZoneClient*> all;
        for (auto& c : clients) all.push_back(c.get());
        auto line = std::make_shared<CSocietySendMessageRequest>();
        line->societyId = guild;
        line->content = "集合";
        for (auto _ : state) {
            clients.front()->send(line);
            // Until the sender has its answer and every other member the line.
            pumpZone(server, all, [&] {
                // Any received message counts as delivery, which holds only because every inbox
                // was emptied before the line was sent. One member still without it keeps the pump
                // going.
                for (size_t i = 1; i < clients.size(); ++i)
                    if (clients[i]->received.empty()) return false;
                return !clients.front()->received.empty();
            }, 100000);
            // Empties the inboxes for the next pass, whose condition would otherwise be true at
            // once. This small cost is part of the measured time.
            for (auto& c : clients) c->received.clear();
        }
        state.SetLabel("one chat line stored and relayed to 49 members online, loopback, until all have it; target <= 5 ms, on 2 cores");
    }
    // With an error code the removal reports a failure instead of throwing, so a leftover folder
    // does not end the run.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_ZoneGuildChatRelay50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
