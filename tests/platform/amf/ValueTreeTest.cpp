#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/amf/DecodeHeap.h"
#include "platform/amf/DecodeHeapUse.h"
#include "platform/amf/NodeArena.h"

using namespace vt::amf;

// How a decoded tree holds its strings, names and elements. The sanitizer build checks the lifetimes: a view
// or element read after its block was freed is a use after free.

namespace {

struct Small : Typed {
    int32_t keep = 0;
    void fields(Fields& f) override { f("keep", keep); }
};
const bool registered = [] {
    registerClass<Small>("vt.test.TreeSmall");
    return true;
}();

}  // namespace

TEST(AmfValueTree, StringsOfOneDecodeAreSharedAndOutliveTheTree) {
    const std::string text = "a text long enough to be no short string";
    const Value wire(makeArray({text, text, makeObject({}, {{"name", text}})}));
    Value tree = decode(encode(wire));
    const auto& dense = tree.asArray()->dense;
    EXPECT_EQ(dense[0].asString().data(), dense[1].asString().data()) << "one block for the repeated string";
    EXPECT_EQ(dense[0].asString().data(), dense[2].get("name").asString().data());
    const Value kept = dense[1];
    const Str name = dense[2].asObject()->traits().names[0];
    const std::string_view view = kept.asString();
    tree = Value();
    EXPECT_EQ(view, text) << "the kept value keeps its view";
    EXPECT_EQ(name, "name");
}

TEST(AmfValueTree, AStringWhoseValuesWereAllDroppedReadsBackWhenReferredToAgain) {
    // The record drops the member it does not list; the string comes again as a reference afterwards.
    for (const std::string& text : {std::string("short text"), std::string(400, 'x')}) {
        SCOPED_TRACE(text.size());
        auto row = makeObject("vt.test.TreeSmall", {{"gone", text}, {"keep", 1}});
        const auto bytes = encode(Value(makeArray({Value(row), text, text})));
        const Value back = decode(bytes);
        ASSERT_TRUE(back.asArray()->dense[0].as<Small>());
        EXPECT_EQ(back.asArray()->dense[0].as<Small>()->keep, 1);
        EXPECT_EQ(back.asArray()->dense[1].asString(), text);
        EXPECT_EQ(back.asArray()->dense[2].asString(), text);
    }
}

TEST(AmfValueTree, ObjectsReadWithOneTraitsShareThemUntilOneChanges) {
    auto row = [](int i) { return Value(makeObject("some.Row", {{"a", i}, {"b", "x"}})); };
    const Value back = decode(encode(Value(makeArray({row(1), row(2), row(3)}))));
    Object& o1 = *back.asArray()->dense[0].asObject();
    Object& o2 = *back.asArray()->dense[1].asObject();
    Object& o3 = *back.asArray()->dense[2].asObject();
    EXPECT_EQ(&o1.traits(), &o2.traits()) << "names held once per traits";

    o1.addSealed("c", 3);
    o2.setClassName("other.Row");
    EXPECT_TRUE(o3.remove("a"));
    EXPECT_EQ(o1.sealedCount(), 3u);
    EXPECT_EQ(o1.sealedName(2), "c");
    EXPECT_EQ(o1.className(), "some.Row");
    EXPECT_EQ(o2.className(), "other.Row");
    EXPECT_EQ(o2.sealedCount(), 2u);
    EXPECT_EQ(o3.sealedCount(), 1u);
    EXPECT_EQ(o3.sealedName(0), "b");
    EXPECT_FALSE(o3.remove("a"));

    // Written back, each object goes with the shape it has now.
    const Value again = decode(encode(back));
    EXPECT_TRUE(again.equals(back));
    EXPECT_EQ(again.asArray()->dense[0].get("c").asInt(), 3);
    EXPECT_EQ(again.asArray()->dense[1].asObject()->className(), "other.Row");
    EXPECT_TRUE(again.asArray()->dense[2].get("a").isUndefined());
}

TEST(AmfValueTree, DecodedContainersGrowPastTheRoomTheyWereReadInto) {
    const Value back = decode(encode(Value(makeArray({"a", "b", makeObject({}, {{"x", 1}, {"y", "z"}})}))));
    Array& a = *back.asArray();
    for (int i = 0; i < 100; ++i) a.dense.push_back(i);
    EXPECT_EQ(a.dense[1].asString(), "b");
    EXPECT_EQ(a.dense[102].asInt(), 99);

    Object& o = *a.dense[2].asObject();
    o.addSealed("w", 2.5);
    o.set("x", 7);
    EXPECT_EQ(o.find("y")->asString(), "z");
    EXPECT_EQ(o.find("x")->asInt(), 7);

    // Moved out of a container whose block holds the elements: they move, the block stays with the array.
    const Value other = decode(encode(Value(makeArray({"p", "q"}))));
    Seq<Value> taken = std::move(other.asArray()->dense);
    EXPECT_TRUE(other.asArray()->dense.empty());
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].asString(), "q");
}

