#pragma once
// A screen as the UI root makes it, headless on the display fixture's manual clock: the UI root on a 1280 x 720
// screen with the widget kit, the common atlas written and loaded, and the panel taken by its id with every UI
// event it names recorded. A test's SetUp calls SetUp here, installs its screen's class, writes its screen's
// own folders, then opens the panel under ASSERT_NO_FATAL_FAILURE: a panel that could not be made stops the
// test there.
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
#include "support/MessageRecorder.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt::test {

template <class Panel>
class ScreenFixture : public DisplayFixture {
protected:
    static constexpr const char* COMMON_FOLDER = "ui_assets/zh-CN/commonRes";

    void SetUp() override {
        DisplayFixture::SetUp();
        resetUi();
    }
    // A fresh UI root and module table, with the widget kit; before any screen class is installed.
    void resetUi() {
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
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
    // After the screen's class is installed: the common atlas holds `common`.
    void openPanel(const std::string& id, const std::vector<Region>& common) {
        UIMain::instance()->setSize(1280, 720);
        putAtlas(COMMON_FOLDER, "common.png", common);
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded) << "the common atlas never loaded";
        panel = std::dynamic_pointer_cast<Panel>(UIMain::instance()->getPanel(id));
        ASSERT_TRUE(panel) << id;
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    std::vector<std::string> eventIds() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }

    std::shared_ptr<Panel> panel;
    MessageRecorder events;
};

}  // namespace vt::test
