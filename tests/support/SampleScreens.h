#pragma once
// A screen test on the generated sample install folder: the real atlases, motions, movies and font of
// content/, a 1280 x 720 stage with touches, the classic overlay layer, the widget kit and the default texts,
// on the manual clock with stepped frames. The test target defines VT_ASSETS_DIR and depends on vt_content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "core/net/Message.h"
#include "display/DisplayFixture.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayHost.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/overlay/Sprite.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt::test {

// Records the UI events a panel raises, in order.
struct EventLog : ICallback {
    void callback(const MessagePtr& m) override { events.push_back(m); }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e->getId());
        return out;
    }
    template <class T>
    std::shared_ptr<T> last() const {
        return events.empty() ? nullptr : std::dynamic_pointer_cast<T>(events.back());
    }
    std::vector<MessagePtr> events;
};

class SampleScreens : public DisplayFixture {
protected:
    struct Host : DisplayHost {
        std::shared_ptr<overlay::Sprite> overlayLayer = std::make_shared<overlay::Sprite>();
        overlay::DisplayObjectContainer* layer2d() override { return overlayLayer.get(); }
        double uiWidth() override { return 1280; }
        double uiHeight() override { return 720; }
    };

    void SetUp() override {
        DisplayFixture::SetUp();
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        oldBase_ = UiConstant::UI_URL_BASE;
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIXmlInfoManager::resetForTests();
        UIXmlInfoManager::init(true);
        UIWidgetKit::install();
        host = std::make_shared<Host>();
        DisplayHost::install(host);
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 20 && !font; ++i) step();
        ASSERT_TRUE(font) << "the bitmap font of the sample content";
        stage = gpu::Stage::create(1280, 720);
        touches = std::make_unique<gpu::TouchProcessor>(*stage);
    }
    void TearDown() override {
        for (auto& p : panels) p->dispose();
        panels.clear();
        touches.reset();
        stage.reset();
        WidgetKit::install(nullptr);
        UIXmlInfoManager::resetForTests();
        UiConstant::UI_URL_BASE = oldBase_;
        DisplayFixture::TearDown();
    }

    // The panel on the stage with its events recorded; steps until built() holds (at most 60 frames).
    template <class P, class Built>
    std::shared_ptr<P> stagePanel(std::shared_ptr<P> p, Built built) {
        p->setSize(1280, 720);
        for (const auto& e : p->eventList()) p->addCallback(e, &log);
        stage->addChild(p);
        panels.push_back(p);
        for (int i = 0; i < 60 && !built(); ++i) step();
        EXPECT_TRUE(built()) << "the screen never built";
        return p;
    }
    // A press and release at one stage point, 50 ms apart.
    void tap(double x, double y) {
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        clock->advance(50);
        touches->touch(0, gpu::TouchPhase::ENDED, x, y);
    }
    // The stage point at the middle of a display object.
    static std::pair<double, double> middleOf(const gpu::DisplayObject& o) {
        auto r = o.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    size_t overlayChildren() const { return size_t(host->overlayLayer->numChildren()); }

    std::shared_ptr<Host> host;
    gpu::StagePtr stage;
    std::unique_ptr<gpu::TouchProcessor> touches;
    EventLog log;
    std::vector<GpuDisplayBasePtr> panels;

private:
    std::string oldBase_;
};

}  // namespace vt::test
