/*
 * Plays the logo panel's fade-in and fade-out on a sample stage and checks which end events are
 * raised, in what order, and when the logo's texture folder is unloaded. A witness callback
 * samples the folder's state at the moment of each event, since looking after the steps would show
 * only the final state.
 */
#include <gtest/gtest.h>

#include "display/texture/TextureManager.h"
#include "features/startup/PanelLogo.h"
#include "support/SampleScreens.h"

using namespace vt;
using namespace vt::test;

namespace {

// Records each event with whether the logo's folder was still loaded when it came.
struct FolderWitness : ICallback {
    void callback(const MessagePtr& m) override {
        events.push_back(m->getId());
        folderLoaded.push_back(TextureManager::instance().isLoaded(LogoContent::FOLDER));
    }
    std::vector<std::string> events;
    std::vector<bool> folderLoaded;
};

class LogoTest : public SampleScreens {
protected:
    std::shared_ptr<PanelLogo> open() {
        auto p = PanelLogo::create();
        // The witness is attached before the panel joins the stage, so no event can come before it
        // listens.
        for (const auto& e : p->eventList()) p->addCallback(e, &witness);
        p->setSize(1280, 720);
        stage->addChild(p);
        panels.push_back(p);
        for (int i = 0; i < 30 && !p->logoContent()->movie(); ++i) step();
        EXPECT_TRUE(p->logoContent()->movie());
        return p;
    }
    FolderWitness witness;
};

TEST_F(LogoTest, FadeInThenFadeOutEachReportTheirEndAndTheFolderGoesAfterTheLast) {
    auto p = open();
    auto c = p->logoContent();
    EXPECT_EQ(c->panelBottomLayer()->numChildren(), 2) << "the black screen and the tips picture";
    step(200);
    ASSERT_EQ(witness.events, std::vector<std::string>{PanelLogo::EVENT_PANEL_LOGO_FADE_IN_ANI_FINISHED});
    EXPECT_TRUE(c->movie()->parent()) << "the fade-in stays on its last frame";
    p->hideLogo();
    step(200);
    ASSERT_EQ(witness.events.size(), 2u);
    // The folder must still be loaded while this event is delivered and be gone once the steps are
    // over.
    EXPECT_EQ(witness.events[1], PanelLogo::EVENT_PANEL_LOGO_FADE_OUT_ANI_FINISHED);
    EXPECT_TRUE(witness.folderLoaded[1]) << "the answer may still use the logo textures";
    EXPECT_FALSE(TextureManager::instance().isLoaded(LogoContent::FOLDER));
}

TEST_F(LogoTest, HideBeforeTheFadeInEndsNeverReportsTheFadeIn) {
    auto p = open();
    // The fade-in is held from before hideLogo, so that its removal can be checked on the same
    // object afterwards.
    auto fadeIn = p->logoContent()->movie();
    step(2);
    p->hideLogo();
    EXPECT_FALSE(fadeIn->parent()) << "the fade-in goes at once";
    step(200);
    EXPECT_EQ(witness.events, std::vector<std::string>{PanelLogo::EVENT_PANEL_LOGO_FADE_OUT_ANI_FINISHED});
}

}  // namespace
