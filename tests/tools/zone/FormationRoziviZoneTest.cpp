/*
 * Drives formation saving, dragon training and pet care on a zone server through client messages,
 * and compares the replies with the player's record. SetUp writes small design tables, restarts
 * the server on them and joins one player, whose client and record the tests then share. Tests
 * edit that record directly to reach a state, send a request, and read the result from the reply
 * or from the record. Refusals are read as codes, often followed by a look at the stock or money
 * to show that nothing was charged. The steps within a test build on each other, so their order
 * and the amounts left over matter.
 */
#include "support/ZoneFixture.h"

#include "features/formation/TacticalMessages.h"
#include "features/rozivi/RoziviMessages.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/runtime/Random.h"

using namespace vt;
using namespace vt::test;

namespace {

// Dragon levels 1..3 (100 exp each; one item training: 2 "stone" and 50 money for 60 exp), pet 0 of two levels
// with the gem slots "g1", "g1" and a level-up cost of 300, needing dragon level 2 and 5 "frag"; gem "g2" made of
// 3 "g1".
class FormationRoziviZoneTest : public ZoneFixture {
protected:
    // The tables come first, then the restart that loads them, then the player. The client and the
    // record are therefore taken from the server that runs on these tables.
    void SetUp() override {
        ZoneFixture::SetUp();
        auto dragon = std::make_shared<RoziviContainer>();
        dragon->mapDesignData = DesignDataMap{};
        for (int l = 1; l <= 3; ++l) {
            auto r = std::make_shared<RoziviData>();
            r->id = std::to_string(l);
            r->maxExp = 100;
            r->itemsTrainAmount = {{"stone", 2}};
            r->moneyTrainAmount = 50;
            (*dragon->mapDesignData)[r->id] = r;
        }
        dragon->options = std::make_shared<RoziviOptions>();
        // One item training uses 2 stones of 30 exp each, which makes the 60 exp that the training
        // test expects.
        dragon->options->itemExps = {{"stone", 30}};
        auto cond = std::make_shared<RoziviPetActivateCondition>();
        cond->roziviLevel = 2;
        auto frag = std::make_shared<RewardData>();
        frag->type = 601;
        frag->rewardDataID = "frag";
        frag->amountMax = 5;
        cond->itemList = {frag};
        // Pets and their conditions are keyed by the index written as text, so "0" here answers to
        // petIndex 0 in the requests.
        dragon->options->petActivateConditions["0"] = cond;
        auto pet = std::make_shared<RoziviPetData>();
        pet->id = "0";
        // With data for levels 1 and 2 only, one level-up is possible and the next is refused as
        // the maximum.
        for (int l = 1; l <= 2; ++l) {
            auto ld = std::make_shared<RoziviPetLevelData>();
            ld->gems = {"g1", "g1"};
            ld->levelupMoney = 300;
            pet->levelDatas[std::to_string(l)] = ld;
        }
        dragon->pets["0"] = pet;
        auto items = std::make_shared<ItemContainer>();
        for (const char* id : {"g1", "g2"}) {
            auto g = std::make_shared<ItemPetGemData>();
            g->id = id;
            items->petGems[id] = g;
        }
        // Only g2 gets a recipe. g1 stays without one, which the synthesis test uses for its last
        // refusal.
        items->petGems["g2"]->synthDataIds = std::map<std::string, int32_t>{{"g1", 3}};
        // Cash training from VIP 1: 2 a day, 40 cash each, 10 exp; a critical one (half the time) multiplies by
        // the one entry of its box (3) and is held between 20 and 25.
        std::static_pointer_cast<RoziviData>((*dragon->mapDesignData)["1"])->cashTrainAmount = 40;
        dragon->options->cashExp = 10;
        dragon->options->cashTrainLimit = 2;
        // A draw below 0.5 makes the training critical, so a test that feeds its own draws decides
        // the outcome: 0.9 is normal, 0.1 is critical.
        dragon->options->cashTrainCritProb = 0.5;
        auto box = std::make_shared<RandomBox>();
        // As the sole entry of the box, 3 comes out whatever is drawn, but the box still uses up
        // one draw.
        box->insert(amf::Value(3), 1);
        dragon->options->cashTrainCritMultiply = amf::Value(std::static_pointer_cast<amf::Typed>(box));
        // The bounds apply to the exp gained, not to the multiplier: 3 x 10 = 30 is above 25 and
        // becomes 25.
        dragon->options->cashTrainCritMin = 20;
        dragon->options->cashTrainCritMax = 25;
        auto vip = std::make_shared<VipContainer>();
        vip->mapDesignData = DesignDataMap{};
        auto levels = std::make_shared<VipData>();
        levels->id = "vip";
        // VIP 0 gets an entry without the privilege and VIP 1 one with it, so a player's VIP level
        // decides whether cash training is open.
        levels->vipPrivilegeData.emplace();
        (*levels->vipPrivilegeData)[0] = std::make_shared<VipPrivilegeData>();
        auto one = std::make_shared<VipPrivilegeData>();
        one->dragonCashCultrue = true;
        (*levels->vipPrivilegeData)[1] = one;
        (*vip->mapDesignData)["vip"] = levels;
        writeTable("RoziviContainer", dragon);
        writeTable("ItemContainer", items);
        writeTable("VipContainer", vip);
        restartWith({"RoziviContainer", "ItemContainer", "VipContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        // The player owns exactly the heroes the formation test expects to be stored; "ghost" is
        // left out on purpose as an id nobody owns.
        for (const char* id : {"ha", "hb"}) {
            auto h = std::make_shared<DHeroInfo>();
            h->id = id;
            u->allHeroes.push_back(h);
        }
        u->money = 1000;
        // A fresh dragon: the first training of 60 exp leaves it at level 1 with 60, so it starts
        // there with no exp.
        u->rozivi = std::make_shared<DRoziviInfo>();
    }
    // Sends a request that is expected to end in a code message, which is how the refusals of
    // training, pets and gems arrive.
    std::shared_ptr<SRoziviCodeResponse> code(const NetMessagePtr& m) {
        return ask<SRoziviCodeResponse>(*c, m, SRoziviCodeResponse::MSG_NUM);
    }
    // An id that is not in the bag counts as 0 and is not added. The lookup by type does create an
    // empty bag when there is none.
    int32_t owned(const char* type, const char* id) {
        auto& m = u->materials[type];
        auto it = m.find(id);
        return it == m.end() ? 0 : it->second;
    }

    // Points at the client returned by newPlayer and does not own it.
    ZoneClient* c = nullptr;
    DUserInfoPtr u;
};

// Builds a formation update. With back set it stands for leaving the screen, a case in which the
// server accepts an empty formation.
std::shared_ptr<CTacticalUpdate> update(const std::string& tcId, TacticalHeroIds ids, std::vector<int32_t> pets = {},
                                        bool back = false) {
    auto m = std::make_shared<CTacticalUpdate>();
    m->tcId = tcId;
    m->recordHeroIds(ids);
    m->recordPetIdx(pets);
    m->bReturn = back;
    return m;
}

}  // namespace

TEST_F(FormationRoziviZoneTest, FormationUpdateStoresOwnedHeroesAndPetsAndRefusesWithTheCodes) {
    // Five slots are sent and six are saved. Slot 0 is empty, "ha" keeps slot 1, "ghost" is not
    // owned, the second "ha" is a repeat, "hb" keeps slot 4, and slot 5 is filled up as empty.
    // Dropped heroes leave gaps, so the others do not move.
    auto ok = ask<STacticalUpdateResp>(*c, update("slots_tower", {std::nullopt, "ha", "ghost", "ha", "hb"}, {0, 4}),
                                       STacticalUpdateResp::MSG_NUM);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->code, STacticalUpdateResp::CODE_SUCCESS);
    EXPECT_EQ(ok->tcId, "slots_tower");
    ASSERT_TRUE(u->tacticalList);
    auto saved = u->tacticalList->back();
    EXPECT_EQ(saved->id, "slots_tower");
    // Unknown and repeated heroes and pets the player lacks are not stored.
    EXPECT_EQ(*saved->heroIdSlots, (std::vector<std::optional<std::string>>{std::nullopt, "ha", std::nullopt, std::nullopt, "hb", std::nullopt}));
    ASSERT_TRUE(saved->roziviPetIdxSlots);
    // Pets 0 and 4 were asked for and the player has neither, so the slots hold -1, the mark of an
    // empty pet slot.
    for (const auto& p : *saved->roziviPetIdxSlots) EXPECT_EQ(p.asInt(), -1);

