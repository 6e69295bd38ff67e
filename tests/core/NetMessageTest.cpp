/*
 * Checks how messages become AMF3 bytes and return, and how codecs are chained. The alias a class
 * is registered under is written as its class name, and on reading the same alias selects the
 * class; an unknown alias yields a generic object. Number, id and the remaining fields travel as
 * ordinary members. The fixture registers the test messages before each test, because reading back
 * typed objects depends on it. The codec test works on plain buffers and needs no serializer.
 */
#include <gtest/gtest.h>

#include "core/net/AMFSerializer.h"
#include "core/net/BaseCodec.h"
#include "core/net/NetMessage.h"
#include "platform/amf/Reader.h"
#include "support/TestMessages.h"

using namespace vt;
using namespace vt::test;

namespace {
class NetMessageTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestMessages(); }
    AMFSerializer ser;
};

// A codec that marks what passed through it.
class TagCodec : public ICodec {
public:
    explicit TagCodec(uint8_t tag) : tag_(tag) {}
    amf::ByteArrayPtr encode(const amf::ByteArrayPtr& src) override {
        // Works on a copy so that the caller's buffer stays as it was. The codec test passes the
        // same buffer in twice and would otherwise see 1, 2, 3, 9, 9 the second time.
        auto out = std::make_shared<amf::ByteArray>(*src);
        out->data.push_back(tag_);
        return out;
    }
    // Appends the tag just as encode does instead of removing it, so the bytes show that decoding
    // reached this codec.
    amf::ByteArrayPtr decode(const amf::ByteArrayPtr& src) override { return encode(src); }
    // Hands the next codec back without storing it, so nothing can run behind this one.
    std::shared_ptr<ICodec> joint(const std::shared_ptr<ICodec>& n) override { return n; }

private:
    uint8_t tag_;
};

// A record whose constructor sets a number other than the one it is registered under.
struct MisnumberedRecord : NetMessage {
    MisnumberedRecord() { msgNum = 7; }
};

// The class name of the typed object at the start of AMF3 bytes: marker, traits, then the name inline.
std::string wireClassName(const std::vector<uint8_t>& b) {
    // Accepts an object whose traits are written out in a single byte and whose name stands
    // inline; a reference to earlier traits or to an earlier string is refused.
    if (b.size() < 3 || b[0] != 0x0a || (b[1] & 0x83) != 0x03 || !(b[2] & 1)) return "<not an inline typed object>";
    // The low bit is the inline flag and the rest is the length: for the 7 characters of 1022004
    // the byte is 0x0f, and 0x0f >> 1 is 7. One length byte is read, which covers names of up to
    // 63 bytes.
    size_t len = b[2] >> 1;
    if (b.size() < 3 + len) return "<short>";
    return std::string(b.begin() + 3, b.begin() + 3 + static_cast<std::ptrdiff_t>(len));
}
}  // namespace

TEST_F(NetMessageTest, IdIsTheNumberAsTextFromTheFirstReadOn) {
    ShopBuyRequest m;
    // This first read builds the text and keeps it, so the new number below no longer reaches the
    // id, while setId still replaces it.
    EXPECT_EQ(m.getId(), "1022004");
    m.msgNum = 7;
    EXPECT_EQ(m.getId(), "1022004") << "a later change of msgNum does not change id";
    m.setId("custom");
    EXPECT_EQ(m.getId(), "custom");

    ShopBuyRequest fresh;
    fresh.msgNum = 7;
    EXPECT_EQ(fresh.getId(), "7") << "the number at the first read counts";
    EXPECT_TRUE(fresh.isNetMessage());
    EXPECT_EQ(fresh.toString(), "[7] vt.test::ShopBuyRequest");
}

// Messages of one class written one after another, none of whose ids was read before: each carries its number
// as its id, as the first did; one given an id of its own carries that.
TEST_F(NetMessageTest, EveryMessageOfAClassCarriesItsOwnId) {
    // A null entry leaves the id unset. The order matters: two unset ones in a row show that the
    // second is filled in like the first, and the one after "custom" shows that an id does not
    // carry over to the next message.
    const char* ids[] = {nullptr, nullptr, "custom", nullptr};
    for (const char* id : ids) {
        auto m = std::make_shared<ShopBuyResponse>();
        if (id) m->setId(id);
        auto back = amf::Reader(ser.serialize(amf::Value(m))->data).read().as<ShopBuyResponse>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getId(), id ? id : "1022005");
    }
}

