/*
 * Builds small item tables in memory, encodes and decodes them through AMF, and checks how records
 * are found by type and id and turned into card views. A test first calls standard() or install(),
 * which make the decoded container the shared one. Lookups then go through that container directly
 * or through ItemManager, which reads the same shared tables. Some cases install nothing, or build
 * a record by hand, to check the behaviour without a table.
 */
#include "ModelTestSupport.h"

#include "model/items/ItemManager.h"
#include "model/tables/ItemContainer.h"
#include "platform/amf/Codec.h"
#include "widgets/cards/ArtifactRuneUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/HeroLvupUiData.h"

using namespace vt;
using namespace vt::test;

namespace {

class ItemTablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The records carry class names such as vt.item.ItemRuneData. The aliases must be
        // registered before install() decodes, so that each name leads to its C++ class.
        ItemContainer::registerClassAliases();
    }

    // Makes a record with the members shared by the item kinds; callers add what their kind needs.
    // No "type" is written, so a type seen after decoding must come from the class. Icon "1" ends
    // up as the small picture and "2" as the common one.
    static amf::ObjectPtr item(const std::string& cls, const std::string& id, int32_t index = 1) {
        auto o = amf::makeObject("vt.item." + cls);
        o->set("id", amf::Value(id));
        o->set("name", amf::Value("name " + id));
        o->set("description", amf::Value("about " + id));
        o->set("tips", amf::Value("tip " + id));
        o->set("quality", amf::Value(3));
        o->set("index", amf::Value(index));
        auto icons = amf::makeObject();
        icons->set("1", amf::Value(id + "_s"));
        icons->set("2", amf::Value(id + "_c"));
        o->set("icons", amf::Value(icons));
        return o;
    }
    static amf::ObjectPtr table(std::initializer_list<amf::ObjectPtr> records) {
        auto m = amf::makeObject();
        // Each record is filed under its own id, so a record passed here must already have one;
        // the result of find is used without a check.
        for (const auto& r : records) m->set(r->find("id")->asString(), amf::Value(r));
        return m;
    }
    // Decodes a table file holding the given tables and makes it the shared table.
    static std::shared_ptr<ItemContainer> install(const std::map<std::string, amf::ObjectPtr>& tables) {
        // The keys of the map must be member names of ItemContainer, such as "petGems", because
        // they are set as members of the encoded object.
        auto t = amf::makeObject("vt.item.ItemContainer");
        for (const auto& [name, m] : tables) t->set(name, amf::Value(m));
        auto c = amf::decodeAs<ItemContainer>(amf::encode(amf::Value(t)));
        EXPECT_TRUE(c && c->setInstance(c));
        return ItemContainer::instance();
    }
    std::shared_ptr<ItemContainer> standard() {
        auto gem = item("ItemPetGemData", "g1");
        auto attrs = amf::makeObject();
        // Attribute keys are text in the record and integers once read: "37" becomes key 37. The
        // value 0.1 shows that fractions are kept. The gem and the rune are given this same
        // object.
        attrs->set("2", amf::Value(50));
        attrs->set("37", amf::Value(0.1));
        gem->set("attributes", amf::Value(attrs));
        auto exp = item("ItemHeroExpData", "x1");
        exp->set("addExp", amf::Value(100));
        auto rune = item("ItemRuneData", "r1");
        rune->set("runeAttributes", amf::Value(attrs));
        rune->set("level", amf::Value(2));
        auto box = item("ItemTreasureBoxData", "b1");
        auto lottery = item("ItemTreasureBoxData", "b2");
        lottery->set("isLottery", amf::Value(true));
        auto element = item("ItemElementData", "e1");
        element->set("elementExpList", amf::Value(amf::makeArray({amf::Value(0), amf::Value(10), amf::Value(30)})));
        auto favour = item("ItemHeroFavourData", "f1");
        favour->set("addPoint", amf::Value(20));
        auto normal = item("ItemNormalData", "n1");
        // Only the chapter is set, so that the instance id read back shows the default of the
        // class.
        auto src = amf::makeObject("vt.item.ItemSource");
        src->set("chapterId", amf::Value(std::string("cha01")));
        normal->set("outputSource", amf::Value(amf::makeArray({amf::Value(src)})));
        return install({{"mapDesignData", table({normal})},
                        {"petGems", table({gem})},
                        {"heroExps", table({exp})},
                        {"runes", table({rune})},
                        {"mapTreasureBox", table({box, lottery})},
                        {"elements", table({element})},
                        {"favours", table({favour})}});
    }
};

}  // namespace

