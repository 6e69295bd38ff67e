#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Console.h"

using namespace vt::amf;

namespace {

// Vouches that every instance lists the same members.
struct Fixed : Typed {
    int32_t a = 0;
    std::string b;
    std::vector<std::string> c;
    void fields(Fields& f) override {
        f("a", a);
        f("b", b);
        f("c", c);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

// Adds a member but does not answer for itself: the inherited size leaves `extra` outside.
struct FixedMore : Fixed {
    int32_t extra = 0;
    void fields(Fields& f) override {
        Fixed::fields(f);
        f("extra", extra);
    }
};

// Lists a member that is not its own: the list cannot be moved to another instance.
struct Shared {
    int32_t total = 0;
};
struct Outside : Typed {
    int32_t own = 0;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    void fields(Fields& f) override {
        f("own", own);
        f("total", shared->total);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

// Which member it lists under "x" depends on its state, and it does not vouch.
struct Varies : Typed {
    bool swap = false;
    int32_t x = 0, y = 0;
    void fields(Fields& f) override {
        if (swap) f("x", y);
        else f("x", x);
    }
};

template <class T>
using Rows = std::vector<std::shared_ptr<T>>;

TEST(AmfSameFields, ListsAreReusedOnlyWhereTheyFitTheInstance) {
    registerClass<Fixed>("vt.test.Fixed");
    registerClass<FixedMore>("vt.test.FixedMore");
    registerClass<Outside>("vt.test.Outside");
    // Fixed and FixedMore in turn: each class keeps its own list, FixedMore's is made afresh every time.
    Rows<Typed> mixed;
    for (int i = 0; i < 6; ++i) {
        std::shared_ptr<Fixed> r = i % 2 ? std::make_shared<FixedMore>() : std::make_shared<Fixed>();
        r->a = i;
        r->b = "b" + std::to_string(i);
        r->c = {"c" + std::to_string(i), "shared"};
        if (i % 2) static_cast<FixedMore&>(*r).extra = 100 + i;
        mixed.push_back(r);
    }
    const auto bytes = encodeAs(mixed);
    Reader rd(bytes);
    const Value back = rd.read();
    ASSERT_EQ(back.asArray()->dense.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto r = back.asArray()->dense[static_cast<size_t>(i)].as<Fixed>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->a, i);
        EXPECT_EQ(r->b, "b" + std::to_string(i));
        EXPECT_EQ(r->c, (std::vector<std::string>{"c" + std::to_string(i), "shared"}));
        if (i % 2) {
            EXPECT_EQ(std::static_pointer_cast<FixedMore>(r)->extra, 100 + i);
        }
    }

    // A member outside the instance: each record's own `shared` gets its value.
    Rows<Outside> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(std::make_shared<Outside>());
        out.back()->own = i;
        out.back()->shared->total = 10 * i;
    }
    const auto got = decodeAs<Rows<Outside>>(encodeAs(out));
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[static_cast<size_t>(i)]->own, i);
        EXPECT_EQ(got[static_cast<size_t>(i)]->shared->total, 10 * i);
    }
}

TEST(AmfSameFields, AClassThatDoesNotVouchIsListedForEveryInstance) {
    registerClass<Varies>("vt.test.Varies");
    Rows<Varies> rows;
    for (int i = 0; i < 6; ++i) {
        rows.push_back(std::make_shared<Varies>());
        rows.back()->swap = i % 2 == 1;
        rows.back()->x = i;
        rows.back()->y = 100 + i;
    }
    const auto back = decodeAs<Rows<Varies>>(encodeAs(rows));  // read back unswapped: "x" into x
    ASSERT_EQ(back.size(), rows.size());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back[static_cast<size_t>(i)]->x, i % 2 ? 100 + i : i) << i;
}

