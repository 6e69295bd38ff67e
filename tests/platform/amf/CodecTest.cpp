#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "TestValues.h"
#include "platform/amf/Codec.h"

using namespace vt::amf;
using vt::amf::test::fromHex;
using vt::amf::test::toHex;

namespace {
ObjectPtr anon(Members sealed, Members dynamicMembers = {}, bool dynamic = false) {
    auto o = makeObject({}, std::move(sealed), std::move(dynamicMembers));
    o->setDynamic(dynamic);
    return o;
}
}  // namespace

TEST(AmfCodec, KnownEncodings) {
    auto shared = anon({}, {}, true);
    auto x1 = anon({{"a", 1}});
    auto x2 = anon({{"a", 2}});
    auto mixed = makeArray({1});
    mixed->assoc = {{"k", true}};
    struct Case {
        const char* what;
        Value v;
        const char* hex;
    };
    const std::vector<Case> cases = {
        {"zero", 0, "0400"},
        {"largest 1-byte int", 127, "047f"},
        {"smallest 2-byte int", 128, "048100"},
        {"largest 2-byte int", 16383, "04ff7f"},
        {"smallest 3-byte int", 16384, "04818000"},
        {"largest 3-byte int", 2097151, "04ffff7f"},
        {"smallest 4-byte int", 2097152, "0480c08000"},
        {"largest 29-bit int", (1 << 28) - 1, "04bfffffff"},
        {"one past the 29-bit range goes as double", 1 << 28, "0541b0000000000000"},
        {"minus one", -1, "04ffffffff"},
        {"minus 129", -129, "04ffffff7f"},
        {"smallest 29-bit int", -(1 << 28), "04c0808000"},
        {"one below the 29-bit range goes as double", -(1 << 28) - 1, "05c1b0000001000000"},
        {"int64 beyond int32", Value(int64_t{1} << 40), "054270000000000000"},
        {"uint32 beyond int32", Value(uint32_t{4000000000u}), "0541edcd6500000000"},
        {"integral double stays double", 17.0, "054031000000000000"},
        {"empty string", "", "0601"},
        {"CJK string", "烈焰斩", "0613e78388e784b0e696a9"},
        {"string reference", makeArray({"ab", "ab"}), "0905010605616206" "00"},
        {"empty strings never enter the table", makeArray({"", "a", "a"}), "090701060106036106" "00"},
        {"object reference", makeArray({shared, shared}), "0905010a0b01010a02"},
        {"traits reference", makeArray({x1, x2}), "0905010a13010361" "04010a010402"},
        {"dense and associative parts", mixed, "0903036b03010401"},
        {"dynamic members", anon({}, {{"x", Null{}}, {"y", 2}}, true), "0a0b010378010379040201"},
        {"sealed and dynamic", anon({{"s", 0}}, {{"d", false}}, true), "0a1b010373040003640201"},
        {"class name", [] { auto o = anon({{"id", "sk_1"}}); o->setClassName("vt.hero.Skill"); return Value(o); }(),
         "0a131b76742e6865726f2e536b696c6c05696406" "09736b5f31"},
        {"date", Date{1234567890000.0}, "08014271f71fb0450000"},
        {"xml document", Xml{"<a/>", true}, "07093c612f3e"},
        {"byte array", [] { auto b = std::make_shared<ByteArray>(); b->data = {1, 2, 3}; return Value(b); }(), "0c07010203"},
        {"vector of int", [] { auto v = std::make_shared<VectorInt>(); v->items = {1, -1}; return Value(v); }(), "0d050000000001ffffffff"},
        {"fixed vector of uint", [] { auto v = std::make_shared<VectorUInt>(); v->fixed = true; v->items = {4000000000u}; return Value(v); }(), "0e0301ee6b2800"},
        {"dictionary", [] { auto d = std::make_shared<Dictionary>(); d->entries = {{1, "a"}}; return Value(d); }(), "11030004010603" "61"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toHex(encode(c.v)), c.hex) << c.what;
        Value back = decode(fromHex(c.hex));
        EXPECT_TRUE(back.equals(c.v)) << c.what;
    }
}

