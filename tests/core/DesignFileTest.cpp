// Design records as they travel in design-data files: registered aliases, one member list for both ways.
#include <gtest/gtest.h>

#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/base/TimeRange.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "core/data/DynamicData.h"
#include "core/data/XMLInfo.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

class ActivityData : public DesignData {
public:
    std::shared_ptr<RandomBox> rewards;
    std::shared_ptr<TimeRange> openTime;
    // This one list serves both writing and reading, so a member left out here is lost in the
    // file. The base class lists its members first, which is what carries the id.
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("rewards", rewards);
        f("openTime", openTime);
    }
};

class ActivityContainer : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<ActivityContainer> instance() { return DesignInstance<ActivityContainer>::instance(); }
    // Takes the decoded object only if it is an ActivityContainer; otherwise it returns false and
    // the current container stays.
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<ActivityContainer>::take(inst); }
    std::shared_ptr<ActivityData> readActivity(const std::string& id) const { return readDesignDataAs<ActivityData>(id); }
};

class OtherContainer : public DesignDataContainer {};

// An object is written under its alias, and reading uses the alias to find the class to create, so
// both ways depend on this. Several tests call it in one process, so adding the same alias again
// must do no harm.
void registerAll() {
    RandomBox::registerClassAlias();
    TimeRange::registerClassAlias();
    XMLInfo::registerClassAlias();
    amf::ClassRegistry::instance().add<ActivityData>("vt.activity.ActivityData");
    amf::ClassRegistry::instance().add<ActivityContainer>("vt.activity.ActivityContainer");
    amf::ClassRegistry::instance().add<OtherContainer>("vt.other.OtherContainer");
}

// The loader's contract: decode one object of a registered class and hand it to setInstance.
bool loadDesignFile(const std::vector<uint8_t>& bytes, ISingletonManager& target) {
    amf::Value v = amf::decode(bytes);
    // Anything that is not an object of a registered class, such as a plain string, is passed on
    // as null, so the target refuses it the same way as a wrong class.
    return target.setInstance(v.isTyped() ? v.asTyped() : nullptr);
}

}  // namespace

TEST(DesignFile, ContainerWithBoxesAndSchedulesRoundTrips) {
    registerAll();
    auto c = std::make_shared<ActivityContainer>();
    auto a = std::make_shared<ActivityData>();
    a->id = "7001";
    a->rewards = std::make_shared<RandomBox>();
    a->rewards->id = "box1";
    // The second argument is the weight. The entries keep the order of insertion, so gold is read
    // back at index 0 and 42 at index 1; using a string and a number shows that the kind of value
    // survives too.
    a->rewards->insert(std::string("gold"), 3);
    a->rewards->insert(int32_t(42), 1);
    a->openTime = std::make_shared<TimeRange>();
    a->openTime->week = "0,6";
    // An hour without a value differs from one left alone: it prints as null below, while the
    // members not set here keep their default and print as *.
    a->openTime->hour = std::nullopt;
    a->openTime->duration = 90;
    c->mapDesignData.emplace();
    (*c->mapDesignData)["7001"] = a;

    auto bytes = amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(c)));
    // The reset makes sure that the container fetched next is new and empty, so the record found
    // later can only come from the bytes.
    DesignInstance<ActivityContainer>::resetForTests();
    auto before = ActivityContainer::instance();
    ASSERT_TRUE(loadDesignFile(bytes, *before));
    auto read = ActivityContainer::instance();
    // Loading replaces the current object and does not fill the old one, so a pointer fetched
    // earlier still leads to the empty container.
    ASSERT_NE(read, before);
    auto got = read->readActivity(" 7001 ");
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->rewards);
    EXPECT_EQ(got->rewards->id, "box1");
    ASSERT_EQ(got->rewards->size(), 2);
    EXPECT_EQ(got->rewards->dataList[0]->weight, 3);
    EXPECT_EQ(got->rewards->dataList[0]->data.toString(), "gold");
    EXPECT_EQ(got->rewards->dataList[1]->data.toInt(), 42);
    ASSERT_TRUE(got->openTime);
    EXPECT_EQ(got->openTime->toString(), "TimeRange [year=*, month=*, day=*, week=0,6, hour=null, minute=*, duration=90]");
    EXPECT_EQ(got->rewards->amfAlias(), "ruvudoda.RandomBox");
    EXPECT_EQ(got->openTime->amfAlias(), "ruvudoda.data.TimeRange");
    DesignInstance<ActivityContainer>::resetForTests();
}

