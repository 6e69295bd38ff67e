/*
 * Checks a listener table's rules on order, identity and change during a call. Its listeners
 * append their names to a vector handed through `call`, so that vector shows who ran and in what
 * order. Later tests let a listener alter or destroy the table while `call` is still running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Fn.h"
#include "platform/runtime/ListenerTable.h"

using namespace vt;

namespace {
using L = Fn<void(std::vector<std::string>&)>;
using Table = runtime::ListenerTable<L>;

// Identity comes from the fixed pointer together with `key`; `name` and `also` take no part. A
// freshly built `named(2, "b")` therefore removes the one added earlier.
L named(int key, const std::string& name, std::function<void()> also = {}) {
    return L::keyed(reinterpret_cast<void*>(0x10), key, [name, also](std::vector<std::string>& heard) {
        heard.push_back(name);
        if (also) also();
    });
}

auto never = [] { return false; };
}  // namespace

TEST(ListenerTable, OnceEachInOrderAndFoundAgainByTheSameFunction) {
    Table t;
    std::vector<std::string> heard;
    EXPECT_TRUE(t.add("x", named(1, "a")));
    EXPECT_TRUE(t.add("x", named(2, "b")));
    EXPECT_FALSE(t.add("x", named(1, "a")));  // the same function: kept once
    EXPECT_FALSE(t.add("x", L()));
    t.call("x", never, heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    t.remove("x", named(1, "a"));
    EXPECT_TRUE(t.has("x"));
    t.remove("x", named(2, "b"));
    EXPECT_FALSE(t.has("x"));
}

// What a listener does to the table during a call: each row changes it from the first listener.
TEST(ListenerTable, ChangesDuringACall) {
    struct Case {
        const char* what;
        std::function<void(Table&)> change;
        std::vector<std::string> heard;
    };
    // Removal takes effect at once for listeners not yet reached, while an added one waits for a
    // later call. Removing "b" and adding it again counts as new, so it stays unheard here.
    const std::vector<Case> cases = {
        {"remove the next", [](Table& t) { t.remove("x", named(2, "b")); }, {"a"}},
        {"remove and add it again", [](Table& t) {
             t.remove("x", named(2, "b"));
             t.add("x", named(2, "b"));
         }, {"a"}},
        {"add another", [](Table& t) { t.add("x", named(3, "c")); }, {"a", "b"}},
        {"remove the type", [](Table& t) { t.removeAll("x"); }, {"a"}},
        {"remove every type", [](Table& t) { t.removeAll(); }, {"a"}},
    };
    for (const auto& c : cases) {
        auto t = std::make_unique<Table>();
        Table* raw = t.get();
        std::vector<std::string> heard;
        t->add("x", named(1, "a", [&] { c.change(*raw); }));
        t->add("x", named(2, "b"));
        t->call("x", never, heard);
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST(ListenerTable, StopAndTheTableGoingDuringACall) {
    std::vector<std::string> heard;
    Table t;
    t.add("x", named(1, "a"));
    t.add("x", named(2, "b"));
    // The stop condition holds from the start, yet "a" is heard: it is consulted after a listener
    // has run, not before the first.
    t.call("x", [] { return true; }, heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));

    heard.clear();
    auto owned = std::make_unique<Table>();
    owned->add("x", named(1, "a", [&] { owned.reset(); }));
    // Taken before the call because `owned` is null once the listener has run.
    Table* raw = owned.get();
    raw->call("x", never, heard);  // the listener destroys the table it runs from
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST(ListenerTable, ALongListKeepsTheSameRulesDuringACall) {
    // More listeners than a call holds in place: the snapshot spills over, and the rules stay.
    auto t = std::make_unique<Table>();
    Table* raw = t.get();
    std::vector<std::string> heard;
    // Key 10 is still ahead when this runs, so "10" is absent from the expected names.
    t->add("x", named(0, "first", [&] { raw->remove("x", named(10, "10")); }));
    for (int i = 1; i < 12; ++i) t->add("x", named(i, std::to_string(i)));
    // One that takes itself out and still reads what it holds after that.
    const std::string self = "self";
    t->add("x", L::keyed(reinterpret_cast<void*>(0x10), 99, [raw, self](std::vector<std::string>& h) {
        // The body differs but pointer and key match, so this removes the running listener. Its
        // captured `self` must stay alive until the body returns.
        raw->remove("x", L::keyed(reinterpret_cast<void*>(0x10), 99, [](std::vector<std::string>&) {}));
        h.push_back(self);
    }));
    t->add("x", named(12, "last", [&] { t.reset(); }));
    t->call("x", never, heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "self",
                                               "last"}));
}
