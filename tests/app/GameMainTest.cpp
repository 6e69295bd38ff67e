// The game singleton: the module table and its order, the kept instances, the platform managers, the server
// entry and the data files.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"

using namespace vt;

namespace {

// One log for all NumberedModule types, so that the order across modules can be seen. It lives as
// long as the program, which is why SetUp clears it.
std::vector<std::string>& initLog() {
    static std::vector<std::string> l;
    return l;
}

// The number serves to make distinct types. readModule keeps one instance for each type, so every
// N is a module of its own, and its entries tell both which module ran and which step it was in.
template <int N>
class NumberedModule : public BaseModule {
public:
    void initDesignData() override { initLog().push_back("design" + std::to_string(N)); }
    void initUICallback() override { initLog().push_back("ui" + std::to_string(N)); }
};

// The load failures shown to the player, written down.
struct HeardNotice : LoadFailureNotice {
    void show(const std::string& text) override { shown = text; }
    std::string shown;
};

// A module kept at logout holds its single instance itself.
class KeptModule : public BaseModule {
public:
    // The static here is the owner, not the table behind readModule, so clearAllModule has nothing
    // to drop and the same object comes back after a logout.
    static std::shared_ptr<KeptModule> instance() {
        static auto inst = std::make_shared<KeptModule>();
        return inst;
    }
};

// Registers one message number and one UI event; the kept one holds its single instance itself.
template <int N>
class BindingModule : public BaseModule {
public:
    // Module N takes message 1000000 + N and the event "event" followed by N, so modules with
    // different numbers never compete for a name, while two instances of the same N do.
    void initNetwork() override { addGameNetCallback(1000000 + N, MessageFn([this](const MessagePtr&) { ++got; })); }
    void initUICallback() override { bindGameUI("event" + std::to_string(N), MessageFn([this](const MessagePtr&) { ++got; })); }
    // Used in place of readModule when the module has to survive clearAllModule; each N has its
    // own static instance.
    static std::shared_ptr<BindingModule> kept() {
        static auto inst = std::make_shared<BindingModule>();
        return inst;
    }
    int got = 0;
};

class ThrowingModule : public BaseModule {
public:
    void initNetwork() override { throw std::runtime_error("boom"); }
};

// A design table with one text, the tag, which tells the tests which of several files was
// installed. A decoded table is handed to setInstance, and instance() then returns it, so the
// tests read the result of a load from there.
class TestTable : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<TestTable> instance() { return DesignInstance<TestTable>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<TestTable>::take(inst); }
    std::string tag;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("tag", tag);
    }
};

// Gives the content of a table file as a string, ready for putInstall or putStorage. The table is
// written under the alias that SetUp registers, and the loader compares that class with the file's
// name.
std::string encodedTable(const std::string& tag) {
    auto t = std::make_shared<TestTable>();
    t->tag = tag;
    auto bytes = amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(t)));
    return std::string(bytes.begin(), bytes.end());
}

class GameMainTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        initLog().clear();
        // The alias has to be known before a test encodes or loads a table. The single instance is
        // shared by the whole program, so without the reset below a tag from an earlier test could
        // pass for a loaded one.
        amf::ClassRegistry::instance().add<TestTable>("vt.test.TestTable");
        DesignInstance<TestTable>::resetForTests();
    }
};

}  // namespace

TEST_F(GameMainTest, ModulesAreSetUpInTableOrderAndOutOfOrderEntriesAreRefused) {
    test::LogCapture cap;
    // DebugModule is refused because it stands after LogoModule here but before it in
    // MODULE_ORDER, and NoSuchModule because that order does not know it. Gaps are allowed:
    // HeroFavourModule may follow LogoModule directly. Three of the five entries remain.
    GameMain::setModuleOrder({
        {"FrameworkModule", [] { return BaseModule::readModule<NumberedModule<1>>(); }},
        {"LogoModule", [] { return BaseModule::readModule<NumberedModule<3>>(); }},
        {"DebugModule", [] { return BaseModule::readModule<NumberedModule<2>>(); }},  // before LogoModule
        {"NoSuchModule", [] { return BaseModule::readModule<NumberedModule<9>>(); }},
        {"HeroFavourModule", [] { return BaseModule::readModule<NumberedModule<55>>(); }},
    });
    EXPECT_TRUE(cap.has("DebugModule"));
    EXPECT_TRUE(cap.has("NoSuchModule"));
    ASSERT_EQ(GameMain::moduleOrder().size(), 3u);
    GameMain::instance().initModules();
    // Each module goes through all its steps before the next one begins; the steps are not run
    // across all modules in turn.
    EXPECT_EQ(initLog(), (std::vector<std::string>{"design1", "ui1", "design3", "ui3", "design55", "ui55"}));
    // The size and one position catch an entry that is lost or moved in the full table.
    EXPECT_EQ(GameMain::MODULE_ORDER().size(), 55u);
    EXPECT_EQ(GameMain::MODULE_ORDER()[44], "GuideModule");
}