TEST_F(ItemTablesTest, EachTypeFindsItsOwnTableAndClass) {
    auto items = standard();
    struct Case { int32_t type; std::string id; const std::type_info& cls; };
    const Case cases[] = {{601, "n1", typeid(ItemNormalData)},    {602, "g1", typeid(ItemPetGemData)},
                          {603, "x1", typeid(ItemHeroExpData)},   {604, "r1", typeid(ItemRuneData)},
                          {605, "b1", typeid(ItemTreasureBoxData)}, {606, "e1", typeid(ItemElementData)},
                          {608, "f1", typeid(ItemHeroFavourData)}};
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto r = items->readItem(c.type, c.id);
        ASSERT_TRUE(r);
        // typeid on a reference to a polymorphic object gives the class really made, so a record
        // decoded as a mere base item would fail here.
        const auto& read = *r;
        EXPECT_EQ(typeid(read), c.cls);
        EXPECT_EQ(r->type, c.type);  // preset by the class, although the file does not say it
        EXPECT_FALSE(items->readItem(c.type, "n1x"));
        // Every type but 601 looks for its id among the normal items, and 601 looks for "n1" among
        // the gems, so a search across all tables would be noticed.
        EXPECT_FALSE(items->readItem(c.type == 601 ? 602 : 601, c.id));  // another kind's table
    }
    EXPECT_TRUE(log.lines.empty());  // missing ids are quiet
    EXPECT_EQ(items->readElement("e1")->elementExpList, (std::vector<int32_t>{0, 10, 30}));
    ASSERT_EQ(items->readItemNormalData("n1")->outputSource.size(), 1u);
    EXPECT_EQ(items->readItemNormalData("n1")->outputSource[0]->chapterId, "cha01");
    EXPECT_EQ(items->readItemNormalData("n1")->outputSource[0]->instanceId, "1011");  // its default
}

TEST_F(ItemTablesTest, TypesWithoutTableAreErrorsAndIdsAreNotTrimmed) {
    auto items = standard();
    // 607 lies between two types that do have tables, so a plain range check on 601 to 608 would
    // not pass. The capture is made anew for each type, so an earlier message can't satisfy a
    // later check.
    for (int32_t type : {607, 0, 401, 609}) {
        LogCapture log;
        EXPECT_FALSE(items->readItem(type, "n1"));
        EXPECT_TRUE(log.has("item not found! type:" + std::to_string(type) + " dataId:n1")) << type;
    }
    EXPECT_FALSE(items->readItemNormalData(" n1"));
    EXPECT_FALSE(items->readTreBox("b1 "));
}

TEST_F(ItemTablesTest, AnUnreadTableFindsNothingAndCreatesNothing) {
    // No table has been installed here. The lookups must answer null and leave the container as it
    // was, without making an empty mapDesignData on the way.
    auto items = ItemContainer::instance();
    EXPECT_FALSE(items->readItem(601, "n1"));
    EXPECT_FALSE(items->readFavourPointData("f1"));
    EXPECT_FALSE(items->mapDesignData);
    EXPECT_TRUE(items->favours.empty());
}

TEST_F(ItemTablesTest, WrongKindsReadAsDefaultsAndForeignRecordsAreNotFound) {
    auto bad = item("ItemHeroExpData", "x1");
    bad->set("addExp", amf::Value(std::string("many")));
    bad->set("name", amf::Value(12));
    bad->set("index", amf::Value(std::string("first")));
    bad->set("icons", amf::Value(5));
    // The id x2 is present under heroExps, but its class is not ItemHeroExpData, so the typed read
    // must answer null instead of handing out the wrong kind. The rune r9 among the normal items
    // checks the same through readItem.
    auto stray = item("ItemNormalData", "x2");  // a normal item filed among the experience items
    auto items = install({{"heroExps", table({bad, stray})}, {"mapDesignData", table({item("ItemRuneData", "r9")})}});
    auto x1 = items->readItemHeroExpData("x1");
    ASSERT_TRUE(x1);
    EXPECT_EQ(x1->addExp, 0);
    EXPECT_EQ(x1->name, "");
    EXPECT_EQ(x1->index, 0);
    EXPECT_EQ(x1->icon("1"), "");
    // A good member next to bad ones is still read: a wrong kind costs that member its value, not
    // the whole record.
    EXPECT_EQ(x1->description, "about x1");
    EXPECT_FALSE(items->readItemHeroExpData("x2"));
    EXPECT_FALSE(items->readItem(601, "r9"));
}

