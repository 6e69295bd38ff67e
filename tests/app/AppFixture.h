#pragma once
// A fresh application frame for one test: temporary install and storage folders, a manual clock, a frame
// source stepped by hand with the scheduler on it, and every singleton of the frame back at its start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/Constant.h"
#include "app/base/DeploymentSettings.h"
#include "app/base/UiConstant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/BaseModule.h"
#include "app/main/FrameworkModule.h"
#include "app/main/GameMain.h"
#include "app/main/Vantor.h"
#include "app/ui/ClassicNotice.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/events/GlobalTimer.h"
#include "core/net/ServerInfo.h"
#include "core/net/TCPLink.h"
#include "core/res/ResManager.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "platform/gpu/Event.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "support/TempRoots.h"

namespace vt::test {

inline void resetFrame() {
    ClassicNotice::hide();
    Vantor::resetForTests();
    GpuMain::resetForTests();
    UIMain::resetForTests();
    UIHomeLink::install(nullptr);
    UIConfirmLink::install(nullptr);
    UIMediaLink::install(nullptr);
    UIBattleMotionLink::install(nullptr);
    GameMain::resetForTests();
    BaseModule::resetForTests();
    FrameworkModule::resetForTests();
    AnalyticsMangerShell::resetForTests();
    Constant::resetForTests();
    UiConstant::UI_URL_BASE = "ui_assets/";
    UiConstant::UI_SRC_BASE = "panel/";
    DeploymentSettings::resetForTests();
    Properties::resetForTests();
    ServerInfo::resetForTests();
    TCPLink::resetSharedForTests();
    UIXmlInfoManager::resetForTests();
    TextureManager::instance().resetForTests();
    UICommonTextureManager::instance().resetForTests();
    ResManager::instance().resetForTests();
    image::ImageLoader::shared().poll();
    GlobalTimer::instance().resetForTests();
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        roots = std::make_unique<TempRoots>();
        clock = runtime::Clock::installManual();
        resetFrame();
        GlobalTimer::instance().initialize(&frames);
    }
    void TearDown() override {
        resetFrame();
        runtime::Clock::install(nullptr);
        roots.reset();
    }
    // One frame of 1/30 s.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }

    std::unique_ptr<TempRoots> roots;
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames;
};

// A panel that records what the UI root does with it. Put on a layer it shows, as a loaded content would
// have it; its show and hide end at once (the base's default without motions) unless holdHide is set: then
// the hide waits for finishHide().
class TestPanel : public GpuDisplayBase {
public:
    explicit TestPanel(std::string id = "", std::vector<std::string>* log = nullptr) : id_(std::move(id)), log_(log) {
        addEventListener(gpu::Event::ADDED, gpu::Listener(this, &TestPanel::onAdded));
    }
    void onAdded(gpu::Event& e) {
        if (e.target() == this) show();
    }
    void show() override {
        ++shows;
        if (log_) log_->push_back("show:" + id_);
        GpuDisplayBase::show();
    }
    void hide() override {
        ++hides;
        if (log_) log_->push_back("hide:" + id_);
        if (holdHide) return;
        GpuDisplayBase::hide();
    }
    void finishHide() { GpuDisplayBase::hide(); }
    void clearPanel() override {
        ++clears;
        if (log_) log_->push_back("clear:" + id_);
    }
    void setSize(double w, double h) override {
        sizedW = w;
        sizedH = h;
    }
    std::vector<std::string> eventList() const override { return events; }

    std::vector<std::string> events;
    bool holdHide = false;
    int shows = 0, hides = 0, clears = 0;
    double sizedW = -1, sizedH = -1;

private:
    std::string id_;
    std::vector<std::string>* log_;
};

}  // namespace vt::test