TEST_F(GameMainTest, AModuleThatFailsItsSetUpIsReportedAndTheNextIsSetUp) {
    test::LogCapture cap;
    GameMain::setModuleOrder({
        {"FrameworkModule", [] { return BaseModule::readModule<ThrowingModule>(); }},
        {"LogoModule", [] { return BaseModule::readModule<NumberedModule<3>>(); }},
    });
    // The error has to be caught for each module by itself. One catch around the whole loop would
    // also log boom, but would leave design3 and ui3 out.
    GameMain::instance().initModules();
    EXPECT_TRUE(cap.has("[ERROR]"));
    EXPECT_TRUE(cap.has("boom"));
    EXPECT_EQ(initLog(), (std::vector<std::string>{"design3", "ui3"}));
}

TEST_F(GameMainTest, ClearAllModuleRenewsReadModuleButNotModulesWithTheirOwnInstance) {
    auto home = BaseModule::readModule<NumberedModule<5>>();
    EXPECT_EQ(BaseModule::readModule<NumberedModule<5>>(), home);
    auto kept = KeptModule::instance();
    BaseModule::clearAllModule();
    // Asked before the next readModule, because reading makes the module anew.
    EXPECT_FALSE(BaseModule::hasModule<NumberedModule<5>>());
    EXPECT_NE(BaseModule::readModule<NumberedModule<5>>(), home);
    EXPECT_EQ(KeptModule::instance(), kept);
    // The forgotten instance stays alive for receivers that still hold it.
    EXPECT_EQ(home.use_count(), 2);
}

TEST_F(GameMainTest, FrameworkModuleAnswersThePingWithALogLineOnly) {
    test::LogCapture cap;
    GameMain::setModuleOrder({{"FrameworkModule", [] { return FrameworkModule::instance(); }}});
    GameMain::instance().initModules();
    auto* receiver = GameMain::instance().link().getCallback(SPing::MSG_NUM);
    EXPECT_EQ(receiver, FrameworkModule::instance().get());
    // Called by hand in place of a ping arriving from the server.
    receiver->callback(std::make_shared<SPing>());
    EXPECT_TRUE(cap.has("收到了server的ping消息"));
    // A reply would be a message to send, so the link must have none waiting.
    EXPECT_EQ(GameMain::instance().link().queuedCount(), 0u);
    // The design aliases, the random box and schedules included.
    EXPECT_TRUE(amf::ClassRegistry::instance().find("ruvudoda.RandomBox"));
}

TEST_F(GameMainTest, LocalPlatformManagerServesTheDefaultKey) {
    auto pm = GameMain::instance().platformManager();
    ASSERT_TRUE(std::dynamic_pointer_cast<TalvLocalPlatformManager>(pm));
    bool finished = false;
    pm->addEventListener(IPlatformManager::EVENT_INIT_FINISHED, [&](const amf::Value&) { finished = true; });
    pm->preInit();
    pm->init();
    // init does not raise the event itself. It comes with the next frame, so a caller can still
    // add its listener right after init.
    EXPECT_FALSE(finished);
    step();
    EXPECT_TRUE(finished);
    std::static_pointer_cast<TalvLocalPlatformManager>(pm)->setLogined(true);
    // False says that the platform has no exit flow of its own, so the caller goes on with its own
    // question. The call logs the player out all the same.
    EXPECT_FALSE(pm->exit());
    EXPECT_FALSE(pm->isLogined());
    EXPECT_TRUE(pm->supportSharePlatform().empty());
}

TEST_F(GameMainTest, PlatformManagerLookups) {
    struct Row {
        std::string key;
        bool registered;  // a factory for the key's class exists
        bool expectLocal, expectError, expectManager;
    };
    // Derives from the local manager, so the rows are told apart by a cast to Publisher: a null
    // result means that the local fallback was used.
    class Publisher : public TalvLocalPlatformManager {};
    // A known key without a registered factory falls back to the local manager and logs an error;
    // with a factory it gets the registered class and no error. An unknown key gives no manager at
    // all, and that is logged without being an error.
    for (const auto& r : {Row{"oskel", false, true, true, true}, Row{"oskel", true, false, false, true},
                          Row{"Zoplay", false, true, true, true}, Row{"unknownKey", false, false, false, false}}) {
        // Each row begins with a reset GameMain, so no manager made for the previous key is handed
        // out again. The factory is registered after it, as the reset would come too late
        // otherwise.
        GameMain::resetForTests();
        if (r.registered)
            GameMain::registerPlatformManagerClass("vt.updater.shell.platform.oskel.OskelPlatformManager",
                                                   [] { return std::make_shared<Publisher>(); });
        Constant::CLIENT_CURRENT_PLATFORM = r.key;
        test::LogCapture cap;
        auto pm = GameMain::instance().platformManager();
        EXPECT_EQ(static_cast<bool>(pm), r.expectManager) << r.key;
        if (pm) { EXPECT_EQ(dynamic_cast<Publisher*>(pm.get()) == nullptr, r.expectLocal) << r.key; }
        EXPECT_EQ(cap.has("[ERROR]"), r.expectError) << r.key;
        if (!r.expectManager) { EXPECT_TRUE(cap.has("平台 Manager 未保存在： platformManagerClassDic")); }
    }
}

