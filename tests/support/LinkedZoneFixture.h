#pragma once
// A feature's road without the program: the local zone server in this process on a design folder of the fixture
// user table and one table of the feature, and the game's own link logged in on it as a new player, stepped with
// the display tests' hand-stepped frames. Each frame the server answers, the link reads, whatever else runs beside
// them (a second client) moves on, then 33 ms pass. The modules, the UI root and the user start empty; the
// feature test installs its screens and modules between making the link and logging in, and resets its own
// modules and tables before this TearDown takes the link, the server, the shared state and the folders down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "frame/ConfirmModule.h"
#include "model/user/ModelLinks.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "support/ModelLinksReset.h"
#include "support/ZoneFixture.h"

namespace vt::test {

class LinkedZoneFixture : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UserManager::instance().resetForTests();
        NetMessageHelper::resetForTests();
        ModelTypes::registerAll();
        registerFightMessageClasses();
    }
    void TearDown() override {
        TCPLink::resetSharedForTests();
        link.reset();
        server.reset();
        NetMessageHelper::resetForTests();
        UserManager::instance().resetForTests();
        test::resetModelLinks();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(assets, ec);
        DisplayFixture::TearDown();
    }
    // The server on fresh data and design folders (named by tag): the fixture user table and `table` listed
    // under `name`; tune sets further options.
    void startZone(const char* tag, const std::string& name, const std::shared_ptr<amf::Typed>& table,
                   const std::function<void(zone::ZoneServerOptions&)>& tune = nullptr) {
        namespace fs = std::filesystem;
        data = makeTempFolder((std::string(tag) + "-data").c_str());
        assets = makeTempFolder((std::string(tag) + "-assets").c_str());
        writeDesignFolder(assets, fixtureUserTable());
        auto bytes = amf::encodeAs(table);
        std::ofstream(fs::path(assets) / "data_bin" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(fs::path(assets) / "data_bin" / "list.txt") << "UserContainer\n" << name << "\n";
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.assetsFolder = assets;
        o.log = [this](const std::string& l) { serverLog.push_back(l); };
        // The tests' clock jumps minutes with the client still there: no idle limit.
        o.idleTimeoutMs = std::numeric_limits<int64_t>::max() / 4;
        if (tune) tune(o);
        server = std::make_unique<zone::ZoneServer>(o);
    }
    // The game's link, made the shared one (the modules that initialize afterwards listen on it).
    void makeLink() {
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
    }
    // Connects the link and logs `account` in, creating its player under `name`.
    void logInNewPlayer(const std::string& account, const std::string& name) {
        link->connect("127.0.0.1", server->port());
        ASSERT_TRUE(pump([&] { return link->isConnected(); }));
        link->sendMsg(ZoneFixture::loginOf(account));
        ASSERT_TRUE(pump([&] { return server->store().find(account) != nullptr; }));
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = name;
        link->sendMsg(create);
        ASSERT_TRUE(pump([&] { return server->store().find(account)->user != nullptr; }));
    }
    // What runs beside the server and the link each frame.
    virtual void beside() {}
    // Frames of 33 ms with the server and the link moved on, until done (bounded).
    bool pump(const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            // The answers wait for the server's disk: settled here, so a slow disk never costs frames.
            server->poll(0);
            server->settle();
            link->poll(1);
            beside();
            clock->advance(33);
            frames.raise();
        }
        return done();
    }
    std::string serverLines() const {
        std::string all;
        for (const auto& l : serverLog) all += l + "\n";
        return all;
    }

    std::string data, assets;
    std::vector<std::string> serverLog;
    std::unique_ptr<zone::ZoneServer> server;
    std::shared_ptr<TCPLink> link;
};

}  // namespace vt::test
