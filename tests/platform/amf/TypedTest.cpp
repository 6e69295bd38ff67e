#include <gtest/gtest.h>

#include "TestValues.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

using namespace vt::amf;
using vt::amf::test::fromHex;
using vt::amf::test::toHex;

namespace {

struct Item : Typed {
    int32_t id = 0;
    int32_t count = 0;
    void fields(Fields& f) override {
        f("id", id);
        f("count", count);
    }
};

struct Base : Typed {
    int32_t code = 0;
    void fields(Fields& f) override { f("code", code); }
};

struct Reward : Base {
    bool flag = false;
    uint32_t u = 0;
    int64_t big = 0;
    double amount = 0;
    std::string name = "default";
    Value any;
    Date when;
    std::vector<int32_t> list;
    std::vector<std::string> tags;
    std::vector<std::vector<double>> grid;
    std::shared_ptr<Item> item;
    std::shared_ptr<Reward> child;
    std::vector<std::shared_ptr<Item>> items;
    std::map<std::string, int32_t> counts;
    std::map<int32_t, std::string> names;
    ByteArrayPtr blob;
    void fields(Fields& f) override {
        Base::fields(f);
        f("flag", flag);
        f("u", u);
        f("big", big);
        f("amount", amount);
        f("name", name);
        f("any", any);
        f("when", when);
        f("list", list);
        f("tags", tags);
        f("grid", grid);
        f("item", item);
        f("child", child);
        f("items", items);
        f("counts", counts);
        f("names", names);
        f("blob", blob);
    }
};

// Keeps members it does not list.
struct Open : Typed {
    int32_t a = 0;
    void fields(Fields& f) override { f("a", a); }
    bool amfDynamic() const override { return true; }
};

// Never registered: reads from anonymous objects, writes as one.
struct Point : Typed {
    double x = 0, y = 0;
    void fields(Fields& f) override {
        f("x", x);
        f("y", y);
    }
};

struct Holder : Typed {
    std::vector<std::string> a;
    Value b;
    std::vector<Value> c;
    std::shared_ptr<Point> p;
    std::shared_ptr<Item> item;
    std::vector<std::vector<std::vector<std::string>>> deep;
    void fields(Fields& f) override {
        f("a", a);
        f("b", b);
        f("c", c);
        f("p", p);
        f("item", item);
        f("deep", deep);
    }
};

struct Registered {
    Registered() {
        registerClass<Item>("vt.test.Item");
        registerClass<Reward>("vt.test.Reward");
        registerClass<Open>("vt.test.Open");
        registerClass<Holder>("vt.test.Holder");
    }
};
const Registered registered;

ObjectPtr object(std::string cls, Members sealed, Members dyn = {}) {
    auto o = makeObject(cls, std::move(sealed), std::move(dyn));
    o->setDynamic(!o->members.empty());
    return o;
}

}  // namespace

TEST(AmfTyped, AliasesAndRegisteringAgain) {
    EXPECT_EQ(Item().amfAlias(), "vt.test.Item");
    EXPECT_EQ(Point().amfAlias(), "");
    registerClass<Item>("vt.test.Item");
    EXPECT_EQ(Item().amfAlias(), "vt.test.Item");
    ASSERT_NE(ClassRegistry::instance().find("vt.test.Item"), nullptr);
    EXPECT_EQ(ClassRegistry::instance().find("vt.test.Nothing"), nullptr);
}

TEST(AmfTyped, ClassWritesItsMembersInListOrderAsSealedTraits) {
    auto i = std::make_shared<Item>();
    i->id = 7;
    i->count = -1;
    EXPECT_EQ(toHex(encodeAs(i)), "0a23" "197674" "2e746573742e4974656d" "056964" "0b636f756e74" "0407" "04ffffffff");
    auto list = std::vector<std::shared_ptr<Item>>{i, std::make_shared<Item>(), i};
    // second item: traits reference (01); third: object reference (slot 1; the array is slot 0)
    EXPECT_EQ(toHex(encodeAs(list)).substr(0, 8), "0907010a");
    EXPECT_EQ(toHex(encodeAs(list)).substr(toHex(encodeAs(list)).size() - 16), "0a0104000400" "0a02");
}

