/*
 * Checks the field lists that VT_FIELDS_OF generates: calling fields() on a record fills an
 * amf::Fields with a name and an address per member, in the order of the list. Names alone would
 * not reveal a member paired with the wrong storage, so the tests also compare addresses with
 * those of the record itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/amf/FieldList.h"

using namespace vt;

namespace {

// As many members as one list takes.
struct WideRecord : amf::Typed {
    int32_t m01 = 0, m02 = 0, m03 = 0, m04 = 0, m05 = 0, m06 = 0, m07 = 0, m08 = 0, m09 = 0, m10 = 0, m11 = 0, m12 = 0;
    int32_t m13 = 0, m14 = 0, m15 = 0, m16 = 0, m17 = 0, m18 = 0, m19 = 0, m20 = 0, m21 = 0, m22 = 0, m23 = 0, m24 = 0;
    int32_t m25 = 0, m26 = 0, m27 = 0, m28 = 0, m29 = 0, m30 = 0, m31 = 0, m32 = 0, m33 = 0, m34 = 0, m35 = 0, m36 = 0;
    int32_t m37 = 0, m38 = 0, m39 = 0, m40 = 0, m41 = 0, m42 = 0, m43 = 0, m44 = 0, m45 = 0, m46 = 0, m47 = 0, m48 = 0;
    VT_FIELDS_OF(amf::Typed, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17,
                 m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37,
                 m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48)
};

struct RenamedRecord : amf::Typed {
    std::string heroId;
    bool autoOn = false;
    int32_t level = 0;
    // The parenthesised pair sets a wire name apart from the member's: `auto` is a keyword and
    // can't name a member.
    VT_FIELDS_OF(amf::Typed, heroId, ("auto", autoOn), level)
};

// A list continues its base's.
struct ExtendedRecord : RenamedRecord {
    double rate = 0;
    VT_FIELDS_OF(RenamedRecord, rate)
};

// Copies the names into strings, so the result does not depend on `f`, which ends with the call.
std::vector<std::string> namesOf(amf::Typed& t) {
    amf::Fields f;
    t.fields(f);
    std::vector<std::string> out;
    for (size_t i = 0; i < f.size(); ++i) out.emplace_back(f[i].name);
    return out;
}

}  // namespace

TEST(FieldListTest, EveryMemberOfTheLongestListInOrderAtItsOwnAddress) {
    WideRecord r;
    amf::Fields f;
    r.fields(f);
    ASSERT_EQ(f.size(), 48u);
    EXPECT_EQ(f[0].name, "m01");
    EXPECT_EQ(f[0].addr, &r.m01);
    // Indices start at 0, so entry 23 is m24.
    EXPECT_EQ(f[23].name, "m24");
    EXPECT_EQ(f[23].addr, &r.m24);
    EXPECT_EQ(f[47].name, "m48");
    EXPECT_EQ(f[47].addr, &r.m48);
}

TEST(FieldListTest, PairsGiveTheirWireNameAndBasesComeFirst) {
    ExtendedRecord r;
    EXPECT_EQ(namesOf(r), (std::vector<std::string>{"heroId", "auto", "level", "rate"}));
    amf::Fields f;
    r.fields(f);
    EXPECT_EQ(f[1].addr, &r.autoOn);
    EXPECT_EQ(f[3].addr, &r.rate);
}