TEST_F(NetMessageTest, WrittenUnderItsAliasWithNumberAndIdAsMembers) {
    auto m = std::make_shared<ShopBuyRequest>();
    m->goodsId = 42;
    auto bytes = ser.serialize(amf::Value(m));
    // Read back without the registry's help: a generic object under the alias.
    amf::Value generic = amf::Reader(bytes->data).read();
    ASSERT_TRUE(generic.isTyped()) << "the alias is registered, so it reads back typed";
    auto back = generic.as<ShopBuyRequest>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->goodsId, 42);
    EXPECT_EQ(back->msgNum, 1022004);
    EXPECT_EQ(back->getId(), "1022004");
    // Searches the raw bytes, independently of the reader: AMF3 stores strings as UTF-8, so alias
    // and member names can be found as plain text.
    std::string text(bytes->data.begin(), bytes->data.end());
    EXPECT_NE(text.find("1022004"), std::string::npos);
    EXPECT_NE(text.find("msgNum"), std::string::npos);
    EXPECT_NE(text.find("id"), std::string::npos);
}

TEST_F(NetMessageTest, TheRegisteredAliasIsTheClassNameOnTheWireWhateverMsgNumSays) {
    // The alias 2022009 and the number 7 differ on purpose, so the bytes tell which of the two the
    // writer takes as class name.
    amf::registerClass<MisnumberedRecord>("2022009");
    EXPECT_EQ(wireClassName(ser.serialize(amf::Value(std::make_shared<ShopBuyRequest>()))->data), "1022004");

    auto odd = std::make_shared<MisnumberedRecord>();
    auto bytes = ser.serialize(amf::Value(odd));
    EXPECT_EQ(wireClassName(bytes->data), "2022009");
    auto back = ser.deserialize(bytes).as<MisnumberedRecord>();
    ASSERT_TRUE(back) << "read back under its registered number";
    EXPECT_EQ(back->msgNum, 7) << "msgNum travels as an ordinary member";
}

TEST_F(NetMessageTest, ServiceIdTravelsWithTheMessage) {
    auto m = std::make_shared<ZoneLoginRequest>();
    m->serviceId = "zone_101";
    m->token = "t";
    auto back = ser.deserialize(ser.serialize(amf::Value(m))).as<ZoneLoginRequest>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->serviceId, "zone_101");
    EXPECT_EQ(back->token, "t");

    auto unset = std::make_shared<ZoneLoginRequest>();
    auto bytes = ser.serialize(amf::Value(unset));
    auto again = ser.deserialize(bytes).as<ZoneLoginRequest>();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->serviceId.has_value()) << "an unset service id travels as null, not as empty text";
}

TEST_F(NetMessageTest, UnregisteredNumberReadsAsAGenericObject) {
    auto bytes = std::make_shared<amf::ByteArray>();
    // No class is registered for 1099001. The generic object keeps the name and the members, and
    // asking for it as a NetMessage gives an empty result instead of an exception.
    bytes->data = ser.serialize(serverObject("1099001", 1099001, {{"x", amf::Value(1)}}))->data;
    amf::Value v = ser.deserialize(bytes);
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.asObject()->className(), "1099001");
    EXPECT_EQ(v.get("x").toInt(), 1);
    EXPECT_FALSE(v.as<NetMessage>());
}

TEST_F(NetMessageTest, DeserializeReadsOnlyTheFirstValue) {
    auto two = ser.serialize(amf::Value(std::make_shared<ShopError>()));
    auto second = ser.serialize(amf::Value(std::string("tail")));
    // Puts two complete values into one buffer; the bytes left after the first must neither raise
    // an error nor change the result.
    two->data.insert(two->data.end(), second->data.begin(), second->data.end());
    amf::Value v = ser.deserialize(two);
    EXPECT_TRUE(v.as<ShopError>());
}

TEST_F(NetMessageTest, MalformedBytesRaise) {
    auto bad = std::make_shared<amf::ByteArray>();
    // An object marker followed by a variable-length number: both 0xff bytes have the continuation
    // bit set, so the data ends in the middle of it.
    bad->data = {0x0a, 0xff, 0xff};
    EXPECT_THROW(ser.deserialize(bad), std::exception);
}

TEST_F(NetMessageTest, CodecChainIsIdentityUntilJoined) {
    BaseCodec base;
    auto buf = std::make_shared<amf::ByteArray>();
    buf->data = {1, 2, 3};
    EXPECT_EQ(base.encode(buf), buf) << "the very buffer";
    EXPECT_EQ(base.decode(buf), buf);

    auto second = std::make_shared<TagCodec>(9);
    // The result is the codec just added, not the one joint was called on, so a chained call would
    // go on from the new end.
    EXPECT_EQ(base.joint(second), second);
    auto enc = base.encode(buf);
    EXPECT_NE(enc, buf);
    EXPECT_EQ(enc->data, (std::vector<uint8_t>{1, 2, 3, 9}));
    EXPECT_EQ(base.decode(buf)->data, (std::vector<uint8_t>{1, 2, 3, 9})) << "decoding walks the same direction";
}