TEST(AmfTyped, EveryMemberKindRoundTrips) {
    auto r = std::make_shared<Reward>();
    r->code = 1022004;
    r->flag = true;
    r->u = 4000000000u;
    r->big = -(int64_t{1} << 40);
    r->amount = 2.5;
    r->name = "奖励";
    r->any = makeArray({1, "two"});
    r->when = Date{86400000.0};
    r->list = {1, -2, 1 << 29};
    r->tags = {"a", "", "a"};
    r->grid = {{1.5}, {}, {2, 3}};
    r->item = std::make_shared<Item>();
    r->item->id = 9;
    r->child = std::make_shared<Reward>();
    r->child->name = "kid";
    r->items = {r->item, nullptr, std::make_shared<Item>()};
    r->counts = {{"gold", 5}, {"gem", -1}};
    r->names = {{3, "three"}, {-1, "minus"}};
    r->blob = std::make_shared<ByteArray>();
    r->blob->data = {1, 2};

    auto back = decodeAs<Reward>(encodeAs(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, 1022004);
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->u, 4000000000u);
    EXPECT_EQ(back->big, -(int64_t{1} << 40));
    EXPECT_EQ(back->amount, 2.5);
    EXPECT_EQ(back->name, "奖励");
    EXPECT_TRUE(back->any.equals(r->any));
    EXPECT_EQ(back->when.ms, 86400000.0);
    EXPECT_EQ(back->list, r->list);
    EXPECT_EQ(back->tags, r->tags);
    EXPECT_EQ(back->grid, r->grid);
    ASSERT_TRUE(back->item);
    EXPECT_EQ(back->item->id, 9);
    ASSERT_TRUE(back->child);
    EXPECT_EQ(back->child->name, "kid");
    EXPECT_EQ(back->child->child, nullptr);
    ASSERT_EQ(back->items.size(), 3u);
    EXPECT_EQ(back->items[0], back->item) << "one instance written twice reads back as one";
    EXPECT_EQ(back->items[1], nullptr);
    EXPECT_EQ(back->counts, r->counts);
    EXPECT_EQ(back->names, r->names);
    ASSERT_TRUE(back->blob);
    EXPECT_EQ(back->blob->data, r->blob->data);

    // Read as a plain value it is a typed instance of the registered class.
    Value v = decode(encodeAs(r));
    ASSERT_TRUE(v.as<Reward>());
    EXPECT_EQ(v.as<Reward>()->code, 1022004);
}

TEST(AmfTyped, ReadingIsLenient) {
    // Members in another order, numbers of the other kind, a member of the wrong kind, an unknown member,
    // a missing member, and dynamic members that name listed ones.
    auto o = object("vt.test.Reward",
                    {{"name", 5}, {"amount", 3}, {"code", 12.9}, {"u", -4}, {"big", 1e300}, {"unknown", "x"},
                     {"list", makeArray({1.0, "no", 3})}},
                    {{"flag", true}, {"tags", makeArray({"t"})}});
    auto back = decodeAs<Reward>(encode(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "default") << "wrong kind keeps the default";
    EXPECT_EQ(back->amount, 3.0);
    EXPECT_EQ(back->code, 12);
    EXPECT_EQ(back->u, 0u);
    EXPECT_EQ(back->big, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(back->list, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->tags, std::vector<std::string>{"t"});
    EXPECT_TRUE(back->dynamicMembers.empty()) << "not a dynamic class";

    // Null for a string or vector keeps the value; null clears a record member.
    auto nulls = object("vt.test.Reward", {{"name", Null{}}, {"list", Null{}}, {"item", Null{}}});
    auto nullBytes = encode(nulls);
    Reader rd(nullBytes);
    Value typed = rd.read();
    EXPECT_EQ(typed.as<Reward>()->name, "default");
    EXPECT_EQ(typed.as<Reward>()->item, nullptr);

    // A class that answers amfDynamic keeps what it does not list.
    auto open = decodeAs<Open>(encode(object("vt.test.Open", {{"a", 1}, {"b", 2}}, {{"c", "three"}})));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->a, 1);
    ASSERT_EQ(open->dynamicMembers.size(), 2u);
    EXPECT_EQ(open->dynamicMembers[1].first, "c");
    auto again = decode(encodeAs(open));
    EXPECT_EQ(again.as<Open>()->dynamicMembers.size(), 2u);
}

// Members and map keys named "" that the reader accepts (as sealed names) survive a read and a write, in
// typed records that keep unknown members and in maps; two records of one class, one with
// and one without such a member, keep their own traits.
TEST(AmfTyped, MembersNamedEmptySurviveReadingAndWritingAgain) {
    auto wire = object("vt.test.Open", {{"a", 1}, {"", "blank"}}, {{"c", 3}});
    auto open = decodeAs<Open>(encode(wire));
    ASSERT_TRUE(open);
    auto plain = std::make_shared<Open>();
    plain->a = 7;
    plain->dynamicMembers = {{"d", 4}};
    auto both = decode(encode(makeArray({Value(std::static_pointer_cast<Typed>(open)),
                                         Value(std::static_pointer_cast<Typed>(plain)),
                                         Value(std::static_pointer_cast<Typed>(open))})));
    const auto& d = both.asArray()->dense;
    auto names = [](const Members& m) {
        std::string s;
        for (const auto& [k, v] : m) s += "[" + k.str() + "]=" + (v.isInt() ? std::to_string(v.asInt()) : v.toString()) + " ";
        return s;
    };
    auto again = d[0].as<Open>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->a, 1);
    EXPECT_EQ(names(again->dynamicMembers), "[]=blank [c]=3 ");
    EXPECT_EQ(d[1].as<Open>()->a, 7);
    EXPECT_EQ(names(d[1].as<Open>()->dynamicMembers), "[d]=4 ");
    EXPECT_EQ(d[2].as<Open>(), again) << "the second mention is a reference";

    auto reward = std::make_shared<Reward>();
    reward->counts = {{"", 5}, {"gold", 6}};
    auto rb = decodeAs<Reward>(encodeAs(reward));
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->counts, (std::map<std::string, int32_t>{{"", 5}, {"gold", 6}}));
}

