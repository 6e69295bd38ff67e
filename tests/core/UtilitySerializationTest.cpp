/*
 * Checks how records are written, listed, copied and packed through their fields() method, which
 * hands each member and its name to a visitor. The small record types below are chosen to differ
 * in just the ways the copy and the field list must cope with: inheritance, another number type, a
 * null pointer and a member that only one side has.
 */
#include <gtest/gtest.h>

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "platform/amf/Codec.h"
#include "platform/zip/Zip.h"

using namespace vt;

namespace {
struct BaseRecord : amf::Typed {
    std::string id;
    void fields(amf::Fields& f) override { f("id", id); }
};
// Calls the base's fields() first, so the inherited "id" leads the list and the order is id,
// level, name, pet.
struct HeroRecord : BaseRecord {
    int32_t level = 0;
    std::string name;
    std::shared_ptr<BaseRecord> pet;
    void fields(amf::Fields& f) override {
        BaseRecord::fields(f);
        f("level", level);
        f("name", name);
        f("pet", pet);
    }
};
// The defaults are marks: after a copy, a member that still holds -1, "keep" or "mine" was not
// written. It has no "id", so that field of the source finds no target.
struct HeroView : amf::Typed {
    double level = -1;  // another member type of the same name
    std::string name = "keep";
    std::shared_ptr<BaseRecord> pet = std::make_shared<BaseRecord>();
    std::string extra = "mine";
    void fields(amf::Fields& f) override {
        f("level", level);
        f("name", name);
        f("pet", pet);
        f("extra", extra);
    }
};
struct ShopBuy : amf::Typed {
    int32_t code = 0;
    void fields(amf::Fields& f) override { f("code", code); }
};
}  // namespace

TEST(UtilitySerialization, AliasesReadBackAsTheirClasses) {
    // Registration comes before encoding, because the alias is what links the written record to
    // its class when it is read back.
    Module::registerMessageClass<ShopBuy>(1022004);
    Module::registerDesignClassAlias<HeroRecord>("vt.hero.HeroContainer");
    EXPECT_EQ(amf::ClassRegistry::instance().aliasOf(typeid(ShopBuy)), "1022004");
    EXPECT_EQ(amf::ClassRegistry::instance().aliasOf(typeid(HeroRecord)), "vt.hero.HeroContainer");
    auto buy = std::make_shared<ShopBuy>();
    buy->code = 7;
    amf::Value back = amf::decode(amf::encode(amf::Value(buy)));
    ASSERT_TRUE(back.as<ShopBuy>());
    EXPECT_EQ(back.as<ShopBuy>()->code, 7);
}

TEST(UtilitySerialization, AllFieldsIncludeInheritedOnes) {
    EXPECT_EQ(Utility::getAllField<HeroRecord>(), (std::vector<std::string>{"id", "level", "name", "pet"}));
    // Compares addresses, not contents: both calls must return a reference to the same list.
    EXPECT_EQ(&Utility::getAllField<HeroRecord>(), &Utility::getAllField<HeroRecord>());  // cached
}

TEST(UtilitySerialization, CopyFieldValueSkipsNullsAndCopiesZeroes) {
    HeroRecord src;
    src.level = 0;
    src.name = "";
    HeroView dest;
    Utility::copyFieldValue(src, dest);
    EXPECT_EQ(dest.level, 0);      // zero is copied, across number types
    EXPECT_EQ(dest.name, "");      // an empty text is copied
    EXPECT_TRUE(dest.pet);         // a null record is not
    EXPECT_EQ(dest.extra, "mine"); // members src lacks stay
    // With the pointer set, the same copy now does replace the target's record.
    src.pet = std::make_shared<BaseRecord>();
    src.pet->id = "p1";
    src.level = 12;
    Utility::copyFieldValue(src, dest);
    EXPECT_EQ(dest.level, 12);
    ASSERT_TRUE(dest.pet);
    EXPECT_EQ(dest.pet->id, "p1");
}

// Packing and unpacking must give back an equal value, including nested arrays and mixed number
// types. Unpacking stops with a ZipError when the output would pass the limit or the bytes aren't
// compressed data.
TEST(UtilitySerialization, CompressedObjectsRoundTripAndBombsAreRefused) {
    auto obj = amf::makeObject();
    obj->set("guid", amf::Value("f-1"));
    obj->set("seq", amf::Value(amf::makeArray({amf::Value(1), amf::Value(2.5), amf::Value("x")})));
    auto packed = Utility::compressObjToByteArray(amf::Value(obj));
    EXPECT_TRUE(Utility::decompressByteArrayToObj(packed).equals(amf::Value(obj)));
    size_t saved = Utility::maxDecompressedBytes;
    // The limit is lowered to 1048576 bytes so that a block of 1048577 zeros, one byte too many,
    // is enough to pass it. It is a static field, so it is put back below.
    Utility::maxDecompressedBytes = 1 << 20;
    auto bomb = zip::compress(std::vector<uint8_t>(Utility::maxDecompressedBytes + 1, 0));
    EXPECT_THROW(Utility::decompressByteArrayToObj(bomb), zip::ZipError);
    Utility::maxDecompressedBytes = saved;
    EXPECT_THROW(Utility::decompressByteArrayToObj({1, 2, 3}), zip::ZipError);
}
