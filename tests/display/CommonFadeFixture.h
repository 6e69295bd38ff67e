/*
 * Gives fade tests a ready scene and cleans up after them. SetUp installs a host, fills the shared
 * motion cache and texture manager, and hangs the content under the panel; TearDown resets all
 * three singletons so that the next test starts without them. A test makes its objects with
 * widget() and moves time on through the stage.
 */
#pragma once
// A content inside its panel on a stepped stage, with the common fade motions in the cache (the panel fade-in
// ends within four frames) and the "Dummy" picture the temporary fade panels are laid out with.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayHost.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/ConcreteTexture.h"

namespace vt::test {

// The UI and scene widths differ on purpose of the check: a layout that takes 1600 for 1280 gives
// another result.
struct FadeHost : DisplayHost {
    double uiWidth() override { return 1280; }
    double uiHeight() override { return 720; }
    double sceneWidth() override { return 1600; }
    double sceneHeight() override { return 720; }
};

inline XMLInfoPtr motion(const std::string& source, const std::vector<MotionKey>& keys) {
    return std::make_shared<XMLInfo>(parseXml(motionXml(source, keys)));
}

class CommonFadeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayHost::install(std::make_shared<FadeHost>());
        UIXmlInfoManager::resetForTests();
        auto& cache = UIXmlInfoManager::instance().mapCommonInfo;
        // Authored for 503 x 486: base x 20, key frame x 10, then a tween to x 40 at index 3.
        cache["left_fade_in.xml"] = motion("x=\"20\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
                                           {{"index=\"0\" x=\"10\" tweenSnap=\"1\""}, {"index=\"3\" x=\"40\""}});
        // The base scale multiplies that of the key frame, so the motion ends at 0.5 x 2 = 1.
        // Steps 0, 1 and 2 play it and the fourth frame ends it.
        cache["panel_fade_in.xml"] = motion("x=\"0\" y=\"0\" scaleX=\"0.5\" scaleY=\"0.5\"",
                                            {{"index=\"0\" tweenSnap=\"1\"", "alphaMultiplier=\"0\""}, {"index=\"2\" scaleX=\"2\" scaleY=\"2\""}});
        cache["panel_fade_out.xml"] = motion("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
                                             {{"index=\"0\" x=\"10\" y=\"10\" tweenSnap=\"1\""}, {"index=\"2\"", "alphaMultiplier=\"0\""}});
        TextureManager::instance().resetForTests();
        auto atlas = std::make_shared<gpu::TextureAtlas>(std::make_shared<gpu::ConcreteTexture>(16, 16));
        atlas->addRegion("Dummy", gpu::Rectangle(0, 0, 4, 4));
        // The lookup has two stages: the map below leads from Dummy to common.png, and this name
        // leads to the atlas. Both must use the same string.
        TextureManager::instance().addTextureAtlas("common.png", atlas);
        auto map = std::make_shared<TextureMap>();
        (*map)["Dummy"] = "common.png";
        content->setMapPanelToAtlas(map);
        // The content gets a raw pointer; the fixture's shared pointer keeps the panel alive.
        content->setPanel(panel.get());
        panel->addChild(content);
    }
    void TearDown() override {
        UIXmlInfoManager::resetForTests();
        TextureManager::instance().resetForTests();
        DisplayHost::install(nullptr);
    }
    std::shared_ptr<GpuLayerDisplayBase> widget(double w, double h) {
        auto wd = std::make_shared<GpuLayerDisplayBase>();
        // The picture goes on the top draw layer, since that layer is what a fade moves to its
        // temporary panel.
        wd->panelTopLayer()->addChild(gpu::Quad::create(w, h));
        return wd;
    }
    FrameStage stage;
    std::shared_ptr<GpuDisplayBase> panel = std::make_shared<GpuDisplayBase>();
    std::shared_ptr<GpuContentDisplayBase> content = std::make_shared<GpuContentDisplayBase>();
};

}  // namespace vt::test
