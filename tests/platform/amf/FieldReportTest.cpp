// Records read from untrusted bytes: fields that are missing or hold a value of the wrong kind are read as
// their defaults and logged, once per class and field per Reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Console.h"

using namespace vt::amf;

namespace {

// The defaults 7 and "none" differ from what an int32_t or a string starts with, so a field that
// kept its default can be told from one that was reset to zero or empty.
struct Stone : Typed {
    int32_t level = 7;
    std::string name = "none";
    std::vector<int32_t> costs;
    void fields(Fields& f) override {
        f("level", level);
        f("name", name);
        f("costs", costs);
    }
};

struct Ring : Typed {
    std::shared_ptr<Stone> stone;
    std::vector<std::shared_ptr<Stone>> spares;
    double weight = 1.5;
    void fields(Fields& f) override {
        f("stone", stone);
        f("spares", spares);
        f("weight", weight);
    }
};

struct Bag : Typed {
    std::map<int32_t, std::shared_ptr<Stone>> stones;
    std::map<std::string, int32_t> counts;
    void fields(Fields& f) override {
        f("stones", stones);
        f("counts", counts);
    }
};

// Runs during static initialisation, so the three aliases are known before a test reads a record
// by its class name.
const bool registered = [] {
    registerClass<Stone>("vt.test.Stone");
    registerClass<Ring>("vt.test.Ring");
    registerClass<Bag>("vt.test.Bag");
    return true;
}();

// Builds an untyped object that only carries a class name, so a test can leave out fields or give
// them any kind, which a real Stone would not allow.
ObjectPtr record(std::string cls, Members sealed, Members dyn = {}) {
    auto o = makeObject(cls, std::move(sealed), std::move(dyn));
    // The dynamic flag follows from the members: with an empty `dyn` the object is written with
    // sealed fields only.
    o->setDynamic(!o->members.empty());
    return o;
}

// The console lines of reading `v` once.
std::vector<std::string> linesOfReading(const Value& v, Value* out = nullptr) {
    std::vector<std::string> lines;
    // The sink writes into the local `lines`, so the old one must be put back before this function
    // returns.
    auto old = vt::runtime::Console::setSink([&](const std::string& l) { lines.push_back(l); });
    auto bytes = encode(v);
    // Each call has a Reader of its own, and with it a fresh record of what has been logged:
    // reading the same value twice through this function gives its lines twice.
    Reader r(bytes);
    Value read = r.read();
    vt::runtime::Console::setSink(old);
    if (out) *out = read;
    return lines;
}

// The text must match the console line to the letter, since the tests compare whole lines.
std::string missing(const std::string& cls, const std::string& field) {
    return "AMF3: record " + cls + ": field \"" + field + "\" is missing, read as its default";
}
std::string wrong(const std::string& cls, const std::string& field) {
    return "AMF3: record " + cls + ": field \"" + field + "\" has a value of the wrong type, read as its default";
}

}  // namespace

