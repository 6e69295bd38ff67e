#pragma once
// A screen of the sample art on a headless 1280 x 720 engine: the common atlas loaded in SetUp, the panel made
// there (so that a test can hand it data before its art is in), then built on the stage by build(). `ContentOf`
// is the panel's getter of the content whose built() ends the build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/texture/UICommonTextureManager.h"
#include "support/HeadlessGl.h"
#include "support/SampleScreens.h"

namespace vt::test {

template <class Panel, auto ContentOf>
class SamplePanel : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        engine = headlessEngine(1280, 720);
        engine->stage().setColor(0x000000);
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::make_shared<Panel>();
    }
    void TearDown() override {
        if (panel) panel->dispose();
        panel.reset();
        engine.reset();
        UIMain::resetForTests();
        SampleScreens::TearDown();
    }
    auto& content() { return *((*panel).*ContentOf)(); }
    // The panel on the engine's stage with its events recorded, its art loaded and its content built.
    void build() {
        panel->setSize(1280, 720);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &log);
        engine->stage().addChild(panel);
        panel->loadTextuer();
        for (int i = 0; i < 30 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    image::Bitmap frame() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    static std::string text(const char* k) { return StringTableManager::instance().getValue(k); }

    std::unique_ptr<gpu::Engine> engine;
    std::shared_ptr<Panel> panel;
};

}  // namespace vt::test