TEST(AmfCodec, ReferenceIndexesPastOneByteUseLongerForms) {
    // 70 distinct strings then a reference to the 65th (slot 64 needs a 2-byte U29); 40 classes of traits
    // then a traits reference to slot 33.
    auto a = makeArray();
    for (int i = 0; i < 70; ++i) a->dense.emplace_back("s" + std::to_string(i));
    a->dense.emplace_back("s64");
    auto bytes = encode(a);
    ASSERT_EQ(toHex({bytes.end() - 3, bytes.end()}), "068100");
    EXPECT_TRUE(decode(bytes).equals(a));

    auto objs = makeArray();
    for (int i = 0; i < 40; ++i) objs->dense.emplace_back(anon({{"m" + std::to_string(i), i}}));
    objs->dense.emplace_back(anon({{"m33", 0}}));
    bytes = encode(objs);
    // traits slot 33: (33 << 2 | 1) = 133 = 81 05
    EXPECT_EQ(toHex({bytes.end() - 5, bytes.end()}), "0a81050400");
    EXPECT_TRUE(decode(bytes).equals(objs));
}

TEST(AmfCodec, RoundTripsEveryKind) {
    auto bytes = std::make_shared<ByteArray>();
    bytes->data = {0, 255, 7};
    auto vi = std::make_shared<VectorInt>();
    vi->items = {std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max()};
    auto vu = std::make_shared<VectorUInt>();
    vu->items = {0, 0xffffffffu};
    vu->fixed = true;
    auto vd = std::make_shared<VectorDouble>();
    vd->items = {-0.5, 1e300, std::numeric_limits<double>::infinity()};
    auto vo = std::make_shared<VectorObject>();
    vo->typeName = "vt.Thing";
    vo->items = {Value(anon({{"a", 1}})), Null{}};
    auto dict = std::make_shared<Dictionary>();
    dict->weakKeys = true;
    dict->entries = {{Value(makeArray()), "array key"}, {"k", 2.5}, {Null{}, Undefined{}}};
    auto arr = makeArray({Undefined{}, Null{}, true, false, 0, -7, 3.25, "名字"});
    arr->assoc = {{"when", Date{-1000.0}}, {"x", Xml{"<x/>", false}}};
    auto typedName = anon({{"a", "b"}}, {{"dyn", 1}}, true);
    typedName->setClassName("not.registered.Class");
    Value all(makeArray({Value(arr), Value(bytes), Value(vi), Value(vu), Value(vd), Value(vo), Value(dict),
                         Value(typedName), Value(anon({}))}));
    Value back = decode(encode(all));
    EXPECT_TRUE(back.equals(all));
    EXPECT_EQ(back.asArray()->dense[7].asObject()->className(), "not.registered.Class");

    double nan = decode(encode(std::numeric_limits<double>::quiet_NaN())).asDouble();
    EXPECT_TRUE(std::isnan(nan));
}

TEST(AmfCodec, SharedValuesStayShared) {
    auto inner = makeArray({1, 2});
    auto outer = makeArray({Value(inner), Value(inner)});
    outer->dense.push_back(Value(outer));  // a cycle
    const auto bytes = encode(outer);
    outer->dense.clear();
    // Refused by default: the array refers to itself before its reading has finished.
    try {
        decode(bytes);
        ADD_FAILURE() << "a cycle was accepted";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "AMF3: reference to object 0 whose reading has not finished (a cycle) (at byte 14)");
    }
    Reader r(bytes);
    r.acceptCycles(true);
    Value back = r.read();
    const auto& d = back.asArray()->dense;
    EXPECT_EQ(d[0].asArray(), d[1].asArray());
    EXPECT_EQ(d[2].asArray(), back.asArray());
    vt::amf::test::cutCycles(back);
}

TEST(AmfCodec, OneValuePerReadLeavesTheRestUnread) {
    auto bytes = fromHex("0401" "0607666f6f" "ff");
    size_t end = 0;
    EXPECT_EQ(decode(bytes, &end).asInt(), 1);
    EXPECT_EQ(end, 2u);
    Reader r(bytes);
    EXPECT_EQ(r.read().asInt(), 1);
    EXPECT_EQ(r.read().asString(), "foo");
    EXPECT_EQ(r.position(), 7u);
    EXPECT_THROW(r.read(), DecodeError);  // the stray byte is only looked at when asked for
}

TEST(AmfCodec, WriterDoesNotMistakeAFreedAddressForAWrittenValue) {
    std::vector<uint8_t> out;
    Writer w(out);
    for (int i = 0; i < 50; ++i) w.write(Value(makeArray({i})));  // each temporary dies after its write
    Reader r(out);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.read().asArray()->dense.at(0).asInt(), i);
}