    auto again = ask<STacticalUpdateResp>(*c, update("slots_tower", {"hb"}, {}, true), STacticalUpdateResp::MSG_NUM);
    EXPECT_TRUE(again->bReturn);
    EXPECT_EQ(u->tacticalList->size(), 1u) << "one saved formation per id";
    EXPECT_EQ((*u->tacticalList->back()->heroIdSlots)[0], "hb");

    EXPECT_EQ(ask<STacticalUpdateResp>(*c, update("slots_nonsense", {"ha"}), STacticalUpdateResp::MSG_NUM)->code,
              STacticalUpdateResp::CODE_ERROR_UNRECOGNIZED_TACTICAL_ID);
    // The unowned hero is dropped first, which leaves nobody in the formation, and that is refused
    // for want of a leader.
    EXPECT_EQ(ask<STacticalUpdateResp>(*c, update("slots_default", {"ghost"}), STacticalUpdateResp::MSG_NUM)->code,
              STacticalUpdateResp::CODE_ERROR_NO_LEADER);
    EXPECT_EQ(ask<STacticalUpdateResp>(*c, update("slots_default", {}, {}, true), STacticalUpdateResp::MSG_NUM)->code,
              STacticalUpdateResp::CODE_SUCCESS)
        << "leaving may save an empty formation";
}

TEST_F(FormationRoziviZoneTest, ItemTrainingChargesTheTableAndRaisesTheLevel) {
    // Five stones pay for two trainings of 2 and leave 1, so the third is refused for the item
    // while 900 money remains.
    u->materials["601"]["stone"] = 5;
    auto train = std::make_shared<CRoziviTrainRequest>();
    auto first = ask<SRoziviTrainResponse>(*c, train, SRoziviTrainResponse::MSG_NUM);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->roziviExp, 60);
    EXPECT_EQ(first->roziviLevel, 1);
    EXPECT_EQ(first->money, 950);
    EXPECT_EQ(first->items, (std::map<std::string, int32_t>{{"stone", 2}}));
    EXPECT_FALSE(first->roziviInfo);
    // 60 + 60 = 120 exp: 100 of it pays for level 2 and the remaining 20 is carried over.
    auto second = ask<SRoziviTrainResponse>(*c, train, SRoziviTrainResponse::MSG_NUM);
    EXPECT_EQ(second->roziviLevel, 2);
    EXPECT_EQ(second->roziviExp, 20);
    EXPECT_TRUE(second->roziviInfo) << "a new level sends the whole dragon";
    EXPECT_EQ(owned("601", "stone"), 1);
    EXPECT_EQ(code(train)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_ITEM_NO_ENOUGH);
    EXPECT_EQ(u->money, 900) << "a refusal charges nothing";
    // Now the stones suffice and the money does not, 10 against a price of 50. The stones must
    // still be 10 afterwards, which shows that both costs are checked before either is taken.
    u->materials["601"]["stone"] = 10;
    u->money = 10;
    EXPECT_EQ(code(train)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_MONEY_NO_ENOUGH);
    EXPECT_EQ(owned("601", "stone"), 10);
    // Level 3 is the last in the table. The money is still too short here, so this code also shows
    // that the level is looked at before the price.
    u->rozivi->level = 3;
    EXPECT_EQ(code(train)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_LEVEL_MAX);
    auto cash = std::make_shared<CRoziviTrainRequest>();
    cash->operationType = CRoziviTrainRequest::OPERATION_TYPE_CASH;
    // Back to a level that can be trained, so the refusal comes from the missing VIP level and not
    // from the maximum.
    u->rozivi->level = 1;
    EXPECT_EQ(code(cash)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_CASH_TRAIN_NO_OPEN);
}