TEST_F(GameMainTest, DefaultServerEntryIsADeploymentSetting) {
    auto s = GameMain::instance().serverInfo();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->serverIP, "127.0.0.1");
    EXPECT_EQ(s->serverPort, 20241);
    EXPECT_EQ(s->accountId, "account");
    EXPECT_EQ(s->zoneId, "zone_101");
    // The game, the server entry and the settings are all put back, so that the file written below
    // is read and the default entry is built from it again.
    GameMain::resetForTests();
    ServerInfo::resetForTests();
    DeploymentSettings::resetForTests();
    roots->putInstall("deployment.conf", "# zone server\ndefault_server_ip=10.0.0.5\ndefault_server_port=7001\n");
    s = GameMain::instance().serverInfo();
    EXPECT_EQ(s->serverIP, "10.0.0.5");
    EXPECT_EQ(s->serverPort, 7001);
    // Once an entry is selected, that same object is returned and the default no longer counts.
    auto chosen = std::make_shared<ServerInfo>();
    GameMain::instance().setSelectedServerInfo(chosen);
    EXPECT_EQ(GameMain::instance().serverInfo(), chosen);
}

TEST_F(GameMainTest, DesignDataPrefersTheLanguageFolderAndTheStorageFolder) {
    // MissingTable is listed but has no file. That is only logged: loading still returns true and
    // shows no notice.
    roots->putInstall("data_bin/list.txt", "# tables\nTestTable\n\nMissingTable\n");
    roots->putInstall("data_bin/TestTable", encodedTable("install-base"));
    roots->putInstall("data_bin/data_bin_zh-CN/TestTable", encodedTable("install-lang"));
    // Each copy has its own tag, so the result names the file that won. The language folder goes
    // before the storage folder: the installed language copy is taken although storage holds a
    // base copy.
    roots->putStorage("data_bin/TestTable", encodedTable("storage-base"));
    test::LogCapture cap;
    EXPECT_TRUE(GameMain::instance().loadDesignData());
    ASSERT_TRUE(TestTable::instance());
    EXPECT_EQ(TestTable::instance()->tag, "install-lang");
    EXPECT_TRUE(cap.has("静态数据文件找不到：data_bin/MissingTable"));
    EXPECT_TRUE(cap.has("静态数据读取完毕"));
    EXPECT_EQ(ClassicNotice::current(), nullptr);
}

TEST_F(GameMainTest, AMissingListReadsNothing) {
    test::LogCapture cap;
    // No list means nothing to load, which is a success and not a failure.
    EXPECT_TRUE(GameMain::instance().loadDesignData());
    EXPECT_TRUE(cap.has("静态数据列表文件不存在！filePath=data_bin/list.txt"));
}

TEST_F(GameMainTest, AnUndecodableFileOrAMissingServerListIsShownAndReported) {
    roots->putInstall("data_bin/list.txt", "Broken\nTestTable\n");
    roots->putInstall("data_bin/Broken", std::string("\x0a\x0b\x01\xff\xff", 5));
    roots->putInstall("data_bin/TestTable", encodedTable("ok"));
    test::LogCapture cap(false);
    // One bad file makes the result false without ending the run. Broken is listed first, so the
    // tag checked below can only come from reading on past it.
    EXPECT_FALSE(GameMain::instance().loadDesignData());
    EXPECT_TRUE(cap.has("[ERROR]"));
    EXPECT_EQ(ClassicNotice::currentText(), "数据文件读取失败：data_bin/Broken");
    EXPECT_EQ(TestTable::instance()->tag, "ok");  // the others are still read
    cap.clear();
    auto notice = std::make_shared<HeardNotice>();
    // From here the failure text goes to this notice and no longer to ClassicNotice.
    test::ScopedInstall<LoadFailureNotice> installed(notice);
    // In the storage folder only: the server list is read from the install folder alone.
    roots->putStorage("data_bin/ServerContainer", encodedTable("x"));
    EXPECT_FALSE(GameMain::instance().loadServerContainer());
    EXPECT_EQ(notice->shown, "数据文件读取失败：data_bin/ServerContainer");
    EXPECT_TRUE(cap.has("[ERROR]"));
    // The server list's file holding another table's class installs nothing.
    roots->putInstall("data_bin/ServerContainer", encodedTable("servers"));
    EXPECT_FALSE(GameMain::instance().loadServerContainer());
    // The tag would be "servers" if the table had been installed before its class was checked.
    EXPECT_EQ(TestTable::instance()->tag, "ok");
}

