/*
 * Checks that a request is kept after sending and sent again on demand until it is settled.
 * PeerLink counts what reaches the other side, while NetMessageHelper holds the waits for the
 * answers.
 */
#include <gtest/gtest.h>

#include "core/net/HeldRequest.h"
#include "core/net/NetMessageHelper.h"
#include "support/PeerLink.h"
#include "support/TestMessages.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr int32_t BUY = 1022004;

class HeldRequestTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestMessages(); }
    PeerLink net;
};

}  // namespace

TEST_F(HeldRequestTest, AReloginResendsTheHeldRequestUnlessTheFlushedMapNamesItTrue) {
    struct Case {
        const char* what;
        HeldRequest::Flushed flushed;
        bool resent;
    };
    const Case cases[] = {
        {"flushed: already on its way", std::map<int32_t, bool>{{BUY, true}}, false},
        {"named false", std::map<int32_t, bool>{{BUY, false}}, true},
        {"absent from the map", std::map<int32_t, bool>{{1022005, true}}, true},
        {"empty map", std::map<int32_t, bool>{}, true},
        {"null map: nothing was queued", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeldRequest held;
        // The link serves all the cases, so counts are relative: send adds one, and resend adds
        // c.resent, which is 0 or 1.
        const size_t before = net.count(BUY);
        held.send(std::make_shared<ShopBuyRequest>(), {1022005, 1022002});
        ASSERT_EQ(net.seen(BUY, before + 1), before + 1);
        EXPECT_EQ(held.resend(c.flushed), c.resent);
        EXPECT_EQ(net.seen(BUY, before + 1 + c.resent), before + 1 + c.resent);
        EXPECT_TRUE(held.held()) << "only the settling answer forgets it";
        // The waits are static and would otherwise carry over into the next case.
        NetMessageHelper::removeAllCallback();
    }
}

TEST_F(HeldRequestTest, TheResendIsTheSameRequestWaitingForTheSameAnswersAndASettledOneIsNotSentAgain) {
    HeldRequest held;
    auto req = std::make_shared<ShopBuyRequest>();
    req->goodsId = 7;
    held.send(req, {1022005, 1022002});
    // Drops the waits made by send, so the counts of 1 below can come only from resend.
    NetMessageHelper::removeAllCallback();
    ASSERT_TRUE(held.resend(std::nullopt));
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 1u);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 1u);
    ASSERT_EQ(net.seen(BUY, 2), 2u);
    auto body = net.last<ShopBuyRequest>(BUY);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->goodsId, 7);

    held.settle();
    EXPECT_FALSE(held.held());
    // A null map made the held request go out again above; after settle it no longer does.
    EXPECT_FALSE(held.due(std::nullopt));
    EXPECT_FALSE(held.resend(std::nullopt));
    EXPECT_EQ(net.seen(BUY, 3), 2u);
}

TEST_F(HeldRequestTest, NothingHeldNothingSent) {
    HeldRequest held;
    // A null request is not held, even though an answer id is given.
    held.send(nullptr, {1022005});
    EXPECT_FALSE(held.held());
    EXPECT_FALSE(held.resend(std::nullopt));
    EXPECT_EQ(net.seen(BUY, 1), 0u);
}
