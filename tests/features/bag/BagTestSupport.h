/*
 * Turns short member lists into the objects a design file would hold, decodes them and installs
 * the result as the shared tables. BagFixture::SetUp() then readies the modules, puts in a player
 * and connects the link, with type registration ahead of the first decoding. After that,
 * sentSince() and as() read what the client has sent, while reply() sends an answer the other way
 * and steps the UI so that it takes effect. The tables and the feature hooks are static, so they
 * are reset both before and after a test.
 */
#pragma once
// The bag's test fixture: a zone peer on loopback, the UI root with the confirm module, the item, hero and bag
// tables built as the design files would hold them (AMF3 objects decoded into the tables), and a player.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/bag/BackPackModule.h"
#include "features/bag/BagContent.h"
#include "features/bag/ItemModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/BackPackContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/ModuleFixture.h"
#include "support/TestMessages.h"
#include "support/ZonePeer.h"

namespace vt::test {

// The class name travels with the encoded object and must match the name the C++ class is
// registered under. The members are taken by value so that they can be moved into the object.
inline amf::ObjectPtr objectOf(const std::string& cls, std::vector<std::pair<std::string, amf::Value>> members) {
    auto o = amf::makeObject(cls);
    for (auto& [k, v] : members) o->set(k, std::move(v));
    return o;
}

// A table file's object decoded into its class and made the shared table.
template <class T>
std::shared_ptr<T> installTable(const amf::ObjectPtr& file) {
    // Encoding and decoding again sends the test data through the same codec as a real table, so a
    // wrong class or member name can show up here. A failed decode is recorded as a failure before
    // setInstance would be called on null.
    auto t = amf::decodeAs<T>(amf::encode(amf::Value(file)));
    EXPECT_TRUE(t && t->setInstance(t));
    return T::instance();
}

inline amf::Value reward(int32_t type, const std::string& id, double amount) {
    return amf::Value(objectOf("2003002", {{"type", amf::Value(type)},
                                          {"rewardDataID", amf::Value(id)},
                                          {"amount", amf::Value(amount)}}));
}

class BagFixture : public ModuleFixture {
protected:
    // Order matters: the wire types must be registered before itemTable() and heroTable() decode
    // anything, and resetTables() must run before those install their tables. The bag table is not
    // installed here; a test class that shows tabs calls bagTable() after this method.
    void SetUp() override {
        ModuleFixture::SetUp();
        ModelTypes::registerAll();
        SharedScreens::install();
        resetTables();
        BagFeatureLink::install(nullptr);
        ConfirmModule::instance()->initialize();
        ItemModule::instance()->initialize();
        BackPackModule::instance()->initialize();

        user = std::make_shared<User>();
        user->id = "p1";
        // UserManager and the fixture share one User, so materials a test sets through the member
        // are what the modules see.
        UserManager::instance().user = user;
        itemTable();
        heroTable();
        connect();
    }
    void TearDown() override {
        BagFeatureLink::install(nullptr);
        BagContent::lotteryResultsFactory() = nullptr;
        resetTables();
        ModuleFixture::TearDown();
    }
    // Each table sits in a static slot of its own, so one left out here would carry its items or
    // tabs over into the next test.
    static void resetTables() {
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<BackPackContainer>::resetForTests();
    }