// Records of a class that vouches, sent with traits in another order than its list, or with members missing or
// added: every record reads its own values, the first as well as those that reuse its list.
TEST(AmfSameFields, WireOrderMissingAndExtraMembers) {
    registerClass<Fixed>("vt.test.Fixed");
    struct Case {
        const char* name;
        std::vector<std::string> wire;  // sealed member names in wire order
        bool dynamicB;                  // b comes as a dynamic member instead
    };
    const Case cases[] = {
        {"list order", {"a", "b", "c"}, false},
        {"reversed", {"c", "b", "a"}, false},
        {"c missing", {"b", "a"}, false},
        {"extra members", {"zz", "a", "c", "b", "yy"}, false},
        {"b dynamic", {"c", "a"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Value> rows;
        for (int i = 0; i < 5; ++i) {
            auto o = makeObject("vt.test.Fixed");
            o->setDynamic(k.dynamicB);
            for (const auto& n : k.wire) {
                if (n == "a") o->addSealed(n, Value(i));
                else if (n == "b") o->addSealed(n, Value("b" + std::to_string(i)));
                else if (n == "c") o->addSealed(n, Value(makeArray({Value("c" + std::to_string(i))})));
                else o->addSealed(n, Value(-1));
            }
            if (k.dynamicB) o->members.emplace_back("b", Value("b" + std::to_string(i)));
            rows.push_back(Value(o));
        }
        const auto back = decodeAs<Rows<Fixed>>(encode(Value(makeArray(rows))));
        ASSERT_EQ(back.size(), 5u);
        const bool hasC = std::find(k.wire.begin(), k.wire.end(), "c") != k.wire.end();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Fixed& r = *back[static_cast<size_t>(i)];
            EXPECT_EQ(r.a, i);
            EXPECT_EQ(r.b, "b" + std::to_string(i));
            EXPECT_EQ(r.c, hasC ? std::vector<std::string>{"c" + std::to_string(i)} : std::vector<std::string>{});
        }
    }
}

// Two classes that vouch, read from anonymous objects that share one traits, each nested in the other: every
// record has its members put at its own class's offsets (the outer record's placement survives the inner
// record's), and the fields missing or of the wrong kind are logged as for any record.
struct Loop;
struct Knot : Typed {
    int32_t x = -1;
    std::string s = "unset";
    std::shared_ptr<Loop> inner;
    int32_t tag = 5;
    void fields(Fields& f) override {
        f("x", x);
        f("s", s);
        f("inner", inner);
        f("tag", tag);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};
struct Loop : Typed {
    double pad = 0;
    std::shared_ptr<Knot> inner;
    std::string s;
    int32_t x = -1;
    void fields(Fields& f) override {
        f("s", s);
        f("inner", inner);
        f("x", x);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

TEST(AmfSameFields, OneTraitsIntoTwoClassesNestedInEachOther) {
    auto anon = [](Value x, Value s, Value inner) {
        auto o = makeObject({}, {{"inner", std::move(inner)}, {"x", std::move(x)}, {"s", std::move(s)}});
        o->setDynamic(false);
        return Value(o);
    };
    const Value wire = anon(1, "a", anon(2, "b", anon(3, 7, Null{})));
    std::vector<std::string> lines;
    auto old = vt::runtime::Console::setSink([&](const std::string& l) { lines.push_back(l); });
    const auto k = decodeAs<Knot>(encode(wire));
    vt::runtime::Console::setSink(old);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->x, 1);
    EXPECT_EQ(k->s, "a");
    EXPECT_EQ(k->tag, 5);
    ASSERT_TRUE(k->inner);
    EXPECT_EQ(k->inner->x, 2);
    EXPECT_EQ(k->inner->s, "b");
    EXPECT_EQ(k->inner->pad, 0);
    ASSERT_TRUE(k->inner->inner);
    EXPECT_EQ(k->inner->inner->x, 3);
    EXPECT_EQ(k->inner->inner->s, "unset");
    EXPECT_FALSE(k->inner->inner->inner);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AMF3: record (anonymous object): field \"s\" has a value of the wrong type, read as its default",
                         "AMF3: record (anonymous object): field \"tag\" is missing, read as its default",
                     }));
}

