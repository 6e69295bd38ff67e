/*
 * Checks that MRect and MPoint travel through the AMF codec under their class aliases. One test
 * builds data by hand, encodes it and reads it into a record with typed fields; the other writes
 * real objects and reads them back. The aliases must be registered before decoding can turn a
 * named object into its type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/geom/MPoint.h"
#include "display/geom/MRect.h"
#include "platform/amf/Codec.h"

namespace vt {
namespace {

// A design record holding the two geometry objects in its fields.
struct BattleArea : amf::Typed {
    std::shared_ptr<MRect> area;
    std::vector<std::shared_ptr<MPoint>> starts;
    // Ties each member to its name in the data, so the record is filled by name and not by
    // position.
    void fields(amf::Fields& f) override {
        f("area", area);
        f("starts", starts);
    }
};

struct Registered {
    Registered() {
        MPoint::registerAlias();
        MRect::registerAlias();
    }
};
// Constructed during static initialisation, so the aliases are known before a test runs.
const Registered registered;

amf::ObjectPtr typed(const std::string& cls, amf::Members sealed) {
    auto o = amf::makeObject(cls, std::move(sealed));
    o->setDynamic(false);
    return o;
}

TEST(GeometryRecords, ReadFromDesignDataUnderTheirAliasesWithExtraMembers) {
    // As a design file might carry them: extra members and integer-coded numbers.
    auto rect = typed(MRect::ALIAS, {{"x", int32_t(10)}, {"y", 20.0}, {"width", int32_t(100)}, {"height", 50.0},
                                     {"bottom", int32_t(999)}, {"name", "block"}});
    auto point = typed(MPoint::ALIAS, {{"x", 1.5}, {"y", int32_t(-3)}, {"z", int32_t(7)}});
    auto record = amf::makeObject();
    record->set("area", rect);
    // The null entry must survive as an empty pointer, so the list keeps its length of two.
    record->set("starts", amf::makeArray({point, amf::Null{}}));
    auto bytes = amf::encode(record);

    std::shared_ptr<BattleArea> read;
    amf::fromValue(amf::decode(bytes), read);
    ASSERT_TRUE(read);
    BattleArea& area = *read;
    ASSERT_TRUE(area.area);
    EXPECT_EQ(area.area->left(), 10);
    // The far edges are computed: 10 + 100 = 110 and 20 + 50 = 70. The stored bottom of 999 is
    // ignored.
    EXPECT_EQ(area.area->right(), 110);
    EXPECT_EQ(area.area->top(), 20);
    EXPECT_EQ(area.area->bottom(), 70);
    ASSERT_EQ(area.starts.size(), 2u);
    ASSERT_TRUE(area.starts[0]);
    EXPECT_EQ(area.starts[0]->x, 1.5);
    EXPECT_EQ(area.starts[0]->y, -3);
    EXPECT_FALSE(area.starts[1]);
}

TEST(GeometryRecords, WriteBackUnderTheirAliases) {
    auto r = std::make_shared<MRect>(1, 2, 3, 4);
    EXPECT_EQ(r->amfAlias(), MRect::ALIAS);
    EXPECT_EQ(MPoint().amfAlias(), MPoint::ALIAS);
    auto back = amf::decodeAs<MRect>(amf::encodeAs(r));
    ASSERT_TRUE(back);
    // Edges again come from the sizes: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(back->right(), 4);
    EXPECT_EQ(back->bottom(), 6);
    EXPECT_EQ(MRect().bottom(), 0);
}

}  // namespace
}  // namespace vt