TEST_F(FormationRoziviZoneTest, CashTrainingIsCriticalByTheTablesChanceWithinItsBounds) {
    // Enough for five trainings at 40, so the refusal of the third comes from the daily limit of 2
    // and not from the price.
    u->cash = 200;
    u->topUpInfo = std::make_shared<DUserTopUpInfo>();
    u->topUpInfo->vipLevel = 1;
    auto cash = std::make_shared<CRoziviTrainRequest>();
    cash->operationType = CRoziviTrainRequest::OPERATION_TYPE_CASH;
    // Draws: 0.9 is no critical; 0.1 is one, and its box then draws 0.
    auto previous = runtime::Random::setSource(runtime::sequenceSource({0.9, 0.1, 0.0}));
    auto normal = ask<SRoziviTrainResponse>(*c, cash, SRoziviTrainResponse::MSG_NUM);
    auto crit = ask<SRoziviTrainResponse>(*c, cash, SRoziviTrainResponse::MSG_NUM);
    // The random source is shared by the whole process. It is put back before the assertion,
    // because a failed ASSERT leaves the test at once and would skip the restore.
    runtime::Random::setSource(previous);
    ASSERT_TRUE(normal && crit);
    EXPECT_EQ(normal->resultType, SRoziviTrainResponse::RESULT_TYPE_NORMAL);
    EXPECT_EQ(normal->roziviExp, 10);
    EXPECT_EQ(crit->resultType, SRoziviTrainResponse::RESULT_TYPE_CRITICAL);
    EXPECT_EQ(crit->roziviExp, 10 + 25) << "3 x 10 held at the upper bound";
    EXPECT_EQ(crit->cashTrainAmount, 2);
    // Two trainings at 40 each: 200 - 80 = 120. A critical result costs the same as a normal one.
    EXPECT_EQ(crit->cash, 120);
    EXPECT_EQ(code(cash)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_CASH_TRAIN_AMOUNT_FULL);
    EXPECT_EQ(u->cash, 120) << "the refused third charges nothing";
}

