/*
 * Checks that FadeSlot holds one fade at a time and reports its end once. fadeIn lays a temporary
 * panel over the content and plays the motion there; on the fourth frame the owner's callback gets
 * the object back and the panel is gone. Cancelling, destroying the slot or starting a newer fade
 * ends it without that call, while finish makes the call at once. The fixture supplies the
 * motions, and each test reads the results from landed and from the panel's children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "CommonFadeFixture.h"
#include "display/anim/FadeSlot.h"
#include "display/panel/GpuLayerDisplayBase.h"

using namespace vt;

namespace {

class FadeSlotTest : public test::CommonFadeFixture {
protected:
    // The temporary panel a fade lays over the screen: the panel's child above the content, if any.
    gpu::DisplayObjectPtr fadePanel() const {
        // The content is the panel's first child, so a second child means a fade is on screen.
        // Null means there is none.
        return panel->numChildren() > 1 ? panel->getChildAt(panel->numChildren() - 1) : nullptr;
    }
    FadeSlot::Landed record() {
        // The callback writes to the fixture's list, which outlives the slots declared inside the
        // tests.
        return FadeSlot::Landed([this](const gpu::DisplayObjectPtr& o) { landed.push_back(o); });
    }
    std::vector<gpu::DisplayObjectPtr> landed;
};

}  // namespace

TEST_F(FadeSlotTest, AFadeThatPlaysOutHandsItsLayerOverOnceWithThePanelGone) {
    FadeSlot slot;
    auto pane = widget(300, 200);
    slot.fadeIn(content.get(), pane, record());
    auto temp = fadePanel();
    ASSERT_TRUE(temp);
    EXPECT_TRUE(slot.running());
    EXPECT_EQ(slot.object(), pane);
    EXPECT_NE(pane->panelTopLayer()->parent(), nullptr) << "the layer fades on the temporary panel";
    stage.step(4);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], pane);
    EXPECT_FALSE(slot.running());
    EXPECT_EQ(slot.object(), nullptr);
    EXPECT_EQ(temp->parent(), nullptr);
    // Frames beyond the end show that the callback does not come a second time.
    stage.step(6);
    EXPECT_EQ(landed.size(), 1u);
}

// Each way of giving a fade up leaves no end to come, no layer on the temporary panel (which is disposed with
// what it holds) and no temporary panel on the screen.
TEST_F(FadeSlotTest, AFadeGivenUpMidwayNeverLandsAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        // Takes the optional and not the slot, so that a case can also destroy the slot in the
        // middle of its fade.
        std::function<void(std::optional<FadeSlot>&)> giveUp;
    };
    const std::vector<Case> cases = {
        {"cancel", [](std::optional<FadeSlot>& s) { s->cancel(); }},
        {"the slot's end", [](std::optional<FadeSlot>& s) { s.reset(); }},
        {"a newer fade",
         [this](std::optional<FadeSlot>& s) {
             // The newer fade gets an empty callback. It may end during the six frames below, and
             // landed must stay empty all the same.
             s->fadeIn(content.get(), widget(50, 50), FadeSlot::Landed([](const gpu::DisplayObjectPtr&) {}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        landed.clear();
        std::optional<FadeSlot> slot(std::in_place);
        auto pane = widget(300, 200);
        slot->fadeIn(content.get(), pane, record());
        auto temp = fadePanel();
        stage.step(1);
        c.giveUp(slot);
        EXPECT_EQ(pane->panelTopLayer()->parent(), nullptr);
        EXPECT_EQ(temp->parent(), nullptr);
        // Giving up disposes the temporary panel with what it holds, so the layer has to be taken
        // off first or the caller's widget would go with it.
        EXPECT_FALSE(pane->isDisposed());
        stage.step(6);
        EXPECT_TRUE(landed.empty());
        EXPECT_EQ(panel->numChildren(), 1) << "a temporary panel stayed on the screen";
        // One case has already emptied the optional.
        if (slot) slot->cancel();
    }
}

TEST_F(FadeSlotTest, ANewerFadeIsTheOneThatLands) {
    FadeSlot slot;
    auto first = widget(300, 200), second = widget(100, 100);
    slot.fadeIn(content.get(), first, record());
    stage.step(2);
    slot.fadeIn(content.get(), second, record());
    EXPECT_EQ(panel->numChildren(), 2) << "one temporary panel at a time";
    // The second fade starts its own count: four more frames are needed, although the first had
    // already played two.
    stage.step(4);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], second);
}

TEST_F(FadeSlotTest, FinishLandsAtOnceWithTheLayerOffTheTemporaryPanel) {
    FadeSlot slot;
    auto pane = widget(300, 200);
    // Starts as a non-null value, so the null found later proves that the callback ran and saw the
    // layer detached.
    const gpu::DisplayObject* parentSeen = pane.get();
    slot.fadeIn(content.get(), pane, FadeSlot::Landed([&](const gpu::DisplayObjectPtr& o) {
                    landed.push_back(o);
                    parentSeen = pane->panelTopLayer()->parent();
                }));
    stage.step(1);
    slot.finish();
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(parentSeen, nullptr);
    EXPECT_EQ(panel->numChildren(), 1);
    // With nothing running, finish does nothing, and the callback count stays at one.
    slot.finish();
    stage.step(6);
    EXPECT_EQ(landed.size(), 1u);
}

// The slot is free again when its owner hears of the end, so the owner may start the next fade from there.
TEST_F(FadeSlotTest, TheEndMayStartTheNextFade) {
    FadeSlot slot;
    auto first = widget(300, 200), second = widget(100, 100);
    slot.fadeIn(content.get(), first, FadeSlot::Landed([&](const gpu::DisplayObjectPtr& o) {
                    landed.push_back(o);
                    slot.fadeIn(content.get(), second, record());
                }));
    stage.step(4);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_TRUE(slot.running());
    EXPECT_EQ(slot.object(), second);
    // The second fade began inside the frame that ended the first, so its own four frames start
    // here.
    stage.step(4);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[1], second);
}

TEST_F(FadeSlotTest, APlainObjectFadesOnTheAnimationLayerAtTheGivenPlace) {
    FadeSlot slot;
    auto pane = gpu::Quad::create(100, 100);
    slot.fadeInObject(content.get(), pane, record(), 30, 40);
    // A plain object has no draw layers of its own, so it sits on the animation layer of a
    // temporary content. The place 30, 40 goes on that content, not on the object.
    auto* aniLayer = pane->parent();
    ASSERT_NE(aniLayer, nullptr);
    auto* root = dynamic_cast<GpuContentDisplayBase*>(aniLayer->parent());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(aniLayer, root->aniLayer().get());
    EXPECT_EQ(root->x(), 30);
    EXPECT_EQ(root->y(), 40);
    stage.step(4);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], pane);
}
