// Energy regeneration on the server's clock: settled before every request, not only at the login, with the
// part of an interval already run kept between requests and logins, and never past the cap by regeneration.
// The fixture's user table: energy cap 60, one point per 300 s; a new player's first point falls due 300 s
// after its creation.
#include "support/ZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

class EnergyZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        c = &newPlayer("p1", "勇者abc");
        ASSERT_TRUE(player);
    }
    // A request that neither reads nor changes energy itself: whatever it moves is the settlement before it.
    void anyRequest() {
        auto m = std::make_shared<CUserChangeIconRequest>();
        m->iconDataId = "hero_002";
        ASSERT_TRUE((ask<SUserChangeIconResponse>(*c, m, SUserChangeIconResponse::MSG_NUM)));
    }
    ZoneClient* c = nullptr;
};

}  // namespace

TEST_F(EnergyZoneTest, PointsFallDueBetweenRequestsWithNothingLostToRounding) {
    struct Case {
        const char* what;
        int32_t energy;
        std::vector<int64_t> steps;  // ms between requests
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"ten minutes of play, no login", 10, {600'000}, 12},
        {"one interval reached over two requests", 10, {299'500, 500}, 11},
        {"half a second short of it", 10, {299'000, 500}, 10},
        // Requests under a second apart: dropping each one's part of a second would never reach a point.
        {"300 requests 999 ms apart, then 300 ms", 10, [] {
             std::vector<int64_t> v(300, 999);
             v.push_back(300);
             return v;
         }(), 11},
        {"the cap stops regeneration", 59, {900'000}, 60},
        {"energy bought past the cap is kept", 130, {900'000}, 130},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts on a fresh interval: the next point 300 s away.
        clock->advance(300'000 - (clock->deviceMs() - 1'700'000'000'000) % 300'000);
        anyRequest();
        player->energy = k.energy;
        for (int64_t ms : k.steps) {
            clock->advance(ms);
            anyRequest();
        }
        EXPECT_EQ(player->energy, k.want);
    }
}

TEST_F(EnergyZoneTest, TheCountdownGoesOnAcrossALogin) {
    player->energy = 10;
    clock->advance(200'500);
    ZoneClient& again = connect();
    auto in = login(again, "p1");
    ASSERT_TRUE(in && in->user);
    EXPECT_EQ(in->user->energy, 10);
    EXPECT_EQ(in->user->energyRecTime, 100) << "99.5 s left, rounded up: the client's point never comes first";
    c = &again;
    clock->advance(99'500);
    anyRequest();
    EXPECT_EQ(player->energy, 11) << "the point falls due 300 s after the last, the login in between";
    clock->advance(3 * 300'000 + 1'000);
    ZoneClient& third = connect();
    in = login(third, "p1");
    ASSERT_TRUE(in && in->user);
    EXPECT_EQ(in->user->energy, 14);
    EXPECT_EQ(in->user->energyRecTime, 299);
}