TEST(DesignFile, AFileOfAnotherClassIsRefused) {
    registerAll();
    auto other = std::make_shared<OtherContainer>();
    // The map exists, though empty, so the file is a valid container and only its class can be the
    // reason for the refusal.
    other->mapDesignData.emplace();
    auto bytes = amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(other)));
    DesignInstance<ActivityContainer>::resetForTests();
    auto current = ActivityContainer::instance();
    test::LogCapture log(false);
    EXPECT_FALSE(loadDesignFile(bytes, *current));
    // This decodes without trouble, but to a string, so it reaches setInstance as null.
    EXPECT_FALSE(loadDesignFile(amf::encode(amf::Value(std::string("not an object"))), *current));
    EXPECT_EQ(ActivityContainer::instance(), current);
    EXPECT_TRUE(log.has("refused"));
    DesignInstance<ActivityContainer>::resetForTests();
}

TEST(DesignFile, RuntimeRecordDefaultsTravel) {
    auto d = std::make_shared<DynamicData>();
    d->id = "g1";
    // Writing and reading must keep an absent id apart from an empty one, so both are sent
    // through, one after the other.
    auto back = amf::decodeAs<DynamicData>(amf::encodeAs(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, "g1");
    EXPECT_FALSE(back->dataId.has_value());  // absent stays absent
    d->dataId = "";
    back = amf::decodeAs<DynamicData>(amf::encodeAs(d));
    ASSERT_TRUE(back->dataId.has_value());
    EXPECT_EQ(*back->dataId, "");
    auto empty = std::make_shared<ActivityContainer>();
    auto e = amf::decodeAs<ActivityContainer>(amf::encodeAs(empty));
    ASSERT_TRUE(e);
    // The same holds for the optional map: a container that never had one must not come back with
    // an empty one.
    EXPECT_FALSE(e->mapDesignData.has_value());
}

TEST(DesignFile, XmlInfoTravelsAsTablesWithOrWithoutItsXml) {
    registerAll();
    auto doc = XmlDocument::parse("<m><a x=\"1\"><b y=\"2\"/></a><c/></m>");
    auto info = std::make_shared<XMLInfo>(doc->root());
    // Both infos read the same element, but this one loses its XML afterwards. Its tables were
    // filled by the constructor, so its name and attributes must still travel.
    auto tablesOnly = std::make_shared<XMLInfo>(doc->root());
    tablesOnly->xml = XmlNode{};
    for (auto& original : {info, tablesOnly}) {
        auto back = amf::decodeAs<XMLInfo>(amf::encodeAs(original));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, std::optional<std::string>("m"));
        // The list is a path of child positions: the first child of m is a, and the first child of
        // a is b, which holds y.
        EXPECT_EQ(back->childAttribute("y", {0, 0}), std::optional<std::string>("2"));
        // Nothing has built the children yet, so they are made from the XML on demand: a and c
        // give two, and without the XML there is nothing to make them from.
        EXPECT_EQ(back->readChildren()->size(), original->xml ? 2u : 0u);
    }
    // Children built before writing travel as infos.
    info->readChildren();
    // The children were built on the original just before, so they are written as part of it, and
    // the copy has them without its own readChildren call.
    auto back = amf::decodeAs<XMLInfo>(amf::encodeAs(info));
    ASSERT_TRUE(back && back->children);
    ASSERT_EQ(back->children->size(), 2u);
    EXPECT_EQ((*back->children)[0]->attribute("x"), std::optional<std::string>("1"));
    // The path with a single 0 stops at the first child, a, whose x is 1.
    EXPECT_EQ(back->childAttribute("x", {0}), std::optional<std::string>("1"));
}
