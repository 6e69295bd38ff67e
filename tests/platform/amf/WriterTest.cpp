#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

using namespace vt::amf;

namespace {

struct Line : Typed {
    std::string key;
    std::vector<std::string> tags;
    int32_t n = 0;
    void fields(Fields& f) override {
        f("key", key);
        f("tags", tags);
        f("n", n);
    }
};
using Lines = std::vector<std::shared_ptr<Line>>;

std::string tag(const char* kind, size_t i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "<%s%06zu>", kind, i);  // no tag is a part of another
    return buf;
}

size_t occurrences(const std::vector<uint8_t>& b, const std::string& s) {
    size_t n = 0;
    for (auto it = b.begin(); (it = std::search(it, b.end(), s.begin(), s.end())) != b.end(); ++it) ++n;
    return n;
}

// How many rows carry which strings. The first rows size the string table for the rest: these shapes give
// it a fair estimate, none at all (the first rows carry no strings), and one far too small.
struct Shape {
    const char* name;
    size_t rows;
    size_t plainRows;  // leading rows without strings
    size_t uniquePerRow;
    size_t repeatEvery;  // shared tags cycle over this many values
};

TEST(AmfWriter, StringsSharedAcrossRecordsGoOnceWhateverTheTableGuessed) {
    registerClass<Line>("vt.test.Line");
    const Shape shapes[] = {
        {"estimate fits", 3000, 0, 2, 37},
        {"no strings in the first rows", 3000, 40, 2, 37},
        {"far more strings later", 3000, 32, 9, 500},
        {"short array: no estimate", 100, 0, 3, 7},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        Lines rows;
        for (size_t i = 0; i < s.rows; ++i) {
            auto r = std::make_shared<Line>();
            r->n = static_cast<int32_t>(i);
            if (i >= s.plainRows) {
                const size_t extra = i >= 200 ? s.uniquePerRow : 1;  // the later rows bring more
                r->key = tag("k", i);
                for (size_t k = 1; k < extra; ++k) r->tags.push_back(tag("u", i * 16 + k));
                r->tags.push_back(tag("r", i % s.repeatEvery));
            }
            rows.push_back(r);
        }
        const auto bytes = encodeAs(rows);
        EXPECT_EQ(occurrences(bytes, tag("r", 3)), 1u) << "a repeated string is a reference after its first time";
        EXPECT_EQ(occurrences(bytes, tag("k", s.rows - 1)), 1u);
        const auto back = decodeAs<Lines>(bytes);
        ASSERT_EQ(back.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(back[i]->key, rows[i]->key) << i;
            ASSERT_EQ(back[i]->tags, rows[i]->tags) << i;
            ASSERT_EQ(back[i]->n, rows[i]->n) << i;
        }
    }
}

TEST(AmfWriter, OutputHoldsExactlyWhatWasWrittenAfterEveryCall) {
    std::vector<uint8_t> out = {0xaa};  // a Writer appends to what the buffer holds
    Writer w(out);
    w.writeInt(5);
    EXPECT_EQ(out, (std::vector<uint8_t>{0xaa, marker::Integer, 5}));
    const std::string big(200 * 1024, 'x');  // longer than a step of the buffer
    w.write(Value(big));
    EXPECT_EQ(out.size(), 3 + 1 + 3 + big.size());
    w.write(Value(big));  // a reference now
    EXPECT_EQ(out.size(), 3 + 1 + 3 + big.size() + 2);
    Reader r(out, 1);
    EXPECT_EQ(r.read().asInt(), 5);
    EXPECT_EQ(r.read().asString(), big);
    EXPECT_EQ(r.read().asString(), big);
    EXPECT_TRUE(r.atEnd());
}