TEST(AmfValueTree, AReferenceKindHeldTwiceInOneTreeIsWrittenOnce) {
    // Two values share one holder of the byte array (its own count is one): still one object, written once.
    auto bytes = std::make_shared<ByteArray>();
    bytes->data = {1, 2, 3};
    auto ints = std::make_shared<VectorInt>();
    ints->items = {4, 5};
    auto dict = std::make_shared<Dictionary>();
    dict->entries.emplace_back(Value("k"), Value(6));
    for (Value held : {Value(std::move(bytes)), Value(std::move(ints)), Value(std::move(dict))}) {
        SCOPED_TRACE(static_cast<int>(held.type()));
        const Value back = decode(encode(Value(makeArray({held, held}))));
        const auto& d = back.asArray()->dense;
        ASSERT_EQ(d[0].type(), held.type());
        EXPECT_TRUE(d[0].equals(held));
        switch (held.type()) {
            case Type::ByteArray: EXPECT_EQ(d[0].asByteArray(), d[1].asByteArray()); break;
            case Type::VectorInt: EXPECT_EQ(d[0].asVectorInt(), d[1].asVectorInt()); break;
            default: EXPECT_EQ(d[0].asDictionary(), d[1].asDictionary()); break;
        }
    }
}

TEST(AmfValueTree, ADecodedTreeCountsEachContainerOnceForEachPlaceThatHoldsIt) {
    // The decode's own counts (its object table's, those of the traits it shares) are given back when it ends.
    const Value shared(makeObject("some.Row", {{"a", 1}}));
    const Value tags(makeArray({"x", "y"}));
    const Value other(makeObject("some.Row", {{"a", 2}}));
    const Value back = decode(encode(Value(makeArray({shared, other, shared, tags, tags}))));
    const auto& d = back.asArray()->dense;
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(back.asArray().use_count(), 1);
    EXPECT_EQ(d[0].asObject(), d[2].asObject());
    EXPECT_EQ(d[0].asObject().use_count(), 2) << "held at 0 and 2";
    EXPECT_EQ(d[1].asObject().use_count(), 1);
    EXPECT_EQ(d[3].asArray().use_count(), 2);
    EXPECT_EQ(d[0].asObject()->traitsPtr().use_count(), 2) << "the two objects read with these traits";
}

TEST(AmfValueTree, AStringEveryRowRepeatsLivesUntilItsLastValueAndNoLonger) {
    if (!DecodeHeap::enabled()) GTEST_SKIP() << "the decode heap is off in this build";
    // Large enough that the tree lies in the decode heap's chunks, whose use is measured; every row repeats
    // one string by reference.
    const std::string tag = "a tag every row repeats";
    auto rows = makeArray();
    for (int i = 0; i < 6000; ++i)
        rows->dense.push_back(makeObject({}, {{"id", "row " + std::to_string(i)}, {"tag", tag}}));
    const auto bytes = encode(Value(rows));
    ASSERT_GE(bytes.size(), DecodeHeap::kMinInput);
    const size_t before = decodeHeapBytesInUse();
    Value tree = decode(bytes);
    Value kept = tree.asArray()->dense[5999].get("tag");
    tree = Value();
    NodeArena::flushDrops();
    EXPECT_GT(decodeHeapBytesInUse(), before) << "the kept string holds its chunk";
    EXPECT_EQ(kept.asString(), tag);
    kept = Value();
    NodeArena::flushDrops();
    EXPECT_EQ(decodeHeapBytesInUse(), before) << "every chunk came back";
}

TEST(AmfValueTree, ContainersReadBeforeARecordKeepTheirIdentityAndCountsThroughIt) {
    // The record refers to the object and drops it (no field takes it); the array and the object come again
    // by reference after it.
    const Value obj(makeObject({}, {{"x", 1}}));
    const Value arr(makeArray({"p", "q"}));
    auto rec = makeObject("vt.test.TreeSmall", {{"keep", 5}, {"other", obj}, {"more", arr}});
    const Value back = decode(encode(Value(makeArray({obj, arr, Value(rec), obj, arr}))));
    const auto& d = back.asArray()->dense;
    ASSERT_EQ(d.size(), 5u);
    ASSERT_TRUE(d[2].as<Small>());
    EXPECT_EQ(d[2].as<Small>()->keep, 5);
    EXPECT_EQ(d[3].asObject(), d[0].asObject());
    EXPECT_EQ(d[4].asArray(), d[1].asArray());
    EXPECT_EQ(d[0].asObject().use_count(), 2) << "held at 0 and 3; the record's copy was dropped";
    EXPECT_EQ(d[1].asArray().use_count(), 2);
    EXPECT_EQ(d[4].asArray()->dense[1].asString(), "q");
}