TEST(AmfTyped, UnregisteredAndAnonymousObjects) {
    // An unregistered class name reads back as a generic object with its name...
    Value v = decode(encode(object("vt.test.Unknown", {{"x", 1}})));
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.asObject()->className(), "vt.test.Unknown");
    // ...and fills a member declared with a typed record, as an anonymous object does.
    auto h = object("vt.test.Holder", {{"p", object("", {}, {{"y", 2}, {"x", 1}})}, {"item", object("who.Knows", {{"id", 4}})}});
    auto back = decodeAs<Holder>(encode(h));
    ASSERT_TRUE(back && back->p && back->item);
    EXPECT_EQ(back->p->x, 1);
    EXPECT_EQ(back->p->y, 2);
    EXPECT_EQ(back->item->id, 4);
    // A registered class of another type does not fit the member; the member keeps its value.
    auto wrong = object("vt.test.Holder", {{"item", object("vt.test.Open", {{"a", 1}})}, {"a", makeArray({"ok"})}});
    back = decodeAs<Holder>(encode(wrong));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->item, nullptr);
    EXPECT_EQ(back->a, std::vector<std::string>{"ok"});
    // An unregistered typed class goes out as an anonymous object.
    auto p = std::make_shared<Point>();
    p->x = 1.5;
    Value g = decode(encodeAs(p));
    ASSERT_TRUE(g.isObject());
    EXPECT_EQ(g.asObject()->className(), "");
    EXPECT_EQ(g.get("x").asDouble(), 1.5);
}

TEST(AmfTyped, ReferencesToArraysReadIntoMembers) {
    // b and c[1] refer to the array that was read straight into the member a; strings inside it and after it
    // are references too, so re-reading it must replay the tables exactly.
    auto shared = makeArray({"x", "y", "x"});
    auto inner = object("", {{"p", "y"}});
    auto h = object("vt.test.Holder", {{"a", shared}, {"b", shared}, {"c", makeArray({"y", Value(shared), Value(inner)})}});
    auto bytes = encode(h);
    auto back = decodeAs<Holder>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->a, (std::vector<std::string>{"x", "y", "x"}));
    ASSERT_TRUE(back->b.isArray());
    EXPECT_TRUE(back->b.equals(shared));
    ASSERT_EQ(back->c.size(), 3u);
    EXPECT_EQ(back->c[1].asArray(), back->b.asArray()) << "both references give one array";
    EXPECT_EQ(back->c[2].get("p").asString(), "y");

    // An array whose element refers to the array itself while it is read into a member: refused.
    // Holder{ c: [ <ref to c> ] }  (c's array is slot 1)
    auto loop = makeArray();
    loop->dense.emplace_back(loop);
    auto self = encode(object("vt.test.Holder", {{"c", loop}}));
    loop->dense.clear();
    try {
        decodeAs<Holder>(self);
        ADD_FAILURE() << "accepted";
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("still being read"), std::string::npos) << e.what();
    }
}