    static amf::ObjectPtr item(const std::string& cls, const std::string& id, int32_t index,
                               std::vector<std::pair<std::string, amf::Value>> more = {}) {
        // Texts are derived from the id: "A" gets the name "item A" and the tip "tip A". The index
        // sets the order in the bag, lower first.
        auto o = objectOf("vt.item." + cls, {{"id", amf::Value(id)}, {"name", amf::Value("item " + id)},
                                            {"description", amf::Value("about " + id)},
                                            {"tips", amf::Value("tip " + id)}, {"index", amf::Value(index)},
                                            {"quality", amf::Value(2)}});
        auto icons = amf::makeObject();
        // Icon keys are strings, even though they look like numbers. For "A" the two icons are
        // "A_s" and "A_c".
        icons->set("1", amf::Value(id + "_s"));
        icons->set("2", amf::Value(id + "_c"));
        o->set("icons", amf::Value(icons));
        // Extra members go in last, after the common ones; this is how L gets isLottery and X its
        // addExp.
        for (auto& [k, v] : more) o->set(k, std::move(v));
        return o;
    }
    // Keys each record by its own "id" member, so the key and the record cannot disagree. A record
    // without an id must not be passed, since the result of find is used unchecked.
    static amf::Value mapOf(std::initializer_list<amf::ObjectPtr> records) {
        auto m = amf::makeObject();
        for (const auto& r : records) m->set(r->find("id")->asString(), amf::Value(r));
        return amf::Value(m);
    }
    // Items A, C (index 3), the boxes B (index 1) and L (a lottery, index 2), the hero exp item X and the
    // resolve product R.
    void itemTable() {
        // The indexes put B (1) before L (2), and both before A and C (3). Tests count on this
        // when they expect a box to be selected on opening.
        installTable<ItemContainer>(objectOf(
            "vt.item.ItemContainer",
            {{"mapDesignData", mapOf({item("ItemNormalData", "A", 3), item("ItemNormalData", "C", 3),
                                      item("ItemNormalData", "R", 7)})},
             {"mapTreasureBox", mapOf({item("ItemTreasureBoxData", "B", 1),
                                       item("ItemTreasureBoxData", "L", 2, {{"isLottery", amf::Value(true)}})})},
             {"heroExps", mapOf({item("ItemHeroExpData", "X", 5, {{"addExp", amf::Value(100)}})})}}));
    }
    // Heroes h1 and h2, each with a quality-1 record; h1's fragments resolve 5 each into item R.
    void heroTable() {
        // Only quality "1" exists, so a hero looked up at another quality has no record here.
        auto hero = [](const std::string& id) {
            auto icons = amf::makeObject();
            icons->set("1", amf::Value(id + "_s1"));
            auto q1 = objectOf("vt.hero.HeroQualityData", {{"name", amf::Value("hero " + id)}, {"icons", amf::Value(icons)}});
            auto qualities = amf::makeObject();
            qualities->set("1", amf::Value(q1));
            return objectOf("vt.hero.HeroData", {{"id", amf::Value(id)}, {"qualityDatas", amf::Value(qualities)}});
        };
        // A fragment carries the id of its hero, so "h1" names both. With resolveNumber 5, a stack
        // of 3 fragments is worth 15 of item R.
        auto fragment = [](const std::string& id, const std::string& name) {
            return objectOf("vt.hero.HeroFragmentData",
                            {{"id", amf::Value(id)}, {"name", amf::Value(name)}, {"description", amf::Value("shards")},
                             {"resolveId", amf::Value(std::string("R"))}, {"resolveNumber", amf::Value(5)},
                             {"resolveType", amf::Value(601)}});
        };
        installTable<HeroContainer>(objectOf(
            "vt.hero.HeroContainer",
            {{"mapDesignData", mapOf({hero("h1"), hero("h2")})},
             {"fragments", mapOf({fragment("h1", "h1 shards"), fragment("h2", "h2 shards")})}}));
    }
    // Tabs: "items_01" lists 601 and 605 (mode 2), "hero_01" lists 401 (mode 3), "pet_01" 602 (mode 1),
    // "exp_01" 603 and 401 (mode 1).
    void bagTable() {
        // The mode goes into btnNum, which decides the buttons in the detail. The types are
        // wrapped one by one because an AMF array holds values, not plain integers.
        auto tag = [](const std::string& id, std::vector<int32_t> types, int32_t mode) {
            std::vector<amf::Value> t;
            for (int32_t x : types) t.emplace_back(x);
            return amf::Value(objectOf("vt.backpack.BackPackTag", {{"id", amf::Value(id)}, {"name", amf::Value("tab " + id)},
                                                                  {"itemTypeList", amf::Value(amf::makeArray(std::move(t)))},
                                                                  {"btnNum", amf::Value(mode)}}));
        };
        // The first tag is the tab the bag opens on. Type 401 stands in two tabs, so the same
        // fragments are listed under hero_01 and exp_01 with different modes.
        auto option = objectOf("vt.backpack.BackPackOption",
                               {{"tagList", amf::Value(amf::makeArray({tag("items_01", {601, 605}, 2),
                                                                        tag("hero_01", {401}, 3),
                                                                        tag("pet_01", {602}, 1),
                                                                        tag("exp_01", {603, 401}, 1)}))}});
        installTable<BackPackContainer>(objectOf("vt.backpack.BackPackContainer", {{"options", amf::Value(option)}}));
    }

    // Settles the link and answers what the peer has seen since `from`.
    std::vector<ZonePeer::ClientFrame> sentSince(size_t from) {
        // The condition is always false, so pumping runs to its limit of 20 and late frames are
        // still collected. A caller notes peer.frames.size() before an action and passes it as
        // `from`.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        return {peer.frames.begin() + static_cast<std::ptrdiff_t>(from), peer.frames.end()};
    }
    template <class T>
    static std::shared_ptr<T> as(const ZonePeer::ClientFrame& f) {
        // A body that does not decode is reported with its message number, and an empty T is
        // returned in place of null so that the caller can go on reading fields.
        auto m = amf::decodeAs<T>(f.body);
        EXPECT_TRUE(m) << f.msgNum;
        return m ? m : std::make_shared<T>();
    }
    // The reply goes out as the server writes it and reaches the modules through the link's dispatcher.
    void reply(const amf::Value& v) {
        // The queue length is noted before sending. Pumping then waits until exactly one more
        // message is queued, and only the steps that follow hand it to the modules; without them a
        // test would look at the old state.
        size_t before = link->dispatcher().queued();
        peer.sendBody(ZonePeer::encode(v));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        step(3);
    }
    std::shared_ptr<PanelCommonConfirm> dialog() {
        // A closed dialog can stay in the panel cache, so the parent is what tells an open one.
        // Null means it was not made yet or is closed.
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    int32_t held(int32_t type, const std::string& id) { return user->readMaterials(type).getAmount(id); }

    std::shared_ptr<User> user;
};

}  // namespace vt::test
