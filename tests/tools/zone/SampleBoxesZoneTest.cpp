// The bag's boxes and fragments as the sample tables hold them: every box opens, one or ten at a time, into
// things of the tables, and a hero's fragments resolve into the item their record names.
#include "support/ZoneFixture.h"

#include <filesystem>

#include "features/bag/ItemMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

namespace fs = std::filesystem;

// Runs the bag's requests against the sample item and hero tables in place of tables made up by
// the test, so what is expected is read from the tables themselves.
class SampleBoxesZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // The copies go over tables of the same name that may already be there, and have to be in
        // place before restartWith names them.
        for (const char* t : {"ItemContainer", "HeroContainer"})
            fs::copy_file(fs::path(VT_ASSETS_DIR) / "data_bin" / t, fs::path(assets) / "data_bin" / t,
                          fs::copy_options::overwrite_existing);
        restartWith({"ItemContainer", "HeroContainer"});
        c = &newPlayer("a", "甲方");
    }
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    // Whether the tables know what a reward names.
    static bool known(const DRewardInfo& r) {
        // Money (100) and cash (200) have no record to look up. Hero fragments (401) are kept in
        // the hero table; other types are looked up in the item table by type and id.
        switch (r.type) {
            case 100:
            case 200: return true;
            case 401: return HeroContainer::instance()->readfragments(r.rewardDataID) != nullptr;
            default: return ItemContainer::instance()->readItem(r.type, r.rewardDataID) != nullptr;
        }
    }

    ZoneClient* c = nullptr;
};

}  // namespace

TEST_F(SampleBoxesZoneTest, EveryBoxOpensIntoThingsOfTheTables) {
    const auto& boxes = ItemContainer::instance()->mapTreasureBox;
    ASSERT_FALSE(boxes.empty());
    for (const auto& [id, b] : boxes) {
        SCOPED_TRACE(id);
        // A lottery box is opened singly, the others ten at once. The stock of 12 covers both and
        // leaves 11 or 2.
        const int32_t number = b->isLottery ? 1 : 10;
        player->materials["605"][id] = 12;
        auto m = std::make_shared<COpenTreasureBoxRequest>();
        m->boxID = id;
        m->number = number;
        auto r = ask<SOpenTreasureBoxResponse>(*c, m, SOpenTreasureBoxResponse::MSG_NUM);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, SOpenTreasureBoxResponse::STATUS_SUCCESS);
        ASSERT_TRUE(r->rewards);
        // An amount below 1 counts as one reward: ten boxes of amount 3 give 30 entries, ten of
        // amount 0 give 10.
        EXPECT_EQ(r->rewards->size(), size_t(number) * size_t(std::max(b->amount, 1)));
        for (const auto& g : *r->rewards) {
            ASSERT_TRUE(g);
            EXPECT_TRUE(known(*g)) << g->type << " " << g->rewardDataID;
            EXPECT_GT(g->amount, 0);
        }
        // Read from the store again, so that it is the server's record that has lost the boxes.
        EXPECT_EQ(server->store().find("a")->user->materials["605"][id], 12 - number);
    }
}

TEST_F(SampleBoxesZoneTest, AHerosFragmentsResolveIntoTheirRecordsItem) {
    const auto fragment = HeroContainer::instance()->readfragments("h002");
    ASSERT_TRUE(fragment);
    player->materials["401"]["h002"] = 3;
    const std::string kind = std::to_string(fragment->resolveType);
    // operator[] adds a missing entry as 0, so this works for a player who never held the item.
    const int32_t before = player->materials[kind][fragment->resolveId];
    auto m = std::make_shared<CResolveFragmentRequest>();
    m->heroDataId = "h002";
    auto r = ask<SResolveFragmentResponse>(*c, m, SResolveFragmentResponse::MSG_NUM);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, SResolveFragmentResponse::SUCCESS);
    ASSERT_EQ(r->addRewards.size(), 1u);
    EXPECT_EQ(r->addRewards[0]->rewardDataID, fragment->resolveId);
    auto u = server->store().find("a")->user;
    // Three fragments are resolved at once: with a resolveNumber of 5 and nothing held before, 15
    // are held after.
    EXPECT_EQ(u->materials[kind][fragment->resolveId], before + 3 * fragment->resolveNumber);
    // The used-up kind is erased, not kept with a count of 0.
    EXPECT_FALSE(u->materials["401"].count("h002"));
}
