#pragma once
// The guild screen headless at 1280 x 720 on the manual clock: the screen's class installed, the panel opened on
// a common atlas of the test's own regions, its textures loaded and its frame built, with a finger for taps and
// a read-back of the drawn frame. A test's SetUp calls SetUp here, lists its regions and opens the screen under
// ASSERT_NO_FATAL_FAILURE.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildIndex.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildPatrol.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"

namespace vt::test {

class GuildScreenFixture : public ScreenFixture<PanelGuild> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GuildScreens::install();
    }
    void TearDown() override {
        if (panel) panel->removeFromParent();
        touches.reset();
        engine.reset();
        ScreenFixture::TearDown();
    }
    void openGuild(const std::vector<Region>& common) {
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelGuild::ID, common));
        engine = headlessEngine(1280, 720);
        engine->stage().setColor(0x000000);
        engine->stage().addChild(panel);
        touches = std::make_unique<gpu::TouchProcessor>(engine->stage());
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    GuildContent& content() { return *panel->guildContent(); }
    void tap(double x, double y) {
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        touches->touch(0, gpu::TouchPhase::ENDED, x, y);
        step(2);
    }
    image::Bitmap draw() {
        step(3);
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }

    std::unique_ptr<gpu::Engine> engine;
    std::unique_ptr<gpu::TouchProcessor> touches;
};

}  // namespace vt::test