TEST_F(ItemTablesTest, CardViewsByKind) {
    auto items = standard();
    auto normal = items->readItem(601, "n1")->readRewardUiData();
    const auto& normalRef = *normal;
    // The exact class matters: a normal item gives the plain view, not one derived from it.
    EXPECT_EQ(typeid(normalRef), typeid(RewardUiData));
    EXPECT_EQ(normal->type, 601);
    EXPECT_EQ(normal->name, "name n1");
    EXPECT_EQ(normal->rewardDataID, "n1");
    EXPECT_EQ(normal->quality, 3);
    EXPECT_EQ(normal->description, "about n1");
    EXPECT_EQ(normal->tipsDes, "tip n1");
    EXPECT_EQ(normal->smallResID, "n1_s");
    EXPECT_EQ(normal->commonResID, "n1_c");
    EXPECT_EQ(normal->curAmount, 1);
    EXPECT_EQ(normal->designAmount, 1);
    EXPECT_TRUE(normal->params.empty());

    for (auto [id, lottery] : {std::pair{"b1", false}, std::pair{"b2", true}}) {
        auto box = items->readItem(605, id)->readRewardUiData();
        // The parameter is present for both boxes and holds false for b1, so a reader must look at
        // its value and not just at its presence. The assertion also guards at(), which throws on
        // a missing key.
        ASSERT_TRUE(box->params.count(RewardUiData::USE_ONLY_ONE)) << id;
        EXPECT_EQ(box->params.at(RewardUiData::USE_ONLY_ONE).asBool(), lottery) << id;
    }

    auto exp = std::dynamic_pointer_cast<HeroLvupUiData>(items->readItem(603, "x1")->readRewardUiData());
    ASSERT_TRUE(exp);
    EXPECT_EQ(exp->exp, 100);
    EXPECT_EQ(exp->name, "name x1");
    // Favour items share the view class of experience items: addPoint 20 arrives in the same exp
    // field that addExp 100 filled above.
    auto favour = std::dynamic_pointer_cast<HeroLvupUiData>(items->readItem(608, "f1")->readRewardUiData());
    ASSERT_TRUE(favour);
    EXPECT_EQ(favour->exp, 20);

    auto rune = items->readItemRuneData("r1")->readRuneUiData();
    EXPECT_EQ(rune->runeAttributes, (AttributeTable{{2, 50}, {37, 0.1}}));
    EXPECT_EQ(rune->rewardDataID, "r1");
}

TEST_F(ItemTablesTest, ManagerViewsCarryTheAmountsOrLogAMissingItem) {
    // Called for its effect alone: ItemManager finds its records in the shared container this
    // installs.
    standard();
    auto v = std::dynamic_pointer_cast<HeroLvupUiData>(ItemManager::instance().readRewardUiData(603, "x1", 5, 5));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->curAmount, 5);
    EXPECT_EQ(v->designAmount, 5);
    EXPECT_EQ(v->exp, 100);
    LogCapture log;
    EXPECT_FALSE(ItemManager::instance().readRewardUiData(603, "nope", 1, 1));
    EXPECT_TRUE(log.has("item does not exist! nope, type:603"));
}

TEST_F(ItemTablesTest, PetGemAttributesAreOneKeptCopyAndItsViewCountsTheGems) {
    auto gem = standard()->readItemPetGemData("g1");
    const AttributeTable& a = gem->readAttributes();
    // Equal addresses prove that the second call returns the stored table and does not build
    // another.
    EXPECT_EQ(&a, &gem->readAttributes());
    EXPECT_EQ(a, (AttributeTable{{2, 50}, {37, 0.1}}));
    gem->attributes[3] = 9;  // the copy was made on the first call
    EXPECT_FALSE(gem->readAttributes().count(3));

    // The view's count comes from the current player's materials of type 602 under the gem's id,
    // not from the gem record.
    user->readMaterials(602).addMaterial("g1", 4);
    auto v = gem->readUiData();
    EXPECT_EQ(v->haveNum, 4);
    EXPECT_EQ(v->dataId, "g1");
    EXPECT_EQ(v->name, "name g1");
    EXPECT_EQ(v->smallResID, "g1_s");
    EXPECT_EQ(v->commonResID, "g1_c");
    EXPECT_EQ(v->state, ItemPetGemUiData::GEM_NOT_INSERT);
    // With nobody logged in the view is still made, and the count falls back from 4 to 0.
    UserManager::instance().user.reset();
    EXPECT_EQ(gem->readUiData()->haveNum, 0);
}

TEST_F(ItemTablesTest, IconsThatAreNotFileNamesGiveTheDefaultPicture) {
    // The names hold path separators, a parent directory or control characters. The \x01 literal
    // is split because a hex escape takes in all hex digits that follow, and "b" is one.
    const std::string bad[] = {"../secret", "a/b", "a\\b", "..", std::string("a\x01") + "b", "x\x7f"};
    for (const auto& name : bad) {
        auto r = std::make_shared<ItemNormalData>();
        r->id = "n1";
        // Only icon "1" is bad, so the test also shows that the default replaces that picture
        // alone and "fine_c" passes through.
        r->icons = std::map<std::string, std::string>{{"1", name}, {"2", "fine_c"}};
        LogCapture log;
        auto v = r->readRewardUiData();
        EXPECT_EQ(v->smallResID, "item_default");
        EXPECT_EQ(v->commonResID, "fine_c");
        EXPECT_TRUE(log.has("icon is not a file name")) << name;
    }
}
