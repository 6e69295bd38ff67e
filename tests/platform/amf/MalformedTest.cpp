// Hostile and broken input: every fault is one DecodeError, never a read out of bounds, a crash or an
// allocation the input cannot justify.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "TestValues.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

using namespace vt::amf;
using vt::amf::test::cutCycles;
using vt::amf::test::fromHex;

namespace {

// `next` lets a row contain rows, so a decoded reference can make a row its own successor. Such a
// ring of shared_ptr never frees itself, which is why tests that may accept damaged input cut it.
struct Row : Typed {
    std::string id;
    int32_t n = 0;
    std::vector<std::string> tags;
    std::shared_ptr<Row> next;
    std::map<std::string, double> m;
    void fields(Fields& f) override {
        f("id", id);
        f("n", n);
        f("tags", tags);
        f("next", next);
        f("m", m);
    }
};
// The comma expression registers the class during static initialisation and then yields true, so
// the alias is known before any test decodes.
const bool rowRegistered = (registerClass<Row>("vt.test.MalformedRow"), true);

// A message using every kind, references of all three tables included.
std::vector<uint8_t> richMessage() {
    // Used twice, inside `o` and in the outer list, so that its second appearance can be written
    // as an object reference. The repeated "s" does the same for strings, and the second Row for
    // traits.
    auto shared = makeArray({"s", 1, 2.5});
    shared->assoc = {{"k", "s"}};
    auto o = makeObject("some.Class", {{"a", Value(shared)}, {"b", "s"}}, {{"dyn", Date{5}}});
    auto vi = std::make_shared<VectorInt>();
    vi->items = {1, 2, 3};
    auto vd = std::make_shared<VectorDouble>();
    vd->items = {0.5};
    auto vo = std::make_shared<VectorObject>();
    vo->items = {Value(o)};
    auto d = std::make_shared<Dictionary>();
    d->entries = {{Value(o), Value(vi)}};
    auto b = std::make_shared<ByteArray>();
    b->data = {9, 9, 9};
    auto row = std::make_shared<Row>();
    row->id = "r1";
    row->tags = {"s", "t"};
    row->next = std::make_shared<Row>();
    row->m = {{"x", 1}};
    return encode(makeArray({Value(o), Value(o), Value(shared), Value(vi), Value(vd), Value(vo), Value(d), Value(b),
                             Xml{"<x/>", true}, Value(row), Value(row), "s", -5, 1e9}));
}

// Rows hold rows; cut every chain so damaged input that made a row refer to itself does not leak.
void cutRows(const std::shared_ptr<Row>& first, std::set<const void*>& seen) {
    // `chain` owns the rows while their links are cleared, so none is destroyed halfway or deep
    // inside another's destructor. For a row a whose next is b, and b's next is a again, the walk
    // collects a and b, stops because a is already in `seen`, and then clears both links. A null
    // `first` leaves the chain empty.
    std::vector<std::shared_ptr<Row>> chain;
    for (auto r = first; r && seen.insert(r.get()).second; r = r->next) chain.push_back(r);
    for (auto& r : chain) r->next = nullptr;
}
void cutAll(const Value& v) {
    // One set for the whole value, so a row reached along several paths is walked once.
    std::set<const void*> rows;
    cutCycles(v, [&](const TypedPtr& t) {
        if (auto r = std::dynamic_pointer_cast<Row>(t)) cutRows(r, rows);
    });
}

void expectDecodeError(const std::vector<uint8_t>& bytes, const std::string& what) {
    // Only a DecodeError passes quietly. Accepted input is cut before the failure is recorded, so
    // it doesn't leak as well.
    try {
        Value v = decode(bytes);
        cutAll(v);
        ADD_FAILURE() << what << ": accepted";
    } catch (const DecodeError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": wrong error type: " << e.what();
    }
}

}  // namespace

TEST(AmfMalformed, EveryTruncationOfAMessageFails) {
    auto full = richMessage();
    // The undamaged message has to decode first; otherwise the refusals below would say nothing
    // about the cuts.
    ASSERT_NO_THROW(cutCycles(decode(full)));
    // Starts at 0, so empty input must be refused too, and stops one byte short of the full
    // message.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
        expectDecodeError(cut, "prefix of " + std::to_string(n));
        // Typed reading of the same prefix fails as cleanly.
        EXPECT_THROW(decodeAs<std::vector<Value>>(cut), DecodeError) << n;
    }
}

// Maps are read straight from their objects' bytes: every cut of a small map, alone, in a record and as a map
// of records, is refused as cleanly, and a map read from a cut keeps what it held.
TEST(AmfMalformed, EveryTruncationOfAMapFails) {
    const std::map<std::string, double> m{{"", 3}, {"a", 1}, {"bb", 2.5}};
    auto row = std::make_shared<Row>();
    row->id = "r";
    row->m = m;
    const std::map<int32_t, std::shared_ptr<Row>> rows{{1, row}, {2, row}};
    // Takes a value of any encodable type, checks that its full encoding reads back, then tries
    // each shorter prefix both as the declared type and as an untyped Value, since the two must
    // refuse the same input.
    auto everyCut = [](const auto& value, const char* what) {
        using T = std::decay_t<decltype(value)>;
        const auto full = encodeAs(value);
        ASSERT_NO_THROW(decodeAs<T>(full)) << what;
        for (size_t n = 0; n < full.size(); ++n) {
            std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
            EXPECT_THROW(decodeAs<T>(cut), DecodeError) << what << ", prefix of " << n;
            expectDecodeError(cut, std::string(what) + ", prefix of " + std::to_string(n));
        }
    };
    everyCut(m, "map");
    everyCut(row, "record with a map");
    everyCut(rows, "map of records");

    const auto full = encodeAs(m);
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
        // Starts with an entry of its own. Even a cut that comes after several complete entries
        // must leave exactly this one, so a failed read may neither clear the target nor add to
        // it.
        std::map<std::string, double> out{{"old", 1}};
        Reader r(cut);
        EXPECT_THROW(r.readInto(out), DecodeError) << n;
        EXPECT_EQ(out, (std::map<std::string, double>{{"old", 1}})) << n;
    }
}