// The output's block: a caller that reserved what the bytes need keeps its block (the writer takes its room a
// step at a time, but not past the capacity); a long array grown from nothing gets the same bytes.
TEST(AmfWriter, ReservedOutputKeepsItsBlock) {
    registerClass<Line>("vt.test.Line");
    Lines rows;
    for (size_t i = 0; i < 5000; ++i) {
        auto r = std::make_shared<Line>();
        r->key = tag("k", i);
        r->tags = {tag("r", i % 50)};
        r->n = static_cast<int32_t>(i);
        rows.push_back(r);
    }
    const auto grown = encodeAs(rows);
    for (size_t spare : {size_t{0}, size_t{1}, size_t{100}}) {
        SCOPED_TRACE(spare);
        std::vector<uint8_t> out = {0x42};
        out.reserve(1 + grown.size() + spare);
        const uint8_t* block = out.data();
        {
            Writer w(out);
            w.writeAs(rows);
        }
        EXPECT_EQ(out.data(), block);
        EXPECT_EQ(out.size(), 1 + grown.size());
        EXPECT_TRUE(std::equal(grown.begin(), grown.end(), out.begin() + 1));
    }
}

TEST(AmfWriter, AFailedWriteLeavesTheBytesItWroteAndNoSpareRoom) {
    std::vector<uint8_t> out;
    Writer w(out);
    w.write(Value("first"));
    const size_t before = out.size();
    Value deep = Value(makeArray({}));
    for (int i = 0; i < Writer::kMaxDepth + 5; ++i) deep = Value(makeArray({deep}));
    EXPECT_THROW(w.write(deep), EncodeError);
    // Each level it entered: array marker, one element, no associative part; then the marker that failed.
    ASSERT_EQ(out.size(), before + 3 * Writer::kMaxDepth + 1);
    for (size_t i = before; i + 1 < out.size(); i += 3)
        ASSERT_EQ((std::vector<uint8_t>(out.begin() + i, out.begin() + i + 3)), (std::vector<uint8_t>{0x09, 0x03, 0x01}));
    EXPECT_EQ(Reader(out).read().asString(), "first");
}