TEST_F(GameMainTest, AListedFileHoldsOnlyTheClassItIsListedAs) {
    roots->putInstall("data_bin/list.txt", "OtherTable\nServerContainer\n");
    // A downloaded file under another table's name, holding the test table's class.
    roots->putStorage("data_bin/OtherTable", encodedTable("impostor"));
    // This entry is refused for its name alone, as the server list has its own loader,
    // loadServerContainer. OtherTable is refused only after decoding, when its class turns out to
    // be another.
    roots->putStorage("data_bin/ServerContainer", encodedTable("redirect"));
    test::LogCapture cap;
    auto notice = std::make_shared<HeardNotice>();
    test::ScopedInstall<LoadFailureNotice> installed(notice);
    EXPECT_FALSE(GameMain::instance().loadDesignData());
    EXPECT_EQ(TestTable::instance()->tag, "");  // neither file installed its table
    EXPECT_EQ(notice->shown, "数据文件读取失败：data_bin/OtherTable");
    EXPECT_TRUE(cap.has("数据表的类与文件名不符：vt.test.TestTable"));
    EXPECT_TRUE(cap.has("静态数据列表不可包含服务器列表：ServerContainer"));
}

TEST_F(GameMainTest, QualityTwoIsLowEverythingElseHigh) {
    auto stage = gpu::Stage::create(1280, 720);
    GpuMain::setGpuInst(std::make_shared<GpuInstance>(*stage, nullptr));
    // 2 comes twice to cover the way back from high to low. 7 shows that an unknown value is kept
    // as the setting, while the stage gets high.
    for (auto [q, want] : {std::pair{2, "low"}, {0, "high"}, {1, "high"}, {2, "low"}, {7, "high"}}) {
        GameMain::instance().setQuality(q);
        EXPECT_EQ(stage->quality(), want) << q;
        EXPECT_EQ(GameMain::instance().quality(), q);
    }
    // The instance was built on the local stage, so it is removed before that stage goes away.
    GpuMain::setGpuInst(nullptr);
}

TEST_F(GameMainTest, ForgottenModulesLeaveTheLinkAndTheUiRootAtTheEndOfTheFrame) {
    auto& link = GameMain::instance().link();
    auto root = UIMain::instance();
    auto kept = BindingModule<2>::kept();
    kept->initialize();
    auto old = BaseModule::readModule<BindingModule<1>>();
    old->initialize();
    // With the strong pointer dropped below, BaseModule is the only owner left, and the weak one
    // shows when it lets go.
    const std::weak_ptr<BindingModule<1>> weak = old;
    old.reset();
    // Counts the old module among the living. After the logout the fresh one makes it one more,
    // until the end of the frame releases the old one and the number is back where it was.
    const size_t live = BaseModule::liveCount();

    // The logout's steps: forget, set the modules up again (the kept one too).
    BaseModule::clearAllModule();
    auto fresh = BaseModule::readModule<BindingModule<1>>();
    fresh->initialize();
    kept->initialize();
    EXPECT_FALSE(weak.expired()) << "kept until the frame ends: the logout runs inside a module's handler";
    EXPECT_EQ(BaseModule::liveCount(), live + 1);
    // The old module is released here, after the fresh one has taken over its names. Its removal
    // may therefore clear only names that still point to itself; clearing by name alone would take
    // message 1000001 and event1 away from the fresh module.
    step();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(BaseModule::liveCount(), live);
    EXPECT_EQ(BaseModule::retiredCount(), 0u);
    // The new instance holds the names the old one had; the kept one, set up twice, keeps its own.
    EXPECT_EQ(link.getCallback(1000001), fresh.get());
    EXPECT_EQ(root->getCallback("event1"), fresh.get());
    EXPECT_EQ(link.getCallback(1000002), kept.get());
    EXPECT_EQ(root->getCallback("event2"), kept.get());

    // A module that goes without a successor leaves nothing behind.
    std::weak_ptr<BindingModule<1>> last = fresh;
    // The local pointer has to go first, or the module would outlive the frame and last could not
    // expire.
    fresh.reset();
    BaseModule::clearAllModule();
    step();
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(link.getCallback(1000001), nullptr);
    EXPECT_EQ(root->getCallback("event1"), nullptr);
}
