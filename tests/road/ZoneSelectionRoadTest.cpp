// The road through the zone selection screen, as a player takes it, against the local zone server in this
// process (test::RoadFixture). After the guest login the cover's zone strip opens the zone list of the server
// list; the tapped zone is remembered as the newest last zone and logged into.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "display/text/UITextField.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneData.h"
#include "features/login/ZoneManager.h"
#include "features/login/server/PanelSelectServer.h"
#include "features/login/server/SelectServerItem.h"
#include "features/startup/LogoModule.h"
#include "features/user/create/PanelCreateUser.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/RoadFixture.h"
#include "support/RoadState.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class ZoneSelectionRoadTest : public test::RoadFixture {
protected:
    static std::shared_ptr<PanelSelectServer> selectPanel() {
        return std::dynamic_pointer_cast<PanelSelectServer>(UIMain::instance()->cachedPanel(PanelSelectServer::ID));
    }
};

TEST_F(ZoneSelectionRoadTest, TheCoversZoneStripListsTheServerListsZonesAndLogsIntoTheTappedOne) {
    freshClient();
    Program program(options());
    ASSERT_TRUE(until(program, [] { return LogoModule::instance()->stage() == LogoModule::Stage::Login; }, 2500));
    // Every zone of the sample list is this server, which listens on a port of its own here.
    const auto listed = ServerContainer::instance()->zones();
    ASSERT_GE(listed.size(), 2u) << "the sample server list offers no zone to choose";
    for (const auto& z : listed) z->port = server->port();
    auto cover = LoginModule::instance()->cover();
    ASSERT_TRUE(cover);
    ASSERT_TRUE(until(program, [&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }));
    frames(program, 30);
    auto block = cover->coverContent()->buttonsBlock();
    ASSERT_TRUE(block && block->numChildren() >= 2);
    tap(program, *block->getChildAt(block->numChildren() - 1));  // the guest login
    ASSERT_TRUE(until(program, [&] { return cover->coverContent()->state() == CoverContent::State::Account; }));
    frames(program, 30);
    const std::string firstZone = ZoneManager::instance().readCurrentZoneId();
    ASSERT_EQ(firstZone, "zone_101") << "a first start takes the newest open zone";
    const auto coverShot = shot(program, "zone-1-cover");

    // The zone strip opens the list.
    auto strip = cover->coverContent()->zoneStrip();
    ASSERT_TRUE(strip && strip->stage());
    tap(program, *strip);
    ASSERT_TRUE(until(program, [&] {
        auto s = selectPanel();
        return s && onPanel(PanelSelectServer::ID) && s->selectContent()->built() && s->selectContent()->list();
    })) << "no zone selection screen after the zone strip";
    frames(program, 30);  // the panel's fade-in
    const auto selectShot = shot(program, "zone-2-selection");
    EXPECT_GT(test::shots::changedIn(coverShot, selectShot, {435, 145, 1223 - 435, 685 - 145}).changed, 80000u) << "the zone list is not drawn";
    auto& content = *selectPanel()->selectContent();
    ASSERT_TRUE(content.currentText());
    EXPECT_EQ(content.currentText()->text(), std::optional<std::string>(ServerContainer::instance()->readZoneData(firstZone)->name));
    EXPECT_FALSE(content.slotShown(0)) << "no zone was logged into yet";

    // The rows are the server list's zones, highest index first.
    std::vector<std::string> ids;
    std::shared_ptr<SelectServerItem> second;
    for (const auto& item : content.list()->itemList()) {
        auto row = std::dynamic_pointer_cast<SelectServerItem>(item);
        if (!row || !row->record()) continue;
        ids.push_back(row->record()->id);
        if (row->record()->id == "zone_102") second = row;
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"zone_102", "zone_101"}));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->showsRecommendMark());

    // The tapped zone becomes the current one and is logged into: a new account gets the create-player screen.
    ASSERT_NO_FATAL_FAILURE(tapWidget(program, *second));
    ASSERT_TRUE(until(program, [] { return onPanel(PanelCreateUser::ID); })) << "no zone login after the tap";
    EXPECT_EQ(ZoneManager::instance().readCurrentZoneId(), "zone_102");
    auto msg = LoginModule::instance()->loginMsg;
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->serviceId, std::optional<std::string>("zone_102"));
    EXPECT_EQ(msg->routeId, "zone_102");
    auto last = ZoneManager::instance().readLastLoginZoneIds();
    ASSERT_TRUE(last);
    EXPECT_TRUE(std::any_of(last->begin(), last->end(), [](const auto& z) { return z && z->id == "zone_102"; }))
        << "the tapped zone is not among the last zones";
    EXPECT_TRUE(server->store().find(msg->loginId)) << "the zone server opened no account";
}

}  // namespace
}  // namespace vt