// Vouches for its list and counts the lists made of it (a static count: the instances stay as they are).
struct Counted : Typed {
    static inline int listed = 0;
    int32_t n = 0;
    std::string s;
    void fields(Fields& f) override {
        ++listed;
        f("n", n);
        f("s", s);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};
// The same, taking dynamic members after its sealed ones.
struct CountedDynamic : Counted {
    double d = 0;
    void fields(Fields& f) override {
        Counted::fields(f);
        f("d", d);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// What a thread's writer gives for `make()`'s value, and what one on a thread that has written nothing gives.
template <class Make>
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> warmAndCold(Make make) {
    std::vector<uint8_t> cold;
    std::thread([&] { cold = encodeAs(make()); }).join();
    return {encodeAs(make()), cold};
}

TEST(AmfSameFields, AThreadListsAClassOnceForAllItsWriters) {
    registerClass<Counted>("vt.test.Counted");
    registerClass<CountedDynamic>("vt.test.CountedDynamic");
    struct Case {
        const char* name;
        bool dynamic;
    };
    for (const Case& k : {Case{"sealed", false}, Case{"dynamic", true}}) {
        SCOPED_TRACE(k.name);
        auto make = [&] {
            Rows<Counted> rows;
            for (int i = 0; i < 3; ++i) {
                rows.push_back(k.dynamic ? std::make_shared<CountedDynamic>() : std::make_shared<Counted>());
                rows.back()->n = i;
                rows.back()->s = "s" + std::to_string(i);
            }
            return rows;
        };
        int listed = -1;
        std::vector<std::vector<uint8_t>> bytes;
        std::thread([&] {
            Counted::listed = 0;
            for (int w = 0; w < 3; ++w) bytes.push_back(encodeAs(make()));  // three writers, one after another
            listed = Counted::listed;
        }).join();
        EXPECT_EQ(listed, 1) << "the first writer's list serves its later records and the later writers";
        EXPECT_EQ(bytes[1], bytes[0]);
        EXPECT_EQ(bytes[2], bytes[0]);
        const auto back = decodeAs<Rows<Counted>>(bytes[2]);
        ASSERT_EQ(back.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back[size_t(i)]->n, i);
            EXPECT_EQ(back[size_t(i)]->s, "s" + std::to_string(i));
            EXPECT_EQ(bool(std::dynamic_pointer_cast<CountedDynamic>(back[size_t(i)])), k.dynamic);
        }
    }
}

// Records of a dynamic class that vouches, with and without dynamic members, one named "" among them (it is
// written with traits of its own): each comes back with its own members, and a thread that has written the
// class before writes the bytes a fresh one does.
TEST(AmfSameFields, DynamicMembersBesideTheList) {
    registerClass<CountedDynamic>("vt.test.CountedDynamic");
    auto make = [] {
        Rows<CountedDynamic> rows;
        for (int i = 0; i < 5; ++i) {
            rows.push_back(std::make_shared<CountedDynamic>());
            rows.back()->n = i;
            rows.back()->d = i + 0.5;
        }
        rows[1]->dynamicMembers.emplace_back("extra", Value(11));
        rows[2]->dynamicMembers.emplace_back("", Value("no name"));
        rows[2]->dynamicMembers.emplace_back("x", Value(22));
        rows[4]->dynamicMembers.emplace_back("extra", Value("again"));
        return rows;
    };
    encodeAs(make());  // this thread knows the class now
    const auto [warm, cold] = warmAndCold(make);
    EXPECT_EQ(warm, cold);
    const auto back = decodeAs<Rows<CountedDynamic>>(warm);
    ASSERT_EQ(back.size(), 5u);
    const std::vector<std::vector<std::pair<std::string, Value>>> dynamic = {
        {}, {{"extra", Value(11)}}, {{"", Value("no name")}, {"x", Value(22)}}, {}, {{"extra", Value("again")}}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i]->n, int32_t(i));
        EXPECT_EQ(back[i]->d, double(i) + 0.5);
        ASSERT_EQ(back[i]->dynamicMembers.size(), dynamic[i].size());
        for (const auto& [name, v] : dynamic[i]) {
            const Value* got = findMember(back[i]->dynamicMembers, name);
            ASSERT_TRUE(got) << name;
            EXPECT_TRUE(got->equals(v)) << name;
        }
    }
}

// Two classes met in turn, then in another order by a later writer of the thread: each class's plan and traits
// stay its own.
TEST(AmfSameFields, PlansOfTwoClassesNeverMix) {
    registerClass<Fixed>("vt.test.Fixed");
    registerClass<Counted>("vt.test.Counted");
    auto make = [](bool fixedFirst) {
        std::vector<Value> rows;
        for (int i = 0; i < 4; ++i) {
            if ((i % 2 == 0) == fixedFirst) {
                auto r = std::make_shared<Fixed>();
                r->a = i;
                r->b = "fixed" + std::to_string(i);
                rows.push_back(Value(std::static_pointer_cast<Typed>(r)));
            } else {
                auto r = std::make_shared<Counted>();
                r->n = 100 + i;
                r->s = "counted" + std::to_string(i);
                rows.push_back(Value(std::static_pointer_cast<Typed>(r)));
            }
        }
        return Value(makeArray(rows));
    };
    encodeAs(make(true));
    const auto [warm, cold] = warmAndCold([&] { return make(false); });
    EXPECT_EQ(warm, cold);
    const Value back = decode(warm);
    ASSERT_EQ(back.asArray()->dense.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Value& v = back.asArray()->dense[size_t(i)];
        if (i % 2 == 0) {
            const auto c = v.as<Counted>();
            ASSERT_TRUE(c);
            EXPECT_EQ(c->n, 100 + i);
            EXPECT_EQ(c->s, "counted" + std::to_string(i));
        } else {
            const auto f = v.as<Fixed>();
            ASSERT_TRUE(f);
            EXPECT_EQ(f->a, i);
            EXPECT_EQ(f->b, "fixed" + std::to_string(i));
        }
    }
}

}  // namespace
