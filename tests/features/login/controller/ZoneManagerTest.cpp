/*
 * Checks how a zone manager picks the current zone, remembers the zones logged in to, and treats a
 * temporary zone. The fixture resets the settings, the server list and the manager around a test,
 * since they are reached as shared singletons. Tests install a zone list, stamp ids through a
 * clock they move themselves, and read the choice back.
 */
#include <gtest/gtest.h>

#include "LoginFixture.h"

namespace vt::test {
namespace {

class ZoneManagerTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        Properties::resetForTests();
        ServerContainer::resetForTests();
        ZoneManager::resetForTests();
    }
    void TearDown() override {
        ZoneManager::resetForTests();
        ServerContainer::resetForTests();
        Properties::resetForTests();
        DisplayFixture::TearDown();
    }
    ZoneManager& zm() { return ZoneManager::instance(); }
    // The clock moves first, so two stamps never share a time and the later call is the newest.
    void stamp(const std::string& id) {
        clock->advance(1000);
        zm().writeLastLoginZoneId(id);
    }
};

// Third argument 1 marks a new zone; 0 and 2 do not, so "c" with index 9 loses to "b" with 5.
TEST_F(ZoneManagerTest, CurrentZoneRules) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<ZoneData>> zones;
        std::vector<std::string> stamps;
        std::string current;
    } cases[] = {
        {"no list: the highest new zone", {zoneOf("a", 1, 1, 1), zoneOf("b", 5, 1, 1), zoneOf("c", 9, 0, 1)}, {}, "b"},
        {"no new zone: the highest index", {zoneOf("a", 1, 0, 1), zoneOf("c", 9, 2, 1)}, {}, "c"},
        {"the newest stamp when listed", {zoneOf("a", 1, 1, 1), zoneOf("c", 9, 0, 1)}, {"c", "a"}, "a"},
        {"the newest stamp gone: not the older one", {zoneOf("a", 1, 0, 1), zoneOf("b", 2, 1, 1), zoneOf("c", 9, 0, 1)},
         {"a", "gone"}, "b"},
        {"no zones", {}, {}, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Stamps survive this reset on disk, as the next test shows, so rows without stamps come
        // before rows that stamp.
        Properties::resetForTests();
        installZones(k.zones);
        for (const auto& s : k.stamps) stamp(s);
        EXPECT_EQ(zm().readCurrentZoneId(), k.current);
    }
}

TEST_F(ZoneManagerTest, StampingKeepsOneEntryPerZoneAndDropsNone) {
    installZones({zoneOf("a", 1, 1, 1)});
    stamp("a");
    stamp("a");
    ASSERT_EQ(zm().readLastLoginZoneIds()->size(), 1u);
    // Fourteen new ids plus "a" make 15, newest first.
    for (int i = 0; i < 14; ++i) stamp("z" + std::to_string(i));
    auto list = *zm().readLastLoginZoneIds();
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list.front()->id, "z13");
    EXPECT_EQ(list.back()->id, "a");
    // Written to disk at once: a fresh read of the settings sees it.
    Properties::resetForTests();
    EXPECT_EQ(zm().readLastLoginZoneIds()->front()->id, "z13");
}

TEST_F(ZoneManagerTest, TheTemporaryZoneOverridesButIsNeverStamped) {
    installZones({zoneOf("a", 1, 1, 1)});
    zm().createTempZoneData(std::nullopt, "r", "10.0.0.1", 1);
    EXPECT_EQ(zm().tempZone(), nullptr);
    zm().createTempZoneData("", "", "10.0.0.2", 2);  // empty texts count
#ifdef NDEBUG
    EXPECT_EQ(zm().tempZone(), nullptr) << "a release build has no forced login";
    return;
#endif
    ASSERT_TRUE(zm().tempZone());
    EXPECT_EQ(zm().readCurrentZoneData()->ip, "10.0.0.2");
    // The temporary zone is current here, yet the stamp goes to "a", the listed zone.
    zm().saveCurrentLoginZoneId();
    EXPECT_EQ(zm().readLastLoginZoneIds()->front()->id, "a");
}

}  // namespace
}  // namespace vt::test