TEST(AmfFieldReport, MissingAndWrongKindFieldsAreLoggedAndReadAsDefaults) {
    struct Case {
        const char* what;
        Value in;
        std::vector<std::string> lines;
    };
    // Null or a default-built Value leaves no line, and numbers are exchangeable between integer
    // and floating point. One bad element condemns its whole container, once: {1, "x"} gives a
    // single line for costs. A fault is charged to the record that declares the field. In "a
    // record in a map", entry 1 has a wrong level and no costs, entry 2 is an anonymous object
    // with a number for its name, and all three lines name vt.test.Stone, none vt.test.Bag.
    const std::vector<Case> cases = {
        {"complete", record("vt.test.Stone", {{"level", 3}, {"name", "jade"}, {"costs", makeArray({1, 2})}}), {}},
        {"numbers of the other kind fit", record("vt.test.Stone", {{"level", 3.0}, {"name", "a"}, {"costs", makeArray({2.5})}}), {}},
        {"no value is not a wrong kind",
         record("vt.test.Stone", {{"level", Null{}}, {"name", Value()}, {"costs", Null{}}}), {}},
        {"missing", record("vt.test.Stone", {{"name", "jade"}}),
         {missing("vt.test.Stone", "level"), missing("vt.test.Stone", "costs")}},
        {"wrong kinds", record("vt.test.Stone", {{"level", "high"}, {"name", 12}, {"costs", makeArray({1, "x"})}}),
         {wrong("vt.test.Stone", "level"), wrong("vt.test.Stone", "name"), wrong("vt.test.Stone", "costs")}},
        {"given as dynamic members", record("vt.test.Stone", {{"level", 1}}, {{"name", "a"}, {"costs", makeArray()}}), {}},
        {"missing from the dynamic members too", record("vt.test.Stone", {{"level", 1}}, {{"other", "a"}}),
         {missing("vt.test.Stone", "name"), missing("vt.test.Stone", "costs")}},
        {"a nested record's own field, not the outer one",
         record("vt.test.Ring", {{"stone", record("vt.test.Stone", {{"level", "x"}, {"name", "a"}, {"costs", makeArray()}})},
                                 {"spares", makeArray()}, {"weight", 2.0}}),
         {wrong("vt.test.Stone", "level")}},
        {"values of other kinds for records",
         record("vt.test.Ring", {{"stone", "jade"}, {"spares", makeArray({"x"})}, {"weight", true}}),
         {wrong("vt.test.Ring", "stone"), wrong("vt.test.Ring", "spares"), wrong("vt.test.Ring", "weight")}},
        {"a record of another class",
         record("vt.test.Ring", {{"stone", record("vt.test.Ring", {{"stone", Null{}}, {"spares", makeArray()}, {"weight", 1.0}})},
                                 {"spares", makeArray()}, {"weight", 1.0}}),
         {wrong("vt.test.Ring", "stone")}},
        {"maps complete",
         record("vt.test.Bag", {{"stones", record("", {}, {{"1", record("vt.test.Stone", {{"level", 1}, {"name", "a"}, {"costs", makeArray()}})}})},
                                {"counts", record("", {{"a", 1}})}}),
         {}},
        {"a record in a map: its own fields",
         record("vt.test.Bag", {{"stones", record("", {}, {{"1", record("vt.test.Stone", {{"level", "x"}, {"name", "a"}})},
                                                            {"2", record("", {{"level", 2}, {"name", 3}, {"costs", makeArray()}})}})},
                                {"counts", record("", {})}}),
         {wrong("vt.test.Stone", "level"), missing("vt.test.Stone", "costs"), wrong("vt.test.Stone", "name")}},
        {"a value in a map of the wrong kind",
         record("vt.test.Bag", {{"stones", record("", {}, {{"1", "jade"}})}, {"counts", record("", {}, {{"a", "one"}, {"b", 2}})}}),
         {wrong("vt.test.Bag", "stones"), wrong("vt.test.Bag", "counts")}},
        {"maps given a record and a string",
         record("vt.test.Bag", {{"stones", record("vt.test.Stone", {{"level", 1}, {"name", "a"}, {"costs", makeArray()}})}, {"counts", "a=1"}}),
         {wrong("vt.test.Bag", "stones"), wrong("vt.test.Bag", "counts")}},
        {"maps given null and nothing", record("vt.test.Bag", {{"stones", Null{}}, {"counts", Value()}}), {}},
    };
    for (const auto& c : cases) {
        Value read;
        auto lines = linesOfReading(c.in, &read);
        // Sorting both sides leaves the order of the lines open but still notices a line that is
        // missing, extra or repeated.
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sorted(lines), sorted(c.lines)) << c.what;
        // Faulty fields don't cost the record its type: it must come back as an instance of its
        // class in each case.
        ASSERT_TRUE(read.isTyped()) << c.what;
    }
}

TEST(AmfFieldReport, DefaultsStandWhereFieldsWereLogged) {
    Value read;
    // Covers the ways to a default in one record: level and costs have the wrong kind, name is
    // missing.
    linesOfReading(record("vt.test.Stone", {{"level", "high"}, {"costs", 5}}), &read);
    auto s = read.as<Stone>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 7);
    EXPECT_EQ(s->name, "none");
    EXPECT_TRUE(s->costs.empty());
}

// A table of many faulty rows gives one line per class and field; the next Reader logs again.
TEST(AmfFieldReport, OneLinePerClassAndFieldPerReader) {
    std::vector<Value> rows;
    // These rows carry two faults each, a string for level and no costs. Together with the three
    // rows below that makes 106 faults, of which two lines remain.
    for (int i = 0; i < 50; ++i) rows.push_back(record("vt.test.Stone", {{"level", "x"}, {"name", "n"}}));
    // Rows with traits of their own, lacking the same field.
    for (int i = 0; i < 3; ++i) rows.push_back(record("vt.test.Stone", {{"name", "n"}, {"level", "y"}}));
    Value table(makeArray(rows));
    auto lines = linesOfReading(table);
    // Compared unsorted, so the order counts here: the wrong value is reported before the missing
    // field.
    EXPECT_EQ(lines, (std::vector<std::string>{wrong("vt.test.Stone", "level"), missing("vt.test.Stone", "costs")}));
    // A second reading has a new Reader, so both lines appear again instead of none.
    EXPECT_EQ(linesOfReading(table).size(), 2u);
}

// Reading into a declared record type (an anonymous object read as the member's class) names the class by
// its alias, and a class that was never registered as what it is.
TEST(AmfFieldReport, RecordsReadFromAnonymousObjectsAreNamedByTheirAlias) {
    // The inner object has no class name; it becomes a Stone only because Ring declares its member
    // so. Level and name fit, costs is absent, so one line is due, under Stone's alias and not
    // under an empty name.
    auto ring = record("vt.test.Ring", {{"stone", record("", {{"level", 2}, {"name", "a"}})}, {"spares", makeArray()}, {"weight", 1.0}});
    EXPECT_EQ(linesOfReading(ring), std::vector<std::string>{missing("vt.test.Stone", "costs")});
}
