#include <gtest/gtest.h>

#include "app/Constant.h"
#include "app/GpuMain.h"
#include "app/StringTableManager.h"
#include "app/UIMain.h"
#include "app/UIResolution.h"
#include "app/UiConstant.h"
#include "display/DisplayEvent.h"
#include "display/DisplayHost.h"
#include "display/UIUtil.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
struct Module : ICallback {
    void callback(const MessagePtr& m) override { got.push_back(m->getId()); }
    std::vector<std::string> got;
};

struct EventPanel : GpuDisplayBase {
    std::vector<std::string> eventList() const override { return {"e_a", "e_b"}; }
    void setSize(double w, double h) override {
        sizedW = w;
        sizedH = h;
    }
    double sizedW = -1, sizedH = -1;
};

class UIMainTest : public ::testing::Test {
protected:
    void SetUp() override { UIMain::resetForTests(); }
    void TearDown() override { UIMain::resetForTests(); }
};
}  // namespace

TEST_F(UIMainTest, UiSizeIsRaisedToWholeNumbers) {
    auto& root = UIMain::instance();
    EXPECT_EQ(root->uiWidth(), 0);
    root->setSize(1280.2, 720);
    EXPECT_EQ(root->uiWidth(), 1281);
    EXPECT_EQ(root->uiHeight(), 720);
    EXPECT_DOUBLE_EQ(DisplayHost::instance().uiWidth(), 1281);
}

TEST_F(UIMainTest, PanelsTakeASnapshotOfTheRootsTable) {
    test::LogCapture log;
    auto& root = UIMain::instance();
    root->setSize(1280, 720);
    root->registerPanelClass("P", [] { return std::make_shared<EventPanel>(); });
    Module first, later, late;
    // Made before anything was bound: an empty snapshot.
    auto early = root->getPanel("P");
    early->invokeCallback(std::make_shared<DisplayEvent>("e_a"));
    EXPECT_TRUE(log.has("invokeCallback() 无效：尚未注册任何callback"));
    root->dropPanel("P");
    root->addCallback("e_a", &first);
    root->addCallback("e_a", &later);  // bound later: takes the name over
    root->addCallback("e_c", &first);  // not in the panel's list
    auto p = root->getPanel("P");
    EXPECT_EQ(p, root->getPanel("P"));
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<EventPanel>(p)->sizedW, 1280);
    root->addCallback("e_b", &late);  // after creation: not delivered by this panel
    p->invokeCallback(std::make_shared<DisplayEvent>("e_a"));
    p->invokeCallback(std::make_shared<DisplayEvent>("e_b"));
    EXPECT_EQ(later.got, std::vector<std::string>{"e_a"});
    EXPECT_TRUE(first.got.empty());
    EXPECT_TRUE(late.got.empty());
    EXPECT_FALSE(p->hasCallback("e_c"));
    root->dropPanel("P");
    root->getPanel("P")->invokeCallback(std::make_shared<DisplayEvent>("e_b"));
    EXPECT_EQ(late.got, std::vector<std::string>{"e_b"});
    EXPECT_EQ(root->getPanel("none"), nullptr);
}

TEST_F(UIMainTest, FrameAnswersTheDisplayFramework) {
    UIMain::instance();
    EXPECT_EQ(UIUtil::getQualityTxt(3), "紫色");
    EXPECT_EQ(DisplayHost::instance().text("NETWORK_CANNOT_CONNECT"), "网络不太给力呀，亲！");
    Constant::CLIENT_CURRENT_LANGUAGE = "en";
    GpuMain::instance().start(1920, 1080);
    EXPECT_EQ(DisplayHost::instance().uiUrlBase(), "ui_assets/en");
    EXPECT_EQ(DisplayHost::instance().clientLanguage(), "en");
    Constant::CLIENT_CURRENT_LANGUAGE = "zh-CN";
    UiConstant::UI_URL_BASE = "ui_assets/";
}

TEST(UIResolution, ExpandModeNeverShrinksTheDesign) {
    struct Row {
        double w, h, sceneW, sceneH;
    };
    for (auto r : {Row{1280, 720, 1280, 720}, Row{2560, 1440, 1280, 720}, Row{1024, 768, 1280, 960},
                   Row{2436, 1125, 2436.0 * 720 / 1125, 720}, Row{0, 0, 1280, 720}}) {
        UIResolution u;
        u.setScreenSize(r.w, r.h);
        EXPECT_NEAR(u.sceneWidth(), r.sceneW, 1e-9) << r.w;
        EXPECT_NEAR(u.sceneHeight(), r.sceneH, 1e-9) << r.h;
    }
}