TEST(AmfValueTree, AReaderKeptToItsThreadReadsOneValue) {
    // Its table does not count the containers of the value it gave: a second read could refer to them after
    // the caller dropped them.
    const Value first(makeArray({1}));
    std::vector<uint8_t> bytes = encode(first);
    const std::vector<uint8_t> second = encode(Value(2));
    bytes.insert(bytes.end(), second.begin(), second.end());
    Reader r(bytes);
    r.keepToThisThread();
    EXPECT_TRUE(r.read().isArray());
    EXPECT_THROW(r.read(), std::logic_error);
}

// A tree whose rows share more strings and objects than the free gathers the drops of at once: the free gives
// every count back before it returns, also those of a shared object whose last holder it was (its own strings
// come back into the gathered drops while they are given).
TEST(AmfValueTree, FreeingATreeGivesEverySharedCountBackBeforeItReturns) {
    if (!DecodeHeap::enabled()) GTEST_SKIP() << "the decode heap is off in this build";
    constexpr int kPool = 300;
    std::vector<Value> pool;
    for (int k = 0; k < kPool; ++k)
        pool.emplace_back(makeObject({}, {{"name", "pooled name " + std::to_string(k)}, {"k", k}}));
    auto rows = makeArray();
    for (int i = 0; i < 4000; ++i)
        rows->dense.push_back(makeObject({}, {{"id", "row " + std::to_string(i)},
                                              {"tag", "pooled tag " + std::to_string(i % kPool)},
                                              {"ref", pool[static_cast<size_t>(i * 7 % kPool)]}}));
    const auto bytes = encode(Value(rows));
    ASSERT_GE(bytes.size(), DecodeHeap::kMinInput);
    const size_t before = decodeHeapBytesInUse();
    Value tree = decode(bytes);
    std::vector<ObjectPtr> keptObjects;
    std::vector<Value> keptTags;
    for (int i = 0; i < kPool; i += 2) {
        const Value& row = tree.asArray()->dense[static_cast<size_t>(i)];
        keptObjects.push_back(row.get("ref").asObject());
        keptTags.push_back(row.get("tag"));
    }
    tree = Value();
    for (size_t n = 0; n < keptObjects.size(); ++n) {
        const int k = static_cast<int>(n * 2 * 7 % kPool);
        EXPECT_EQ(keptObjects[n].use_count(), 1) << k;
        EXPECT_EQ(Value(keptObjects[n]).get("name").asString(), "pooled name " + std::to_string(k));
        EXPECT_EQ(keptTags[n].asString(), "pooled tag " + std::to_string(n * 2));
    }
    keptObjects.clear();
    keptTags.clear();
    NodeArena::flushDrops();
    EXPECT_EQ(decodeHeapBytesInUse(), before) << "every chunk came back";
}

// A Reader that reads several values (a message's body) may give them to other threads: a string of an
// earlier value whose values were all dropped elsewhere is read back whole when a later value refers to it, and
// lives on after the Reader.
TEST(AmfValueTree, AStringOfAnEarlierReadDroppedOnAnotherThreadReadsBackLater) {
    if (!DecodeHeap::enabled()) GTEST_SKIP() << "the decode heap is off in this build";
    const std::string text = "a text of the first value";
    std::vector<uint8_t> out;
    Writer w(out);
    auto bulk = std::make_shared<ByteArray>();
    bulk->data.assign(DecodeHeap::kMinInput, 7);  // a large input: its strings go in decode-heap chunks
    w.write(Value(bulk));
    w.write(Value(text));
    w.write(Value(text));  // a reference to the string before
    const size_t before = decodeHeapBytesInUse();
    Value second;
    {
        Reader r(out);
        ASSERT_EQ(r.read().asByteArray()->data.size(), DecodeHeap::kMinInput);
        Value first = r.read();
        ASSERT_EQ(first.asString(), text);
        std::thread([v = std::move(first)]() mutable { v = Value(); }).join();
        second = r.read();
    }
    NodeArena::flushDrops();
    EXPECT_EQ(second.asString(), text);
    EXPECT_GT(decodeHeapBytesInUse(), before) << "the string kept holds its chunk";
    second = Value();
    NodeArena::flushDrops();
    EXPECT_EQ(decodeHeapBytesInUse(), before);
}