TEST(AmfCodec, EmptyNamesCannotEndMembersEarly) {
    auto a = makeArray({1});
    a->assoc = {{"", 5}, {"k", 6}};
    auto o = anon({}, {{"", 1}, {"m", 2}}, true);
    Value back = decode(encode(makeArray({Value(a), Value(o)})));
    EXPECT_EQ(back.asArray()->dense[0].get("k").asInt(), 6);
    EXPECT_EQ(back.asArray()->dense[1].get("m").asInt(), 2);
    EXPECT_EQ(back.asArray()->dense[1].get("").asInt(), 1) << "written as a sealed member, which the reader accepts";
}

// A string sent again goes as a reference to the first: the reader finds it again in its table (a short one
// kept there, a longer one where it stood in the input), whatever its header's length, and however far the
// table has grown since (it grows in segments of 4096 entries).
TEST(AmfCodec, StringReferencesToHeadersOfEveryLength) {
    auto check = [](const std::vector<Value>& items) {
        const auto bytes = encode(Value(makeArray(items)));
        EXPECT_TRUE(decode(bytes).equals(Value(makeArray(items))));
        const auto typed = decodeAs<std::vector<std::string>>(bytes);
        ASSERT_EQ(typed.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(typed[i], items[i].asString()) << i;
    };
    std::vector<Value> longOnes;
    for (int twice = 0; twice < 2; ++twice)
        for (size_t len : {1, 15, 16, 63, 64, 8191, 8192, (1 << 20) - 1, 1 << 20})
            longOnes.emplace_back(std::string(len, static_cast<char>('a' + len % 26)));
    check(longOnes);
    std::vector<Value> many;
    for (int i = 0; i < 5000; ++i) many.emplace_back("s" + std::to_string(i));
    for (int i : {0, 1, 2500, 4095, 4096, 4998, 4999}) many.emplace_back("s" + std::to_string(i));
    check(many);
}

// Object references to containers on both sides of the object table's and the lazy marks' segment boundaries
// (2,048 slots, 4,096 marks): read as values, and into C++ members, where each inner array is read lazily and
// a reference replays it from its mark.
TEST(AmfCodec, ObjectReferencesAcrossTheTablesSegments) {
    auto outer = makeArray();
    std::vector<ArrayPtr> inner;
    for (int i = 0; i < 5000; ++i) {
        inner.push_back(makeArray({i, -i}));
        outer->dense.emplace_back(inner.back());
    }
    // The outer array is slot 0: inner array k is slot k + 1.
    const int refs[] = {0, 1, 2046, 2047, 2048, 4094, 4095, 4096, 4999};
    for (int k : refs) outer->dense.emplace_back(inner[static_cast<size_t>(k)]);
    const auto bytes = encode(outer);
    const Value back = decode(bytes);
    ASSERT_TRUE(back.equals(outer));
    const auto& d = back.asArray()->dense;
    for (size_t n = 0; n < std::size(refs); ++n)
        EXPECT_EQ(d[5000 + n].asArray(), d[static_cast<size_t>(refs[n])].asArray()) << refs[n];
    const auto typed = decodeAs<std::vector<std::vector<int32_t>>>(bytes);
    ASSERT_EQ(typed.size(), 5000 + std::size(refs));
    for (size_t n = 0; n < std::size(refs); ++n)
        EXPECT_EQ(typed[5000 + n], (std::vector<int32_t>{refs[n], -refs[n]})) << refs[n];
}

// Integers of each U29 length, read as the last bytes of the input (fewer bytes left than the longest form) and
// with more after them; cut short, each is refused.
TEST(AmfCodec, IntegersOfEveryLengthWhereverTheyStand) {
    const struct {
        int32_t value;
        const char* hex;
    } cases[] = {
        {0x7f, "047f"},
        {0x3fff, "04ff7f"},
        {0x4000, "04818000"},
        {0x1fffff, "04ffff7f"},
        {0x200000, "0480c08000"},
        {0x0fffffff, "04bfffffff"},
        {-1, "04ffffffff"},
        {-0x10000000, "04c0808000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        const auto bytes = fromHex(c.hex);
        EXPECT_EQ(toHex(encode(Value(c.value))), c.hex);
        EXPECT_EQ(decode(bytes).asInt(), c.value);
        auto more = bytes;
        more.insert(more.end(), {0x04, 0x05});
        Reader r(more);
        EXPECT_EQ(r.read().asInt(), c.value);
        EXPECT_EQ(r.read().asInt(), 5);
        EXPECT_THROW(decode(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)), DecodeError);
    }
}

// Names drawn from a few short strings over "a", "s" and NUL, so that joined names of one object often spell
// another's: a value decoded and written again must still read back as itself.
TEST(AmfCodec, ObjectsWhoseNamesHoldNulRoundTripAndReencode) {
    std::mt19937 rng(20261231);
    const std::string alphabet("as\0", 3);
    auto name = [&](size_t maxLength) {
        std::string s;
        for (size_t n = rng() % (maxLength + 1); n > 0; --n) s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<Value> objects;
        for (int i = 0; i < 12; ++i) {
            auto o = makeObject(name(3));
            std::set<std::string> used;
            for (size_t k = rng() % 3; k > 0; --k) {
                std::string n = name(3);
                if (!n.empty() && used.insert(n).second) o->addSealed(n, Value(int32_t(rng() % 100)));
            }
            if (rng() % 2) {
                o->setDynamic(true);
                std::string n = name(2);
                if (!n.empty() && !used.count(n)) o->members.push_back({n, Value(int32_t(rng() % 100))});
            }
            objects.push_back(Value(o));
        }
        const Value all(makeArray(objects));
        const Value once = decode(encode(all));
        ASSERT_TRUE(once.equals(all));
        ASSERT_TRUE(decode(encode(once)).equals(all));
    }
}

// Objects of one layout whose dynamic members come in differing numbers: each takes room for as many as the one
// before it had, and one with more, fewer or none must still read back whole (and take members added later).
TEST(AmfCodec, DynamicMembersOfOneLayoutInDifferingNumbers) {
    const std::vector<size_t> counts = {6, 6, 9, 0, 3, 12, 1, 8, 8};
    std::vector<Value> objects;
    for (size_t n : counts) {
        Members dyn;
        for (size_t k = 0; k < n; ++k) dyn.push_back({"m" + std::to_string(k), Value(static_cast<double>(k) + 0.5)});
        objects.push_back(Value(anon({{"id", int32_t(n)}}, std::move(dyn), true)));
    }
    const Value all(makeArray(objects));
    const Value back = decode(encode(all));
    ASSERT_TRUE(back.equals(all));
    for (const Value& o : back.asArray()->dense) {
        setMember(o.asObject()->members, "added", Value(true));
        EXPECT_TRUE(o.get("added").asBool());
    }
    EXPECT_EQ(back.asArray()->dense[5].asObject()->members.size(), 13u);
}

// An empty name ends an array's associative part and an object's dynamic members in any of its U29 forms (a
// writer may send 0x01 as 80 01); the values after it belong to what follows. Each kind a row's element can
// take is read inside containers as at the top.
TEST(AmfCodec, MemberListsEndAtTheEmptyNameInEveryForm) {
    const struct {
        const char* end;
    } forms[] = {{"01"}, {"8001"}, {"808001"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.end);
        const std::string e = f.end;
        // [k: 1; {a: 1.5}, 7, "t", "t", true, null] with both lists ended by the form under test.
        const auto bytes = fromHex("090d" "036b" "0401" + e +            // array of 6, member "k" = 1
                                   "0a0b01" "0361" "053ff8000000000000" + e +  // {a: 1.5}
                                   "0407" "060374" "0604" "03" "01");
        const Value back = decode(bytes);
        const auto& a = *back.asArray();
        ASSERT_EQ(a.assoc.size(), 1u);
        EXPECT_EQ(back.get("k").asInt(), 1);
        ASSERT_EQ(a.dense.size(), 6u);
        ASSERT_EQ(a.dense[0].asObject()->members.size(), 1u);
        EXPECT_EQ(a.dense[0].get("a").asDouble(), 1.5);
        EXPECT_EQ(a.dense[1].asInt(), 7);
        EXPECT_EQ(a.dense[2].asString(), "t");
        EXPECT_TRUE(a.dense[3].asStr().sameAs(a.dense[2].asStr())) << "a reference shares the first one's block";
        EXPECT_TRUE(a.dense[4].asBool());
        EXPECT_TRUE(a.dense[5].isNull());
    }
}
