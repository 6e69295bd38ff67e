/*
 * Checks how design records are looked up by id, how the current container of a class is replaced,
 * and how runtime records take over their ids. Small test classes stand in for a game's own: a
 * container with a typed lookup, and a manager whose map can be filled from outside. The current
 * container lives in DesignInstance and is shared by the whole program, so the test that replaces
 * it resets it before and after.
 */
#include <gtest/gtest.h>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "core/data/DynamicData.h"
#include "core/data/DynamicDataManager.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

class HeroData : public DesignData {};

class HeroContainer : public DesignDataContainer, public ISingletonManager {
public:
    // The container keeps no instance itself: reading and replacing both go through the same
    // DesignInstance holder.
    static std::shared_ptr<HeroContainer> instance() { return DesignInstance<HeroContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<HeroContainer>::take(inst); }
    std::shared_ptr<HeroData> readHeroData(const std::optional<std::string>& id) const {
        return readDesignDataAs<HeroData>(id);
    }
};

class OtherContainer : public DesignDataContainer {};

std::shared_ptr<HeroContainer> filled() {
    auto c = std::make_shared<HeroContainer>();
    // The map is optional and absent in a new container, so it has to be created before the first
    // record goes in.
    c->mapDesignData.emplace();
    // The second key starts with a blank on purpose: a lookup trims the id it is given, so it can
    // never match this key.
    for (const char* key : {"1001", " 1002"}) {
        auto h = std::make_shared<HeroData>();
        h->id = key;
        (*c->mapDesignData)[key] = h;
    }
    return c;
}

class Hero : public DynamicData {
public:
    // Lets a test call initByMsg from outside the class.
    void fill(const DynamicInfo& info) { initByMsg(info); }
};

class HeroManager : public DynamicDataManager {
public:
    void put(const std::string& key, std::shared_ptr<DynamicData> d) {
        // The map is created at the first put, so a new manager also covers a lookup without any
        // map.
        if (!_mapDynamicData) _mapDynamicData.emplace();
        (*_mapDynamicData)[key] = std::move(d);
    }
    std::shared_ptr<DynamicData> find(const std::optional<std::string>& id) const { return readDynamicData(id); }
};

}  // namespace

TEST(DesignDataContainer, LookupTrimsTheAskedIdOnly) {
    auto c = filled();
    ASSERT_TRUE(c->readHeroData("  1001\t"));
    EXPECT_EQ(c->readHeroData("1001")->id, "1001");
    EXPECT_FALSE(c->readHeroData("1002"));     // stored with a leading blank: never found
    EXPECT_FALSE(c->readHeroData(" 1002"));
    EXPECT_FALSE(c->readHeroData(std::nullopt));
    EXPECT_FALSE(c->readHeroData("9"));
    EXPECT_FALSE(HeroContainer().readHeroData("1001"));  // map absent
}

TEST(DesignDataContainer, SetInstanceTakesOnlyItsOwnClass) {
    DesignInstance<HeroContainer>::resetForTests();
    // The first call creates an empty container, and later calls return that same object.
    auto empty = HeroContainer::instance();
    EXPECT_EQ(HeroContainer::instance(), empty);
    EXPECT_FALSE(empty->readHeroData("1001"));

    auto read = filled();
    test::LogCapture log(false);
    // A file that decoded to another class is refused, with an error even outside development mode.
    EXPECT_FALSE(empty->setInstance(std::make_shared<OtherContainer>()));
    // Null is refused like a wrong class, and the current container stays in place.
    EXPECT_FALSE(empty->setInstance(nullptr));
    EXPECT_EQ(HeroContainer::instance(), empty);
    EXPECT_TRUE(log.has("[ERROR]"));

    // What becomes current is the argument, not the object the call is made on; here they are the
    // same.
    EXPECT_TRUE(read->setInstance(read));
    EXPECT_EQ(HeroContainer::instance(), read);
    EXPECT_TRUE(HeroContainer::instance()->readHeroData("1001"));
    EXPECT_FALSE(empty->readHeroData("1001"));  // an earlier holder keeps its own object
    DesignInstance<HeroContainer>::resetForTests();
    EXPECT_FALSE(DesignInstance<HeroContainer>::current());
}

TEST(DynamicData, InitByMsgCopiesIdsAndDefaultsDiffer) {
    DynamicInfo info;
    // The message's data id starts as an empty string while a record's starts absent. After
    // initByMsg the record holds an empty string, so absent means that no message has been
    // applied.
    EXPECT_EQ(info.dataId, "");
    info.id = "guid-1";
    Hero fresh;
    EXPECT_FALSE(fresh.dataId.has_value());
    Hero h;
    h.fill(info);
    EXPECT_EQ(h.id, "guid-1");
    ASSERT_TRUE(h.dataId.has_value());
    EXPECT_EQ(*h.dataId, "");
}

TEST(DynamicDataManager, LookupByTrimmedId) {
    HeroManager m;
    EXPECT_FALSE(m.find("a"));
    auto h = std::make_shared<Hero>();
    m.put("a", h);
    // The manager trims the asked id too, so " a " finds the record stored under "a".
    EXPECT_EQ(m.find(" a "), h);
    EXPECT_FALSE(m.find(std::nullopt));
    EXPECT_FALSE(m.find("b"));
}