TEST(AmfMalformed, LengthsCountsAndReferencesPastTheEnd) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"string longer than the input", "0609616263"},
        {"huge string length", "06bfffffff"},
        {"huge XML length", "0bbfffffff41"},
        {"huge byte array", "0cbfffffff00"},
        {"array of 2^28-1 elements", "09bfffffff0101"},
        {"array count beyond the bytes", "0907010401"},
        {"vector of int count beyond the bytes", "0d0700000000010000000200"},
        {"huge vector of double", "0fbfffffff00"},
        {"huge vector of objects", "10bfffffff000101"},
        {"huge dictionary", "11bfffffff000101"},
        {"traits with 2^24 sealed names", "0abffffff301"},
        {"sealed names announced, missing", "0a33010361"},
        {"string reference past the table", "0602"},
        {"string reference past the table inside an array", "09050106036106" "04"},
        {"object reference past the table", "0902"},
        {"object reference to itself-to-come", "0a02"},
        {"traits reference past the table", "0a05"},
        {"traits reference in a fresh message", "0a01"},
        {"date reference past the table", "0802"},
        {"reference to a value of another kind", "090501" "0c0301" "0902"},
        {"unknown marker inside an array", "09030112"},
        {"externalizable object", "0a0707466f6f"},
        {"dynamic members not closed", "0a0b010361"},
    };
    // Each case is a complete message with a single top-level value, and its label appears in the
    // failure text.
    for (const auto& [what, hex] : cases) expectDecodeError(fromHex(hex), what);
}

TEST(AmfMalformed, NestingIsBounded) {
    auto nested = [](int depth) {
        // Three bytes per level and one for the innermost value: depth 2 gives 7 bytes.
        std::vector<uint8_t> b;
        for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x09, 0x03, 0x01});
        b.push_back(0x01);
        return b;
    };
    // Fixes the limit from both sides: kMaxDepth levels are accepted, one more is refused. The
    // depth of 100000 would threaten the stack of a recursive reader without a limit.
    EXPECT_NO_THROW(decode(nested(Reader::kMaxDepth)));
    expectDecodeError(nested(Reader::kMaxDepth + 1), "one level too deep");
    expectDecodeError(nested(100000), "very deep");
    // Objects nest the same way: each level an anonymous dynamic object with one member "a".
    std::vector<uint8_t> objs = {0x0a, 0x0b, 0x01, 0x03, 0x61};
    for (int i = 0; i < 5000; ++i) objs.insert(objs.end(), {0x0a, 0x01, 0x00});
    expectDecodeError(objs, "deep objects");
    // Only the two outer levels have a declared type and the rest is read as Value; the bound must
    // hold across that change.
    EXPECT_THROW(decodeAs<std::vector<std::vector<Value>>>(nested(100000)), DecodeError);

    // The writer refuses to build what the reader would refuse.
    Value deep = makeArray();
    // Each pass wraps the array once more, which makes 301 nested arrays in the end.
    for (int i = 0; i < 300; ++i) deep = makeArray({deep});
    EXPECT_THROW(encode(deep), EncodeError);
}

TEST(AmfMalformed, RandomDamageNeverBreaksTheReader) {
    auto base = richMessage();
    // The fixed seed makes each run produce the same damage, so a failing round can be repeated.
    std::mt19937 rng(1234);
    int accepted = 0, refused = 0;
    for (int round = 0; round < 4000; ++round) {
        auto b = base;
        // One to four edits per round; each overwrites, removes or inserts one byte.
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = rng() % b.size();
            switch (rng() % 3) {
                case 0: b[at] = static_cast<uint8_t>(rng()); break;
                case 1: b.erase(b.begin() + static_cast<long>(at)); break;
                default: b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng())); break;
            }
            // Keeps the next `rng() % b.size()` from dividing by zero.
            if (b.empty()) b.push_back(0);
        }
        try {
            Value v = decode(b);
            cutAll(v);
            // A round counts as accepted only if both the untyped and the typed reading succeed; a
            // DecodeError from either makes it refused. Any other exception leaves the loop and
            // fails the test.
            auto rows = decodeAs<std::vector<std::shared_ptr<Row>>>(b);
            std::set<const void*> seen;
            for (auto& r : rows) cutRows(r, seen);
            ++accepted;
        } catch (const DecodeError&) {
            ++refused;
        }
    }
    // Both outcomes must occur, or the damage would have exercised only one side: the refusals, or
    // the cutting of cycles in accepted values.
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}
