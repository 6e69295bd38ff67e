// The system menu's requests on the zone server: gift codes redeemed once per account whatever is sent again,
// their refusal codes, and GM lines run only for the accounts the server's settings name.
#include <gtest/gtest.h>

#include "features/system/debug/DebugMessages.h"
#include "features/system/giftkey/GiftKeyContainer.h"
#include "features/system/giftkey/GiftKeyMessages.h"
#include "support/FixedReward.h"
#include "support/ZoneFixture.h"

namespace vt {
namespace {

// Drives a zone server from test clients: the fixture writes a gift table of three codes, restarts
// the server on it, and the tests compare the answers with the player kept in the server's store.
// redeem sends one code and pumps until a grant or a refusal comes back, and codeOf reduces that
// answer to a refusal code. newPlayer also points player at the account it has just made, so a
// starting balance is read through player before the next account is created.
std::shared_ptr<RewardData> cash(int32_t n) { return test::fixedReward(200, "", n); }

std::shared_ptr<GiftKeyData> code(const std::string& id, int32_t cashAmount) {
    auto d = std::make_shared<GiftKeyData>();
    d->id = id;
    d->rewards = {cash(cashAmount)};
    return d;
}

class SystemZoneTest : public test::ZoneFixture {
protected:
    // The options hook and the table file are both in place before restartWith, since the server
    // started there is the one the tests talk to. WELCOME is open to each account, LIMITED to a
    // single one, and OLD ended in 2000.
    void SetUp() override {
        ZoneFixture::SetUp();
        tuneOptions = [](zone::ZoneServerOptions& o) { o.gmAccounts = {"gm1"}; };
        auto table = std::make_shared<GiftKeyContainer>();
        table->mapDesignData.emplace();
        auto add = [&](std::shared_ptr<GiftKeyData> d) { (*table->mapDesignData)[d->id] = d; };
        add(code("WELCOME", 50));
        auto limited = code("LIMITED", 10);
        limited->singleUse = true;
        add(limited);
        auto old = code("OLD", 10);
        old->endTime = "2000-01-01 00:00:00";
        add(old);
        writeTable("GiftKeyContainer", table);
        restartWith({"GiftKeyContainer"});
    }
    // Polls for two message types, because a grant and a refusal are different classes. If neither
    // arrives, the expectation fails but the test goes on with a null result.
    std::shared_ptr<NetMessage> redeem(test::ZoneClient& c, const std::string& key) {
        auto m = std::make_shared<CUseGiftKeyRequest>();
        m->giftkey = key;
        c.send(m);
        std::shared_ptr<NetMessage> got;
        EXPECT_TRUE(test::pumpZone(*server, {&c}, [&] {
            if ((got = c.take<SUseGiftKeyResponse>(SUseGiftKeyResponse::MSG_NUM))) return true;
            return (got = c.take<SGiftKeyUseCode>(SGiftKeyUseCode::MSG_NUM)) != nullptr;
        }));
        return got;
    }
    // Gives 0 for a grant and for a missing answer alike, so the tests prove success by casting to
    // SUseGiftKeyResponse, not by comparing this with 0.
    static int32_t codeOf(const std::shared_ptr<NetMessage>& m) {
        auto c = std::dynamic_pointer_cast<SGiftKeyUseCode>(m);
        return c ? c->code : 0;
    }
};

}  // namespace

TEST_F(SystemZoneTest, ACodeIsRedeemedOncePerAccountHoweverOftenItIsSent) {
    auto& a = newPlayer("acc1", "Alice");
    const double before = player->cash;
    auto ok = std::dynamic_pointer_cast<SUseGiftKeyResponse>(redeem(a, "WELCOME"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->dataId, "WELCOME");
    ASSERT_TRUE(ok->rewardInfoList);
    EXPECT_EQ(ok->rewardInfoList->size(), 1u);
    EXPECT_EQ(ok->userCash, int32_t(before + 50));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(codeOf(redeem(a, "WELCOME")), SGiftKeyUseCode::ERROR_KEY_USED) << i;
    // Four sends in all: had each one paid, the stored cash would be before + 200.
    EXPECT_EQ(server->store().find("acc1")->user->cash, before + 50) << "granted once";

    auto& b = newPlayer("acc2", "Bob");
    EXPECT_TRUE(std::dynamic_pointer_cast<SUseGiftKeyResponse>(redeem(b, "WELCOME"))) << "another account may";
}

TEST_F(SystemZoneTest, RefusedCodesNameTheirReason) {
    auto& a = newPlayer("acc1", "Alice");
    EXPECT_EQ(codeOf(redeem(a, "NOPE")), SGiftKeyUseCode::ERROR_DATA_NOT_EXIST);
    EXPECT_EQ(codeOf(redeem(a, "welcome")), SGiftKeyUseCode::ERROR_DATA_NOT_EXIST) << "codes are exact";
    EXPECT_EQ(codeOf(redeem(a, "OLD")), SGiftKeyUseCode::ERROR_WRONG_TIME_USED);
    EXPECT_TRUE(std::dynamic_pointer_cast<SUseGiftKeyResponse>(redeem(a, "LIMITED")));
    auto& b = newPlayer("acc2", "Bob");
    EXPECT_EQ(codeOf(redeem(b, "LIMITED")), SGiftKeyUseCode::ERROR_KEY_USED) << "a single-use code serves one account";
}

TEST_F(SystemZoneTest, TheLedgerOutlivesARestart) {
    auto& a = newPlayer("acc1", "Alice");
    ASSERT_TRUE(std::dynamic_pointer_cast<SUseGiftKeyResponse>(redeem(a, "WELCOME")));
    ASSERT_TRUE(std::dynamic_pointer_cast<SUseGiftKeyResponse>(redeem(a, "LIMITED")));
    restartWith({"GiftKeyContainer"});
    // The earlier client spoke to the server that was replaced, so the account connects anew. It
    // already exists in the store, hence login and not newPlayer.
    auto& again = connect();
    login(again, "acc1");
    EXPECT_EQ(codeOf(redeem(again, "WELCOME")), SGiftKeyUseCode::ERROR_KEY_USED);
    auto& b = newPlayer("acc2", "Bob");
    EXPECT_EQ(codeOf(redeem(b, "LIMITED")), SGiftKeyUseCode::ERROR_KEY_USED) << "the single-use owner is stored too";
    EXPECT_TRUE(std::dynamic_pointer_cast<SUseGiftKeyResponse>(redeem(b, "WELCOME")));
}

TEST_F(SystemZoneTest, GmLinesRunOnlyForTheServersGmAccounts) {
    // The lambda has the same name as the fixture's template, so the call inside must be
    // qualified; a bare ask would name the lambda itself, whose type is not yet known there.
    auto ask = [&](test::ZoneClient& c, const std::string& line) {
        auto m = std::make_shared<CGmCommandRequest>();
        m->command = line;
        return ZoneFixture::ask<SGmCommandResponse>(c, m, SGmCommandResponse::MSG_NUM);
    };
    auto& plain = newPlayer("acc1", "Alice");
    const double cashBefore = player->cash;
    // The words after the command are reward type, id and amount. Cash has no use for an id, so x
    // just fills the place.
    auto refused = ask(plain, "addreward 200 x 1000");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->command, "addreward 200 x 1000");
    EXPECT_NE(refused->result.find("refused"), std::string::npos);
    EXPECT_TRUE(refused->info.isNil());
    EXPECT_EQ(server->store().find("acc1")->user->cash, cashBefore);

    auto& gm = newPlayer("gm1", "Gamma");
    // player has moved on to gm1 by now, so this is the GM's own cash and not Alice's.
    const double gmBefore = player->cash;
    auto granted = ask(gm, "addreward 200 x 1000");
    ASSERT_TRUE(granted);
    EXPECT_TRUE(granted->info.isArray());
    EXPECT_EQ(server->store().find("gm1")->user->cash, gmBefore + 1000);
    // Every kind of stored item, the hero favour gifts included.
    for (const char* kind : {"601", "603", "608"}) {
        SCOPED_TRACE(kind);
        auto item = ask(gm, std::string("addreward ") + kind + " z001 3");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->result, "granted");
        EXPECT_EQ(server->store().find("gm1")->user->materials[kind]["z001"], 3);
    }
}

}  // namespace vt
