// The tutorial's step saves on the zone server: a reached step joins the player's step map and comes back with
// the next zone login, also after a restart; ids the tutorial does not have are never kept.
#include <gtest/gtest.h>

#include "features/tutorial/GuideMessages.h"
#include "model/wire/UserMessages.h"
#include "support/ZoneFixture.h"

namespace vt {
namespace {

class GuideZoneTest : public test::ZoneFixture {
protected:
    void save(test::ZoneClient& c, const std::string& id, bool bl = true) {
        auto m = std::make_shared<CGuideStepRequest>();
        m->guideId = id;
        m->bl = bl;
        c.send(m);
    }
    // The save has no reply: an answered request after it shows it was handled.
    void settle(test::ZoneClient& c) {
        auto m = std::make_shared<CUserOptionRequest>();
        m->option = std::make_shared<DUserOptionInfo>();
        ask<SUserOptionResponse>(c, m, SUserOptionResponse::MSG_NUM);
    }
};

}  // namespace

TEST_F(GuideZoneTest, ReachedStepsComeBackWithTheNextLoginAfterARestart) {
    auto& c = newPlayer("acc1", "Alice");
    save(c, "step_n00");
    save(c, "step_n13_01");
    settle(c);
    restartWith({});
    auto& again = connect();
    auto reply = login(again, "acc1");
    ASSERT_TRUE(reply && reply->user);
    const auto& steps = reply->user->guideStep;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps.at("step_n00").asBool());
    EXPECT_TRUE(steps.at("step_n13_01").asBool());
}

TEST_F(GuideZoneTest, UnknownOrUnreachedStepsAreNotKept) {
    auto& c = newPlayer("acc1", "Alice");
    save(c, "step_n31");     // past the last step
    save(c, "step_n12");     // there is no step 12
    save(c, "step_n05", false);
    save(c, std::string(5000, 'x'));
    settle(c);
    EXPECT_TRUE(server->store().find("acc1")->user->guideStep.empty());
}

}  // namespace vt