TEST_F(FormationRoziviZoneTest, PetActivationLevelUpInlayAndSynthesis) {
    auto activate = std::make_shared<CRoziviActivateRequest>();
    activate->petIndex = 0;
    // The fragments are complete here, so the dragon's level is the one condition that fails; the
    // next step turns this round with level 2 and 4 of 5 fragments.
    u->rozivi->level = 1;
    u->materials["601"]["frag"] = 5;
    EXPECT_EQ(code(activate)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_LEVEL_NOENOUGH);
    u->rozivi->level = 2;
    u->materials["601"]["frag"] = 4;
    EXPECT_EQ(code(activate)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_ITEM_NO_ENOUGH);
    u->materials["601"]["frag"] = 5;
    auto on = ask<SRoziviActivateResponse>(*c, activate, SRoziviActivateResponse::MSG_NUM);
    ASSERT_TRUE(on && on->petInfo && on->consumeItemList);
    ASSERT_EQ(on->petInfo->size(), 1u);
    // A newly activated pet starts with its two gem slots empty, which is why the level-up below
    // is refused at first.
    EXPECT_EQ((*on->petInfo)[0]->gems, (std::vector<bool>{false, false}));
    EXPECT_EQ((*on->consumeItemList)[0]->amount, 5);
    EXPECT_EQ(owned("601", "frag"), 0);
    activate->petIndex = 7;
    EXPECT_EQ(code(activate)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_DATA_NO_EXIST);

    auto up = std::make_shared<CRoziviPetLevelupRequest>();
    up->petIndex = 0;
    EXPECT_EQ(code(up)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH) << "slots not inlaid";

    // Four gems: the two slots take 2, and the 2 left over are one too few for the synthesis at
    // the end of the test.
    u->materials["602"]["g1"] = 4;
    auto all = std::make_shared<CRoziviPetAddGemRequest>();
    all->petIndex = 0;
    // An index of -1 asks for all slots at once; an index from 0 upward names a single slot.
    all->gemIndex = -1;
    auto inlaid = ask<SRoziviPetAddGemResponse>(*c, all, SRoziviPetAddGemResponse::MSG_NUM);
    ASSERT_TRUE(inlaid);
    EXPECT_EQ(inlaid->gemIndexs, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(inlaid->removeGemDataIds, (std::vector<std::string>{"g1", "g1"}));
    EXPECT_EQ(owned("602", "g1"), 2);
    auto one = std::make_shared<CRoziviPetAddGemRequest>();
    one->petIndex = 0;
    one->gemIndex = 1;
    // Two gems are still in the bag, so the refusal comes from the slot being filled.
    EXPECT_EQ(code(one)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_GEM_EXIST);

    // One short of the price of 300, then exactly the price: the comparison must let an equal
    // amount through and leave 0.
    u->money = 299;
    EXPECT_EQ(code(up)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_MONEY_NO_ENOUGH);
    u->money = 300;
    auto leveled = ask<SRoziviPetLevelupResponse>(*c, up, SRoziviPetLevelupResponse::MSG_NUM);
    ASSERT_TRUE(leveled && leveled->petInfo);
    EXPECT_EQ(leveled->petInfo->level, 2);
    // The inlaid gems are used up by the level-up, and the slots of the new level begin empty.
    EXPECT_EQ(leveled->petInfo->gems, (std::vector<bool>{false, false}));
    EXPECT_EQ(leveled->money, 0);
    // Slots and purse are both empty now, yet the answer is the maximum level, so that check comes
    // before the other two.
    EXPECT_EQ(code(up)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_LEVEL_MAX);

    auto synth = std::make_shared<CRoziviPetGemSynthRequest>();
    synth->gemDataId = "g2";
    EXPECT_EQ(code(synth)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH);
    u->materials["602"]["g1"] = 3;
    auto made = ask<SRoziviPetGemSynthResponse>(*c, synth, SRoziviPetGemSynthResponse::MSG_NUM);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gemAmount, 1);
    EXPECT_EQ(made->removeMaterials, (std::map<std::string, int32_t>{{"g1", 3}}));
    EXPECT_EQ(owned("602", "g1"), 0);
    // g1 has no recipe in the table, which gets a code of its own, apart from having too few gems.
    synth->gemDataId = "g1";
    EXPECT_EQ(code(synth)->code, SRoziviCodeResponse::CODE_FAIL_ROZIVI_PET_GEM_SYNTH_ERROR);
}