// A value that holds itself, wherever typed reading would drop it (an unknown member, a member of another
// kind, an element of a vector member, a shared_ptr member), is refused: dropped, it would be a shared_ptr
// cycle that nothing frees.
TEST(AmfTyped, ValuesThatHoldThemselvesAreRefusedWhereverTheyAre) {
    struct Case {
        const char* what;
        std::string member;
        bool inArray;
    };
    for (const Case& c : {Case{"unknown member", "nobody", false}, Case{"member of another kind", "a", false},
                          Case{"element of a vector member", "c", true}, Case{"shared_ptr member", "p", false},
                          Case{"any-value member", "b", false}}) {
        auto self = object("", {}, {});
        self->setDynamic(true);
        self->members.emplace_back("me", Value(self));
        Value held = c.inArray ? Value(makeArray({Value(self)})) : Value(self);
        auto bytes = encode(object("vt.test.Holder", {{c.member, held}}));
        self->members.clear();
        try {
            auto back = decodeAs<Holder>(bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find("whose reading has not finished"), std::string::npos) << c.what;
        }
    }
}

TEST(AmfTyped, ReferencesCannotMultiplyIntoHugeCopies) {
    // Level 0: an array of 8 strings; each further level is an array of 64 references to the level below.
    // As values this is small and shared; copied into nested vectors it would be 8 * 64 * 64 strings.
    auto l0 = makeArray();
    for (int i = 0; i < 8; ++i) l0->dense.emplace_back(std::string(40, char('a' + i)));
    auto l1 = makeArray();
    for (int i = 0; i < 64; ++i) l1->dense.emplace_back(l0);
    auto l2 = makeArray();
    for (int i = 0; i < 64; ++i) l2->dense.emplace_back(l1);
    auto l3 = makeArray();
    for (int i = 0; i < 64; ++i) l3->dense.emplace_back(l2);
    auto h = object("vt.test.Holder", {{"b", l0}, {"deep", l3}});
    auto bytes = encode(h);
    ASSERT_LT(bytes.size(), 2000u);
    EXPECT_THROW(decodeAs<Holder>(bytes), DecodeError);
    // As a plain value the same structure is fine: references share.
    Value plain = decode(encode(l3));
    auto leaf = [&](int i) { return plain.asArray()->dense[i].asArray()->dense[i].asArray()->dense[i].asArray(); };
    EXPECT_EQ(leaf(63), leaf(0));
}

namespace {
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
// Typed is not the first base: a shared_ptr<Twice> and a TypedPtr to one instance hold different addresses.
struct Twice : Other, Typed {
    int32_t v = 0;
    void fields(Fields& f) override { f("v", v); }
};
struct Pair : Typed {
    std::shared_ptr<Twice> a;
    Value b;
    void fields(Fields& f) override {
        f("a", a);
        f("b", b);
    }
};
}  // namespace

TEST(AmfTyped, OneInstanceIsOneObjectWhicheverPointerHoldsIt) {
    registerClass<Twice>("vt.test.Twice");
    registerClass<Pair>("vt.test.Pair");
    auto p = std::make_shared<Pair>();
    p->a = std::make_shared<Twice>();
    p->a->v = 3;
    p->b = Value(p->a);
    auto back = decodeAs<Pair>(encodeAs(p));
    ASSERT_TRUE(back && back->a);
    EXPECT_EQ(back->a->v, 3);
    EXPECT_EQ(back->b.as<Twice>(), back->a);
}

namespace {
struct Maps : Typed {
    std::map<int32_t, std::string> byId;
    std::map<std::string, double> byName;
    float f = 0;
    void fields(Fields& f_) override {
        f_("byId", byId);
        f_("byName", byName);
        f_("f", f);
    }
};
}  // namespace

