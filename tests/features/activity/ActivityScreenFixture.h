#pragma once
// The activity screens headless: the UI root with the widget kit and the activity screens installed (the
// fighting-rank screen too, as the program installs it beside the others), a small common atlas of the regions a
// test names, and the panel of an id with a recorder on its events. Open it under ASSERT_NO_FATAL_FAILURE: a
// panel that could not be made stops the test there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/activity/ActivityScreens.h"
#include "features/activity/rank/PanelFightingRank.h"
#include "platform/image/ImageDecoder.h"
#include "support/MessageRecorder.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt::test {

template <class Panel>
class ActivityScreenFixture : public DisplayFixture {
protected:
    void open(const std::string& id, std::vector<Region> regions) {
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        ActivityScreens::install();
        installFightingRankScreen();
        UIMain::instance()->setSize(1280, 720);
        regions.push_back({"Dummy", 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", regions);
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<Panel>(UIMain::instance()->getPanel(id));
        ASSERT_TRUE(panel);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // The three pieces of each button skin, in one colour.
    static void addButtonSkins(std::vector<Region>& to, std::initializer_list<const char*> skins, uint32_t color = 0xFFFFFFFF) {
        for (const char* g : skins)
            for (int i = 1; i <= 3; ++i) to.push_back({g + std::to_string(i), 4, 4, color});
    }
    // A plain picture file of one colour at an install path.
    void putPicture(const std::string& path, int w, int h, uint32_t rgba) {
        image::Bitmap bmp(w, h, rgba);
        auto png = image::ImageDecoder::encodePng(bmp);
        roots.putInstall(path, std::string(png.begin(), png.end()));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }

    std::shared_ptr<Panel> panel;
    MessageRecorder events;
};

}  // namespace vt::test