// Arrays of records are written with the next record made ready while one is written; the bytes are those of
// the same records written one by one as values (which goes without that), whatever the array holds.
struct Other : Typed {
    std::string label;
    std::vector<std::shared_ptr<Line>> lines;
    void fields(Fields& f) override {
        f("label", label);
        f("lines", lines);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

TEST(AmfWriter, ArraysOfRecordsWriteAsTheirRecordsOneByOne) {
    registerClass<Line>("vt.test.Line");
    registerClass<Other>("vt.test.Other");
    auto line = [](const std::string& key, int32_t n) {
        auto l = std::make_shared<Line>();
        l->key = key;
        l->n = n;
        l->tags = {key + "-t", "common"};
        return l;
    };
    auto other = [&](const std::string& label, int inner) {
        auto o = std::make_shared<Other>();
        o->label = label;
        for (int i = 0; i < inner; ++i) o->lines.push_back(line(label + std::to_string(i), i));
        return o;
    };
    const auto shared = line("shared", 7);
    const struct {
        const char* name;
        std::vector<std::shared_ptr<Typed>> rows;
    } cases[] = {
        {"one class", {line("a", 1), line("b", 2), line("c", 3)}},
        {"the same record again", {shared, line("x", 1), shared, shared, line("y", 2)}},
        {"nulls between", {line("a", 1), nullptr, line("b", 2), nullptr, nullptr, line("c", 3), nullptr}},
        {"two classes in turn", {line("a", 1), other("o", 0), line("b", 2), other("p", 1), line("c", 3)}},
        {"records holding arrays of records", {other("o", 3), other("p", 2), line("z", 9), other("q", 4)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Value> values;
        for (const auto& r : c.rows) values.push_back(r ? Value(r) : Value(Null{}));
        EXPECT_EQ(encodeAs(c.rows), encode(Value(makeArray(values))));
    }
}

// Members of the plain kinds (numbers, bool, string) are written by the Writer in place; the bytes are those
// their codecs write through the public calls (here reached through a wrapper of another kind).
template <class T>
struct Via {
    T v{};
};
}  // namespace
template <class T>
struct vt::amf::FieldCodec<Via<T>> {
    static void read(Reader& r, Via<T>& x) { FieldCodec<T>::read(r, x.v); }
    static void fromValue(const Value& v, Via<T>& x, ConvertContext& cx) { FieldCodec<T>::fromValue(v, x.v, cx); }
    static void write(Writer& w, const Via<T>& x) { FieldCodec<T>::write(w, x.v); }
};
namespace {

template <template <class> class M>
struct PlainKinds : Typed {
    M<int32_t> i;
    M<uint32_t> u;
    M<int64_t> l;
    M<double> d;
    M<float> f;
    M<bool> b;
    M<std::string> s, again;
    void fields(Fields& fl) override {
        fl("i", i);
        fl("u", u);
        fl("l", l);
        fl("d", d);
        fl("f", f);
        fl("b", b);
        fl("s", s);
        fl("again", again);
    }
    // The bare members vouch for their list: later records go through the class's plan.
    size_t amfSameFields() const override { return std::is_same_v<M<int>, int> ? sizeof(*this) : 0; }
};
template <class T>
using Bare = T;
TEST(AmfWriter, PlainMembersWriteTheBytesOfTheirCodecs) {
    const struct {
        int32_t i;
        uint32_t u;
        int64_t l;
        double d;
        float f;
        bool b;
        const char* s;
    } cases[] = {
        {0, 0, 0, 0.0, 0.0f, false, ""},
        {-1, 1, -1, -0.0, -1.5f, true, "a"},
        {(1 << 28) - 1, (1u << 28) - 1, (int64_t{1} << 28) - 1, 1e300, 3.4e38f, true, "abc"},
        {1 << 28, 1u << 28, int64_t{1} << 28, 2.5, 1e-40f, false, "abcdefgh"},
        {-(1 << 28), 4000000000u, -(int64_t{1} << 28), -7.25, 0.1f, true, "abcdefghijklmnop"},
        {-(1 << 28) - 1, UINT32_MAX, INT64_MIN, 1e-310, -0.0f, false, "奖励奖励奖励奖励奖励"},
        {INT32_MIN, 127, INT64_MAX, 0.1, 16777217.0f, true, "a string longer than sixteen bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        std::vector<std::shared_ptr<PlainKinds<Bare>>> plain;
        std::vector<std::shared_ptr<PlainKinds<Via>>> via;
        for (int k = 0; k < 3; ++k) {  // later records: the traits and the strings as references
            auto p = std::make_shared<PlainKinds<Bare>>();
            auto v = std::make_shared<PlainKinds<Via>>();
            p->i = v->i.v = c.i;
            p->u = v->u.v = c.u;
            p->l = v->l.v = c.l;
            p->d = v->d.v = c.d;
            p->f = v->f.v = c.f;
            p->b = v->b.v = c.b;
            p->s = v->s.v = std::string(c.s) + (k == 1 ? "x" : "");
            p->again = v->again.v = c.s;
            plain.push_back(p);
            via.push_back(v);
        }
        EXPECT_EQ(encodeAs(plain), encodeAs(via));
    }
}

// A class that vouches for its member list is written through a plan made from its first record; the bytes
// are those of the same class listing its members for every record, whatever the records hold.
template <bool Vouch>
struct Row : Typed {
    std::string id, desc;
    int32_t n = 0;
    std::vector<std::string> tags;
    std::shared_ptr<Row> child;
    std::map<std::string, int32_t> counts;
    bool dyn = false;
    void fields(Fields& f) override {
        f("id", id);
        f("n", n);
        f("tags", tags);
        f("child", child);
        f("desc", desc);
        f("counts", counts);
    }
    bool amfDynamic() const override { return dyn; }
    size_t amfSameFields() const override { return Vouch ? sizeof(*this) : 0; }
};

template <bool Vouch>
std::vector<std::shared_ptr<Row<Vouch>>> rows(int n, bool dynamicEvery3, bool nullsBetween) {
    std::vector<std::shared_ptr<Row<Vouch>>> v;
    for (int i = 0; i < n; ++i) {
        if (nullsBetween && i % 4 == 2) v.push_back(nullptr);
        auto r = std::make_shared<Row<Vouch>>();
        r->id = tag("id", static_cast<size_t>(i));
        r->desc = std::string(40 + i % 7, 'd') + std::to_string(i % 5);  // repeats every 35 rows
        r->n = i * 1000 - 7;
        r->tags = {"t" + std::to_string(i % 3), tag("u", static_cast<size_t>(i)), ""};
        if (i % 2) {
            r->child = std::make_shared<Row<Vouch>>();
            r->child->id = "kid" + std::to_string(i % 4);
        }
        if (i % 5 == 0) r->counts = {{"gold", i}, {"", -i}};
        if (dynamicEvery3 && i % 3 == 1) {
            r->dyn = true;
            r->dynamicMembers = {{"extra", Value(i)}, {"", Value("empty name")}};
        }
        v.push_back(r);
    }
    if (n > 3) v.push_back(v[3]);  // the same record again: a reference
    return v;
}

TEST(AmfWriter, ARecordsPlanWritesTheBytesOfItsMemberList) {
    const struct {
        const char* name;
        int n;
        bool dynamicEvery3, nullsBetween;
    } cases[] = {
        {"one record", 1, false, false},
        {"records of one class", 300, false, false},
        {"nulls between", 40, false, true},
        {"some records dynamic", 40, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto planned = encodeAs(rows<true>(c.n, c.dynamicEvery3, c.nullsBetween));
        EXPECT_EQ(planned, encodeAs(rows<false>(c.n, c.dynamicEvery3, c.nullsBetween)));
        // Records one by one (no array: no record made ready ahead), in one Writer.
        std::vector<uint8_t> oneByOne;
        {
            Writer w(oneByOne);
            for (const auto& r : rows<true>(c.n, c.dynamicEvery3, c.nullsBetween)) {
                if (r) w.writeTyped(r);
                else w.writeNull();
            }
        }
        std::vector<uint8_t> listed;
        {
            Writer w(listed);
            for (const auto& r : rows<false>(c.n, c.dynamicEvery3, c.nullsBetween)) {
                if (r) w.writeTyped(r);
                else w.writeNull();
            }
        }
        EXPECT_EQ(oneByOne, listed);
    }
}

// Generic objects of a few shapes in turn (more than the writer keeps at hand) share traits by shape: each
// shape's traits go once, and every object reads back with its own class, sealed names and dynamic members
// (a dynamic member named "" goes out as a last sealed member).
struct ShapeOf {
    std::string className;
    bool dynamic;
    std::vector<std::string> sealed, members;
    bool operator==(const ShapeOf&) const = default;
};
ShapeOf shapeOf(const Object& o, bool asWritten) {
    ShapeOf s{std::string(o.className()), asWritten ? o.dynamic() || !o.members.empty() : o.dynamic(), {}, {}};
    for (size_t i = 0; i < o.sealedCount(); ++i) s.sealed.emplace_back(o.sealedName(i));
    for (const auto& [k, v] : o.members)
        if (!(asWritten && k.empty())) s.members.push_back(k.str());
    if (asWritten)
        for (const auto& [k, v] : o.members)
            if (k.empty()) s.sealed.push_back(k.str());
    return s;
}

TEST(AmfWriter, GenericObjectsShareTraitsByShape) {
    auto object = [](std::string cls, std::vector<std::string> sealed, Members members, bool dynamic) {
        auto o = makeObject(std::move(cls));
        for (auto& n : sealed) o->addSealed(n, Value(1));
        o->members = std::move(members);
        o->setDynamic(dynamic);
        return o;
    };
    const std::vector<std::function<ObjectPtr()>> shapes = {
        [&] { return object("vt.Row", {"a", "b"}, {}, false); },
        [&] { return object("vt.Row", {"a", "c"}, {}, false); },       // another name
        [&] { return object("vt.Row", {"a"}, {}, false); },            // fewer names
        [&] { return object("vt.Rox", {"a", "b"}, {}, false); },       // another class
        [&] { return object("vt.Row", {"a", "b"}, {}, true); },        // dynamic
        [&] { return object("vt.Row", {"a", "b"}, {{"m", Value(2)}}, false); },  // dynamic by its members
        [&] { return object("", {}, {{"", Value(3)}, {"m", Value(4)}}, true); },  // "" as a sealed member
        [&] { return object("", {}, {{"m", Value(5)}}, true); },
        // Names may hold NUL: none of these may take another's traits.
        [&] { return object("a", {"s"}, {}, false); },
        [&] { return object(std::string("a\0s", 3), {}, {}, false); },
        [&] { return object("a", {std::string("b\0c", 3)}, {}, false); },
        [&] { return object("a", {"b", "c"}, {}, false); },
        [&] { return object(std::string("a\0d", 3), {}, {}, false); },
        [&] { return object("a", {}, {}, true); },
    };
    std::vector<Value> all;
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < shapes.size(); ++i) all.push_back(Value(shapes[(i * 3 + round) % shapes.size()]()));
    // Also one Writer for a few calls: an object gone after its call, then one of its shape but a name changed.
    std::vector<uint8_t> out;
    Writer w(out);
    w.write(Value(makeArray(all)));
    w.write(Value(object("vt.Row", {"a", "b"}, {}, false)));
    w.write(Value(object("vt.Row", {"a", "z"}, {}, false)));

    Reader r(out);
    const Value back = r.read();
    ASSERT_EQ(back.asArray()->dense.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapeOf(*back.asArray()->dense[i].asObject(), false), shapeOf(*all[i].asObject(), true));
    }
    EXPECT_EQ(shapeOf(*r.read().asObject(), false).sealed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(shapeOf(*r.read().asObject(), false).sealed, (std::vector<std::string>{"a", "z"}));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(occurrences(out, "vt.Rox"), 1u) << "a shape's traits go once";
}

// A class the tests below register (and register again under another name) as they go.
struct Renamed : Typed {
    int32_t v = 0;
    void fields(Fields& f) override { f("v", v); }
};
struct RenamedToo : Typed {
    std::string w;
    void fields(Fields& f) override { f("w", w); }
};

// The alias an encode sent for its one record (its traits name it once).
std::string sentAs(const std::vector<uint8_t>& bytes) {
    for (const char* alias : {"vt.test.RenamedFirst", "vt.test.RenamedSecond", "vt.test.RenamedToo"})
        if (occurrences(bytes, alias) == 1) return alias;
    return "";
}

TEST(AmfWriter, EachEncodeSendsTheAliasTheRegistryHoldsThen) {
    // One thread encodes again and again while the registry changes between the encodes: a class first
    // unregistered, then registered, then under another name; another class beside it keeps its own.
    auto r = std::make_shared<Renamed>();
    auto t = std::make_shared<RenamedToo>();
    EXPECT_EQ(sentAs(encodeAs(r)), "");
    registerClass<Renamed>("vt.test.RenamedFirst");
    registerClass<RenamedToo>("vt.test.RenamedToo");
    EXPECT_EQ(sentAs(encodeAs(r)), "vt.test.RenamedFirst");
    EXPECT_EQ(sentAs(encodeAs(t)), "vt.test.RenamedToo");
    registerClass<Renamed>("vt.test.RenamedSecond");
    EXPECT_EQ(sentAs(encodeAs(r)), "vt.test.RenamedSecond");
    EXPECT_EQ(sentAs(encodeAs(t)), "vt.test.RenamedToo");
    // Another thread has kept nothing of this one's and finds the same.
    std::string there;
    std::thread([&] { there = sentAs(encodeAs(r)); }).join();
    EXPECT_EQ(there, "vt.test.RenamedSecond");
    // What the later encodes sent reads back as the class.
    EXPECT_TRUE(decodeAs<Renamed>(encodeAs(r)));
}

struct Leaf : Typed {
    std::string name;
    int32_t n = 0;
    void fields(Fields& f) override {
        f("name", name);
        f("n", n);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};
// Lists another member under "x" by its state, and does not vouch for its list.
struct Switching : Typed {
    bool other = false;
    std::string x, y;
    std::vector<std::shared_ptr<Leaf>> leaves;
    void fields(Fields& f) override {
        f("x", other ? y : x);
        f("leaves", leaves);
    }
};
struct Tree : Typed {
    std::vector<std::shared_ptr<Switching>> rows;
    std::shared_ptr<Leaf> top;
    void fields(Fields& f) override {
        f("rows", rows);
        f("top", top);
    }
};

TEST(AmfWriter, EncodesOneAfterAnotherGiveTheBytesOfAFreshThread) {
    // The writers of one thread pass their member lists on: records of other classes and states at the same
    // depths, encode after encode, must give what a thread that never encoded gives.
    registerClass<Leaf>("vt.test.Leaf");
    registerClass<Switching>("vt.test.Switching");
    registerClass<Tree>("vt.test.Tree");
    auto tree = [](int k) {
        auto t = std::make_shared<Tree>();
        for (int i = 0; i < 3 + k; ++i) {
            auto s = std::make_shared<Switching>();
            s->other = (i + k) % 2;
            s->x = "x" + std::to_string(i);
            s->y = "y" + std::to_string(i * k);
            for (int j = 0; j < i; ++j) {
                auto l = std::make_shared<Leaf>();
                l->name = "leaf" + std::to_string(j + k);
                l->n = j;
                s->leaves.push_back(l);
            }
            t->rows.push_back(s);
        }
        if (k % 2) t->top = t->rows.back()->leaves.empty() ? nullptr : t->rows.back()->leaves.front();
        return t;
    };
    std::vector<std::vector<uint8_t>> fresh;
    for (int k = 0; k < 4; ++k) std::thread([&] { fresh.push_back(encodeAs(tree(k))); }).join();
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", tree " << k);
            const auto bytes = encodeAs(tree(k));
            EXPECT_EQ(bytes, fresh[size_t(k)]);
            auto back = decodeAs<std::shared_ptr<Tree>>(bytes);
            ASSERT_TRUE(back);
            ASSERT_EQ(back->rows.size(), size_t(3 + k));
            EXPECT_EQ(back->rows[1]->x, (1 + k) % 2 ? "y" + std::to_string(k) : "x1");
        }
}

TEST(AmfWriter, ReservedRoomGivesTheBytesOfNone) {
    // The string table starts at a size the caller's reserved room suggests; strings sent again must be the
    // same references whatever its size, short ones (kept in their slots) and long ones alike.
    std::vector<std::string> texts;
    for (int i = 0; i < 600; ++i) texts.push_back((i % 3 ? "s" : "a longer text number ") + std::to_string(i % 250));
    Value all(makeArray({}));
    for (const auto& t : texts) all.asArray()->dense.push_back(Value(t));
    std::vector<uint8_t> none;
    Writer(none).write(all);
    for (size_t room : {size_t{16}, size_t{4096}, size_t{1} << 20}) {
        SCOPED_TRACE(room);
        std::vector<uint8_t> reserved;
        reserved.reserve(room);
        Writer(reserved).write(all);
        EXPECT_EQ(reserved, none);
    }
    Reader r(none);
    const Value back = r.read();
    ASSERT_EQ(back.asArray()->dense.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(back.asArray()->dense[i].asString(), texts[i]) << i;
}

}  // namespace