// Maps are written as anonymous objects but read from each shape a server uses for a keyed table.
TEST(AmfTyped, MapsReadFromObjectsArraysAndDictionaries) {
    auto arr = makeArray({"zero", "one"});
    arr->assoc = {{"7", "seven"}, {"x", "not a number key"}};
    auto dict = std::make_shared<Dictionary>();
    dict->entries = {{Value("hp"), Value(5)}, {Value(3), Value(1.5)}};
    auto o = makeObject();
    o->members = {{"byId", arr}, {"byName", dict}, {"f", 0.25}};
    auto back = decodeAs<std::shared_ptr<Maps>>(encode(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->byId, (std::map<int32_t, std::string>{{0, "zero"}, {1, "one"}, {7, "seven"}}));
    EXPECT_EQ(back->byName, (std::map<std::string, double>{{"hp", 5}}));
    EXPECT_EQ(back->f, 0.25f);

    auto obj = makeObject();
    obj->members = {{"byName", [] { auto x = makeObject(); x->members = {{"a", 1}, {"b", "no"}}; return Value(x); }()}};
    back = decodeAs<std::shared_ptr<Maps>>(encode(obj));
    EXPECT_EQ(back->byName, (std::map<std::string, double>{{"a", 1}, {"b", 0}})) << "a value of the wrong kind keeps the default";
    auto again = decodeAs<std::shared_ptr<Maps>>(encodeAs(back));
    EXPECT_EQ(again->byName, back->byName);
}

namespace {
struct Leaf : Typed {
    std::vector<std::string> tags;
    void fields(Fields& f) override { f("tags", tags); }
};
struct Tree : Typed {
    std::vector<std::shared_ptr<Leaf>> leaves;
    Value again;
    std::vector<std::string> after;
    void fields(Fields& f) override {
        f("leaves", leaves);
        f("again", again);
        f("after", after);
    }
};
}  // namespace

// Re-reading an array that was read into a member replays the records in it, with their own vector members:
// the object table must stay in step, so that later references still find what they referred to.
TEST(AmfTyped, ReReadingAnArrayOfRecordsKeepsTheTableInStep) {
    registerClass<Leaf>("vt.test.Leaf");
    registerClass<Tree>("vt.test.Tree");
    auto tags1 = makeArray({"a"});
    auto leaves = makeArray({Value(object("vt.test.Leaf", {{"tags", tags1}})),
                             Value(object("vt.test.Leaf", {{"tags", makeArray({"b"})}}))});
    auto bytes = encode(object("vt.test.Tree", {{"leaves", leaves}, {"again", leaves}, {"after", tags1}}));
    auto back = decodeAs<Tree>(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->leaves.size(), 2u);
    EXPECT_EQ(back->leaves[1]->tags, std::vector<std::string>{"b"});
    ASSERT_TRUE(back->again.isArray());
    ASSERT_EQ(back->again.asArray()->dense.size(), 2u);
    EXPECT_EQ(back->after, std::vector<std::string>{"a"});
}

namespace {
struct Keyed : Typed {
    std::map<int32_t, std::string> byId;
    std::map<std::string, int32_t> byName{{"kept", 1}};
    Value any;
    std::map<std::string, int32_t> other;
    std::map<std::string, std::map<int32_t, std::shared_ptr<Item>>> nested;
    void fields(Fields& f) override {
        f("byId", byId);
        f("byName", byName);
        f("any", any);
        f("other", other);
        f("nested", nested);
    }
};
struct KeyedRows : Typed {
    std::vector<std::shared_ptr<Keyed>> rows;
    Value again;
    std::map<std::string, int32_t> after;
    void fields(Fields& f) override {
        f("rows", rows);
        f("again", again);
        f("after", after);
    }
};
const bool keyedRegistered = [] {
    registerClass<Keyed>("vt.test.Keyed");
    registerClass<KeyedRows>("vt.test.KeyedRows");
    return true;
}();

// The ids of the records of a map of maps (-1 for a null record).
std::map<std::string, std::map<int32_t, int32_t>> ids(const std::map<std::string, std::map<int32_t, std::shared_ptr<Item>>>& m) {
    std::map<std::string, std::map<int32_t, int32_t>> out;
    for (const auto& [k, inner] : m)
        for (const auto& [i, item] : inner) out[k][i] = item ? item->id : -1;
    return out;
}
}  // namespace

// A map member is read straight from its object's members; what it holds is what the object read as a value
// and then converted gives: sealed and dynamic members, int keys, keys that are no number skipped, values of
// the wrong kind read as defaults, unregistered class names. An object of a registered class or a value of
// another kind keeps the member as it was.
TEST(AmfTyped, MapsReadStraightFromObjectsHoldWhatTheirValuesConvertTo) {
    using Ids = std::map<int32_t, std::string>;
    using Names = std::map<std::string, int32_t>;
    using Nested = std::map<std::string, std::map<int32_t, int32_t>>;
    const Names kept{{"kept", 1}};
    struct Case {
        const char* what;
        Members wire;
        Ids byId;
        Names byName;
        Nested nested;
    };
    const std::vector<Case> cases = {
        {"sealed members", {{"byId", object("", {{"1", "one"}, {"-2", "minus two"}})}}, {{1, "one"}, {-2, "minus two"}}, kept, {}},
        {"dynamic members", {{"byName", object("", {}, {{"b", 2}, {"a", 1}})}}, {}, {{"a", 1}, {"b", 2}}, {}},
        {"sealed and dynamic members", {{"byName", object("", {{"", 0}, {"s", 1}}, {{"d", 2}})}}, {}, {{"", 0}, {"s", 1}, {"d", 2}}, {}},
        {"int keys at the edges; keys that are no int are skipped",
         {{"byId", object("", {{"", "blank"}}, {{"2147483647", "max"}, {"-2147483648", "min"}, {"0", "zero"}, {"2147483648", "too big"},
                                                {"x", "word"}, {"1.5", "fraction"}, {" 1", "space"}, {"+1", "plus"}})}},
         {{2147483647, "max"}, {-2147483647 - 1, "min"}, {0, "zero"}},
         kept,
         {}},
        {"a later key of the same number wins", {{"byId", object("", {}, {{"1", "a"}, {"01", "b"}})}}, {{1, "b"}}, kept, {}},
        {"values of the wrong kind read as defaults", {{"byId", object("", {}, {{"1", 5}, {"2", "two"}, {"3", makeArray()}})}},
         {{1, ""}, {2, "two"}, {3, ""}}, kept, {}},
        {"an unregistered class", {{"byName", object("who.Knows", {{"a", 1}}, {{"b", 2}})}}, {}, {{"a", 1}, {"b", 2}}, {}},
        {"an empty object", {{"byName", object("", {})}}, {}, {}, {}},
        {"a registered class keeps the member", {{"byName", object("vt.test.Item", {{"id", 3}, {"count", 1}})}}, {}, kept, {}},
        {"a string keeps the member", {{"byName", "a=1"}}, {}, kept, {}},
        {"null keeps the member", {{"byName", Null{}}}, {}, kept, {}},
        {"an array", {{"byId", makeArray({"zero", "one"})}}, {{0, "zero"}, {1, "one"}}, kept, {}},
        {"nested maps of records",
         {{"nested", object("", {}, {{"a", object("", {}, {{"1", object("vt.test.Item", {{"id", 4}, {"count", 0}})},
                                                           {"2", object("", {{"id", 5}})},
                                                           {"3", Null{}}})},
                                     {"b", object("", {})}})}},
         {},
         kept,
         {{"a", {{1, 4}, {2, 5}, {3, -1}}}}},
    };
    for (const auto& c : cases) {
        auto bytes = encode(object("", c.wire));
        auto direct = decodeAs<std::shared_ptr<Keyed>>(bytes);
        std::shared_ptr<Keyed> converted;
        vt::amf::fromValue(decode(bytes), converted);
        for (const auto& k : {direct, converted}) {
            ASSERT_TRUE(k) << c.what;
            EXPECT_EQ(k->byId, c.byId) << c.what;
            EXPECT_EQ(k->byName, c.byName) << c.what;
            EXPECT_EQ(ids(k->nested), c.nested) << c.what;
        }
    }
}

// An object read straight into a map has its place in the object table: a later reference to it reads it as a
// value or into another map, a reference to an object read as a value fills a map, and references to what
// the map held, and to anything after it, still find what they name.
TEST(AmfTyped, ReferencesToObjectsReadIntoMaps) {
    auto s = object("", {}, {{"a", 1}, {"b", 2}});
    auto item = object("vt.test.Item", {{"id", 9}, {"count", 1}});
    auto inner = object("", {}, {{"1", item}});
    auto outer = object("", {}, {{"x", inner}});
    const std::map<std::string, int32_t> ab{{"a", 1}, {"b", 2}};
    auto read = [](const Members& wire) {
        auto k = decodeAs<std::shared_ptr<Keyed>>(encode(object("", wire)));
        EXPECT_TRUE(k);
        return k ? k : std::make_shared<Keyed>();
    };

    struct Case {
        const char* what;
        Members wire;
    };
    for (const Case& c : {Case{"into a map, then as a value", {{"byName", s}, {"any", s}}},
                          Case{"as a value, then into a map", {{"any", s}, {"byName", s}}},
                          Case{"into a map, then into another", {{"byName", s}, {"other", s}, {"any", s}}},
                          Case{"as a value between two maps", {{"byName", s}, {"any", s}, {"other", s}}}}) {
        auto k = read(c.wire);
        EXPECT_EQ(k->byName, ab) << c.what;
        ASSERT_TRUE(k->any.isObject()) << c.what;
        EXPECT_TRUE(k->any.equals(Value(s))) << c.what;
        if (c.wire.size() == 3) { EXPECT_EQ(k->other, ab) << c.what; }
    }

    // What the map held: one record instance, one object for the inner map whichever reference met it first.
    auto k = read({{"nested", outer}, {"any", makeArray({item, inner, outer, "x"})}, {"other", s}, {"byName", s}});
    ASSERT_TRUE(k->nested["x"][1]);
    EXPECT_EQ(k->nested["x"][1]->id, 9);
    ASSERT_TRUE(k->any.isArray());
    const auto& d = k->any.asArray()->dense;
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].as<Item>(), k->nested["x"][1]);
    EXPECT_EQ(d[1].get("1").as<Item>(), k->nested["x"][1]);
    EXPECT_EQ(d[2].get("x").asObject(), d[1].asObject());
    EXPECT_EQ(d[3].asString(), "x");
    EXPECT_EQ(k->other, ab);
    EXPECT_EQ(k->byName, ab);

    // Records with maps in an array read into a vector member, read again by a reference: each map takes
    // its first slot again, so the reference after it still finds its object.
    auto row = [&](Value byName) { return Value(object("vt.test.Keyed", {{"byName", byName}, {"nested", outer}})); };
    auto rowsArr = makeArray({row(s), row(s)});
    auto rows = decodeAs<KeyedRows>(encode(object("vt.test.KeyedRows", {{"rows", rowsArr}, {"again", rowsArr}, {"after", s}})));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows.size(), 2u);
    EXPECT_EQ(rows->rows[1]->byName, ab);
    EXPECT_EQ(rows->rows[1]->nested["x"][1], rows->rows[0]->nested["x"][1]);
    ASSERT_TRUE(rows->again.isArray());
    EXPECT_EQ(rows->again.asArray()->dense[1].as<Keyed>(), rows->rows[1]);
    EXPECT_EQ(rows->after, ab);

    // An object that holds itself, read into a map: refused as any such value is.
    auto self = object("", {}, {});
    self->setDynamic(true);
    self->members.emplace_back("me", Value(self));
    auto selfBytes = encode(object("", {{"byName", self}}));
    self->members.clear();
    try {
        decodeAs<std::shared_ptr<Keyed>>(selfBytes);
        ADD_FAILURE() << "accepted";
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("still being read"), std::string::npos) << e.what();
    }
}

// Anonymous objects with the same member names share traits, whatever record each is read into: a record
// read inside another (here in a map) with its traits maps them to its own class, and the outer record
// still reads the members that follow.
TEST(AmfTyped, RecordsInsideRecordsOfTheSameTraitsReadWhole) {
    auto inner = object("", {{"nested", 4}, {"byName", 5}});
    auto outer = object("", {{"nested", object("", {}, {{"a", object("", {}, {{"1", inner}})}})},
                             {"byName", object("", {}, {{"z", 7}})}});
    auto k = decodeAs<std::shared_ptr<Keyed>>(encode(outer));
    ASSERT_TRUE(k);
    ASSERT_TRUE(k->nested["a"][1]);
    EXPECT_EQ(k->nested["a"][1]->id, 0);
    EXPECT_EQ(k->byName, (std::map<std::string, int32_t>{{"z", 7}}));
}
