// The sample notice on its road: the local zone server lists the notice of the sample announcement table, and
// the hub, opened by the player, shows the notice's tab and its generated page on the classic overlay, where the
// page stays when the screen builds after the answer.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "features/activity/ActivityScreens.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/hub/PanelActivity.h"
#include "model/tables/NoticeContainer.h"
#include "model/user/User.h"
#include "platform/amf/Codec.h"
#include "platform/overlay/SoftwareRenderer.h"
#include "platform/overlay/Tasks.h"
#include "support/LinkedZoneFixture.h"
#include "widgets/buttons/UIWidgetKit.h"

using namespace vt;
using namespace vt::test;

namespace {

std::string sampleFile(const std::string& rel) {
    std::ifstream in(std::filesystem::path(VT_ASSETS_DIR) / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ActivityNoticeRoadTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        NoticeContainer::registerClassAliases();
        OperatingActivityContainer::registerClassAliases();
        const std::string table = sampleFile("data_bin/NoticeContainer");
        auto notices = amf::decode(std::span(reinterpret_cast<const uint8_t*>(table.data()), table.size())).as<NoticeContainer>();
        ASSERT_TRUE(notices) << "the sample announcement table";
        startZone("notice", "NoticeContainer", notices);
        ASSERT_TRUE(NoticeContainer::instance()->setInstance(notices));
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIWidgetKit::install();
        ActivityScreens::install();
        UIMain::instance()->setSize(1280, 720);
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", {{"Dummy", 4, 4}});
        makeLink();
        OperatingActivityModule::instance()->initialize();
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("reader", "读者abc"));
        auto user = std::make_shared<User>();
        user->initByMsg(*server->store().find("reader")->user);
        UserManager::instance().user = user;
        overlay::Tasks::clear();
    }
    void TearDown() override {
        overlay::Tasks::clear();
        NoticeContainer::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        LinkedZoneFixture::TearDown();
    }
    void beside() override { overlay::Tasks::runPending(); }
};

}  // namespace

TEST_F(ActivityNoticeRoadTest, TheHubShowsTheSampleNoticeAndItsPage) {
    const auto page = ActivityPane::picturePath("notice_welcome");
    const std::string png = sampleFile(page);
    ASSERT_FALSE(png.empty()) << "the sample page " << page;
    roots.putInstall(page, png);

    OperatingActivityModule::instance()->showPanel();
    std::shared_ptr<PanelActivity> hub;
    ASSERT_TRUE(pump([&] {
        hub = std::dynamic_pointer_cast<PanelActivity>(UIMain::instance()->cachedPanel(IPanelActivity::ID));
        return hub && !hub->activityContent()->tabRows().empty();
    })) << serverLines();
    const auto rows = hub->activityContent()->tabRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->record()->id, "act_notice");
    EXPECT_TRUE(rows[0]->record()->isSelected);

    auto* pane = hub->activityContent()->pane(IPanelActivity::ACTIVITY_TYPE_NOTICE);
    ASSERT_TRUE(pane);
    const auto& holder = pane->pageHolder();
    ASSERT_TRUE(pump([&] { return holder->numChildren() == 1; })) << "the page never came";
    // The screen builds once its pictures are in, after the answer as in the program.
    hub->loadTextuer();
    ASSERT_TRUE(pump([&] { return hub->activityContent()->built(); }));
    ASSERT_EQ(GpuMain::layer2d()->numChildren(), 1u) << "the build took the page off the overlay";
    EXPECT_EQ(GpuMain::layer2d()->getChildAt(0), holder);
    // The page as drawn: its golden title band near the top of the window.
    auto shot = overlay::SoftwareRenderer::render(*GpuMain::layer2d(), 1280, 720);
    const uint32_t c = shot->getPixel32(int(holder->x() + 450), int(holder->y() + 60));
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    EXPECT_TRUE(r > 150 && g > 100 && r - b > 80) << r << "," << g << "," << b;
}
