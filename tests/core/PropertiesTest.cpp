#include "core/base/Properties.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

class PropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { Properties::resetForTests(); }
    void TearDown() override { Properties::resetForTests(); }
    // A new process: the store is read from the file again.
    Properties& restart() {
        Properties::resetForTests();
        return Properties::instance();
    }
    bool fileExists() const { return runtime::Files::exists(runtime::Root::Storage, Properties::FILE_NAME); }
    test::TempRoots roots;
};

}  // namespace

TEST_F(PropertiesTest, FreshInstallAnswersDefaultsAndWritesNothingUntilAFlush) {
    auto& p = Properties::instance();
    EXPECT_TRUE(p.getProperty("music_setting", true).asBool());
    EXPECT_FALSE(fileExists());
    p.setProperty("property_langue", std::string("zh_CN"), false);
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(restart().getProperty("property_langue").toString("absent"), "absent");  // lost without a flush
    restart().setProperty("op_played", true, true);
    EXPECT_TRUE(fileExists());
    EXPECT_TRUE(restart().getProperty("op_played").asBool());
}

TEST_F(PropertiesTest, StoredFalsyValuesAndNull) {
    auto& p = Properties::instance();
    p.setProperty("sound_setting", false, false);
    p.setProperty("count", int32_t(0), false);
    p.setProperty("text", std::string(""), true);
    auto& q = restart();
    EXPECT_FALSE(q.getProperty("sound_setting", true).asBool());
    EXPECT_EQ(q.getProperty("count", 5).asInt(), 0);
    EXPECT_EQ(q.getProperty("text", std::string("d")).asString(), "");
    q.setProperty("text", nullptr, true);
    EXPECT_FALSE(q.containsProperty("text"));
    EXPECT_EQ(q.getProperty("text", std::string("d")).asString(), "d");
    q.removeProperty("count", true);
    EXPECT_FALSE(restart().containsProperty("count"));
    EXPECT_TRUE(Properties::instance().containsProperty("sound_setting"));
}

TEST_F(PropertiesTest, ListsOfRecordsSurviveARestart) {
    auto zones = amf::makeArray();
    auto zone = amf::makeObject();
    zone->set("id", int32_t(3));
    zone->set("time", 1.5e12);
    zones->dense.push_back(zone);
    Properties::instance().setProperty("LastZoneIds", zones, true);
    auto back = restart().getProperty("LastZoneIds");
    ASSERT_TRUE(back.isArray());
    ASSERT_EQ(back.asArray()->dense.size(), 1u);
    EXPECT_EQ(back.asArray()->dense[0].get("id").toInt(), 3);
    EXPECT_DOUBLE_EQ(back.asArray()->dense[0].get("time").toNumber(), 1.5e12);
}

TEST_F(PropertiesTest, AccountKeys) {
    auto& p = Properties::instance();
    p.setAccountProperty("guide", std::string("x"), true);  // no account: nothing stored
    EXPECT_FALSE(p.containsProperty("guide"));
    EXPECT_FALSE(p.containsAccountProperty("guide"));
    EXPECT_EQ(p.getAccountProperty("guide", 7).asInt(), 7);
    p.accountId = "u123";
    p.setProperty("guide", std::string("plain"), false);
    p.setAccountProperty("guide", std::string("mine"), true);
    EXPECT_EQ(p.getProperty("u123@guide").toString(), "mine");
    EXPECT_TRUE(p.containsAccountProperty("guide"));
    auto& q = restart();
    EXPECT_EQ(q.getProperty("u123@guide").toString(), "mine");  // flushed when asked
    q.accountId = "u123";
    q.removeAccountProperty("guide", true);
    EXPECT_FALSE(restart().containsProperty("u123@guide"));
    EXPECT_EQ(Properties::instance().getProperty("guide").toString(), "plain");  // the plain key stays
}

TEST_F(PropertiesTest, DamagedFileIsSetAsideAndTheClientStartsEmpty) {
    Properties::instance().setProperty("codeVersion", std::string("1.0.3"), true);
    auto good = runtime::Files::read(runtime::Root::Storage, Properties::FILE_NAME);
    ASSERT_TRUE(good);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated by an interrupted write", std::vector<uint8_t>(good->begin(), good->begin() + good->size() / 2)},
        {"not an object", amf::encode(amf::Value(std::string("text")))},
        {"garbage", {0xFF, 0x00, 0x13}},
    };
    for (auto& c : cases) {
        runtime::Files::write(Properties::FILE_NAME, c.bytes);
        test::LogCapture log(false);
        auto& p = restart();
        EXPECT_FALSE(p.containsProperty("codeVersion")) << c.name;
        EXPECT_TRUE(log.has("[ERROR]")) << c.name;
        EXPECT_FALSE(fileExists()) << c.name;
        EXPECT_EQ(runtime::Files::read(runtime::Root::Storage, Properties::DAMAGED_NAME), c.bytes) << c.name;
        p.setProperty("fresh", true, true);
        EXPECT_TRUE(restart().containsProperty("fresh")) << c.name;
    }
}

TEST_F(PropertiesTest, FlushWritesThroughATemporaryFileAndLeavesNoneBehind) {
    auto& p = Properties::instance();
    p.setProperty("a", std::string(100000, 'x'), true);
    p.setProperty("b", int32_t(2), true);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(roots.storage)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"game_properties"});
    // An empty file (a write cut before any byte) gives an empty store without being set aside.
    runtime::Files::write(Properties::FILE_NAME, std::vector<uint8_t>{});
    EXPECT_FALSE(restart().containsProperty("a"));
    EXPECT_FALSE(runtime::Files::exists(runtime::Root::Storage, Properties::DAMAGED_NAME));
}
