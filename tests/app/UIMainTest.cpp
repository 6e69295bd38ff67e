// The UI root: its layers, the panel dictionary and cache, the full-screen switch and its stack, the overlay
// layers, the spinner, the touch switch and the tutorial layers.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/loading/ILoadingPanel.h"
#include "app/loading/IProgressLoadingPanel.h"
#include "app/text/StringTableManager.h"
#include "app/ui/IBattleGuidePanel.h"
#include "app/ui/IGuideFunctionPanel.h"
#include "app/ui/IGuidePanel.h"
#include "app/ui/ITopBarPanel.h"
#include "core/base/AppFrame.h"
#include "display/base/DisplayEvent.h"
#include "display/base/DisplayHost.h"
#include "display/panel/UIUtil.h"
#include "platform/gpu/Quad.h"
#include "support/FreedHeap.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"

using namespace vt;
using vt::test::TestPanel;

namespace {

// Records the id of each message it is handed, in arrival order, so a test can tell which receiver
// an event reached and which one stayed empty. Tests give the root its bare address, so it has to
// stay alive for as long as an event can still be delivered.
struct Receiver : ICallback {
    void callback(const MessagePtr& m) override { got.push_back(m->getId()); }
    std::vector<std::string> got;
};

// Gives each test a root and panels that only record what is done to them. A test registers ids
// with panels(), drives the root, then compares the layers, the stack and the cached objects.
// Panels that need a second interface are registered by the tests themselves, through
// registerPanelClass.
class UIMainTest : public test::AppTest {
protected:
    // The base set-up runs first, so the root is fetched from the environment it prepares.
    // Expected coordinates further down count on this size: the battle highlight, for example,
    // starts from 720 - 105 = 615.
    void SetUp() override {
        AppTest::SetUp();
        root = UIMain::instance();
        root->setSize(1280, 720);
    }
    // The fixture's own reference to the root goes before the base tears its environment down. The
    // panels in made stay owned until the fixture object itself is destroyed.
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    // Registers a recording panel class for each id.
    void panels(std::initializer_list<std::string> ids) {
        // The factory runs long after this loop, so it copies the id; a captured reference would
        // point into the initializer list, which is gone by then.
        for (const auto& id : ids)
            root->registerPanelClass(id, [this, id] {
                auto p = std::make_shared<TestPanel>(id, &log);
                // A second owner beside the root's cache: a panel can still be examined after the
                // root has dropped it, and the length of the list tells how many times the id was
                // built.
                made[id].push_back(p);
                return p;
            });
    }
    // Looks into the cache only and builds nothing. The result is null when the id has no cached
    // panel, and also when the cached object is not a TestPanel.
    std::shared_ptr<TestPanel> panel(const std::string& id) {
        return std::dynamic_pointer_cast<TestPanel>(root->cachedPanel(id));
    }
    // The top, mode and ani layers are recognised by address because their name() is not fixed: it
    // holds the id of the panel they show, or is empty. The other layers report their own names.
    std::vector<std::string> layerNames() const {
        std::vector<std::string> out;
        for (auto& c : root->uiMainLayer()->children()) out.push_back(c.get() == root->topLayer().get() ? "top"
                                                                     : c.get() == root->modeLayer().get() ? "mode"
                                                                     : c.get() == root->aniLayer().get() ? "ani"
                                                                     : c->name());
        return out;
    }

    std::shared_ptr<UIMain> root;
    // Recording panels hold a pointer to this vector. It is declared before made, so it is
    // destroyed after the panels that made still owns.
    std::vector<std::string> log;
    // Panels built through panels(), by id and oldest first. Panels from factories a test
    // registers directly do not appear here.
    std::map<std::string, std::vector<std::shared_ptr<TestPanel>>> made;
};

}  // namespace

TEST_F(UIMainTest, LayersStackInTheirFixedOrder) {
    // The logout layer is a sibling of the main layer and not a child of it. That is what lets the
    // main layer be blocked as a whole while the logout dialog still takes touches.
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(0), root->uiMainLayer());
    EXPECT_EQ(root->getChildAt(1), root->logoutLayer());
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"_bgLayer", "_bottomLayer", "_topBLayer", "_panelLayer",
                                                      "_homePanelLayer", "_topTLayer", "_guideShield",
                                                      "_quickGuideLayer", "_guideLayer", "top", "mode", "ani",
                                                      "_progressLayer", "_loadingLayer"}));
    EXPECT_EQ(root->topLayer()->name(), "");
}

TEST_F(UIMainTest, DictionaryHoldsEveryPanelIdWithItsClass) {
    // Equal sizes plus a hit for each id mean the dictionary holds no additional entry, as long as
    // the id list has no repeats.
    EXPECT_EQ(root->classDict().size(), UiConstant::panelIds().size());
    for (const auto& id : UiConstant::panelIds()) EXPECT_TRUE(root->classDict().count(id)) << id;
    // The id and its class are spelled differently here, so the class name cannot be derived from
    // the id and has to come from the dictionary.
    EXPECT_EQ(root->classDict().at("PanelCreatUser"), "ui.user.create.PanelCreateUser");
    EXPECT_EQ(root->classDict().at(UiConstant::PANEL_HOME), "ui.home.PanelHome");
    // A factory registered by class name serves the id of that class.
    root->registerPanelClass("ui.user.create.PanelCreateUser", [] { return std::make_shared<TestPanel>(); });
    EXPECT_TRUE(root->hasPanelClass("PanelCreatUser"));
    test::LogCapture cap;
    EXPECT_EQ(root->getPanel("PanelHero"), nullptr);  // in the dictionary, no class built
    EXPECT_EQ(root->getPanel("NoSuchPanel"), nullptr);
    // Both misses give null instead of throwing. This check shows that at least one of them was
    // logged, not which one.
    EXPECT_TRUE(cap.has("无法创建"));
}

TEST_F(UIMainTest, UiSizeIsRaisedToWholeNumbersAndGivenToNewPanels) {
    // The size is rounded up, not to the nearest number: 1280.2 becomes 1281, while a whole 720
    // stays as it is.
    root->setSize(1280.2, 720);
    EXPECT_DOUBLE_EQ(root->uiWidth(), 1281);
    EXPECT_DOUBLE_EQ(DisplayHost::get().uiWidth(), 1281);
    panels({"PanelHero"});
    auto p = panel("PanelHero");
    // Registering a class builds nothing, so the cache is still empty until getPanel asks for the
    // panel.
    EXPECT_EQ(p, nullptr);
    p = std::dynamic_pointer_cast<TestPanel>(root->getPanel("PanelHero"));
    // The panel got its size while it was being made: no setSize follows its creation, and it
    // holds the raised width 1281.
    EXPECT_DOUBLE_EQ(p->sizedW, 1281);
    EXPECT_DOUBLE_EQ(p->sizedH, 720);
}

TEST_F(UIMainTest, PanelsTakeASnapshotOfTheRootsBindings) {
    test::LogCapture cap;
    root->registerPanelClass("P", [] {
        auto p = std::make_shared<TestPanel>();
        p->events = {"e_a", "e_b"};
        return p;
    });
    Receiver first, later, late;
    auto early = root->getPanel("P");
    // This panel was made before anything was bound, so its copy of the bindings is empty and the
    // event ends in a log line.
    early->invokeCallback(std::make_shared<DisplayEvent>("e_a"));
    EXPECT_TRUE(cap.has("invokeCallback() 无效：尚未注册任何callback"));
    // Without this, getPanel would hand back the cached panel with its empty copy of the bindings
    // instead of making a new one.
    root->delPanel("P");
    root->addCallback("e_a", &first);
    root->addCallback("e_a", &later);  // the later binding takes the name over
    auto p = root->getPanel("P");
    root->addCallback("e_b", &late);  // after creation: this panel never delivers it
    p->invokeCallback(std::make_shared<DisplayEvent>("e_a"));
    p->invokeCallback(std::make_shared<DisplayEvent>("e_b"));
    EXPECT_EQ(later.got, std::vector<std::string>{"e_a"});
    EXPECT_TRUE(first.got.empty());
    EXPECT_TRUE(late.got.empty());
    root->delPanel("P");
    // The rebuilt panel copies the bindings again, and e_b is among them by now. The same event
    // that went nowhere just before reaches its receiver.
    root->getPanel("P")->invokeCallback(std::make_shared<DisplayEvent>("e_b"));
    EXPECT_EQ(late.got, std::vector<std::string>{"e_b"});
}

// A switch has two halves, the new panel's show() and the end of the old panel's hide(). While it
// runs, newPanelID() already names the target, curPanel() still names the old panel, and touch on
// the panel layers stays off.
TEST_F(UIMainTest, ShowPanelSwitchesThroughTheFadeHandshake) {
    panels({"PanelHome", "PanelHero", "PanelEquip"});
    auto home = root->showPanel("PanelHome");
    ASSERT_TRUE(home);
    // The home panel has a layer of its own, while other full-screen panels such as PanelHero go
    // to panelLayer().
    EXPECT_EQ(home->parent(), root->homePanelLayer().get());
    home->show();  // its content would call it once loaded
    EXPECT_EQ(root->curPanel(), "PanelHome");
    EXPECT_TRUE(root->panelLayer()->touchable());

    // The old panel fades out later: until then the panel layers take no touch.
    panel("PanelHome")->holdHide = true;
    // The fixture's home panel now holds its hide open, which freezes the switch halfway so that
    // the locked state can be examined.
    auto hero = root->showPanel("PanelHero", true);
    EXPECT_EQ(root->newPanelID(), "PanelHero");
    EXPECT_EQ(root->curPanel(), "PanelHome");
    EXPECT_FALSE(root->panelLayer()->touchable());
    EXPECT_FALSE(root->topBLayer()->touchable());
    EXPECT_EQ(hero->parent(), root->panelLayer().get());
    hero->show();  // faded in before the old one left: still locked
    EXPECT_FALSE(root->panelLayer()->touchable());
    // The old panel's end of hide is the last missing half: it moves curPanel() on, unlocks the
    // layers and takes the home panel off its layer.
    panel("PanelHome")->finishHide();
    EXPECT_EQ(root->curPanel(), "PanelHero");
    EXPECT_TRUE(root->panelLayer()->touchable());
    EXPECT_EQ(root->homePanelLayer()->numChildren(), 0);
    EXPECT_EQ(root->panelStack(), (std::vector<std::string>{"PanelHome", "PanelHero"}));

    // Asking again for the panel just asked for changes nothing.
    EXPECT_EQ(root->showPanel("PanelHero"), nullptr);
    // After hideAllPanel the same id shows again without touching the stack or hiding anything.
    const int hidesBefore = panel("PanelHero")->hides;
    // Hiding everything has to lift the refusal of a repeated id seen just above. Otherwise the
    // panel last asked for could not be brought back.
    root->hideAllPanel();
    EXPECT_FALSE(root->bgLayer()->visible());
    EXPECT_EQ(root->showPanel("PanelHero"), hero);
    EXPECT_TRUE(root->bgLayer()->visible());
    EXPECT_EQ(panel("PanelHero")->hides, hidesBefore);
    EXPECT_EQ(root->panelStack(), (std::vector<std::string>{"PanelHome", "PanelHero"}));

    // Showing a known id moves it to the end of the stack.
    root->showPanel("PanelEquip");
    // The stack was PanelHome, PanelHero, PanelEquip. PanelHome is taken from the front and put at
    // the end, so an id stands on the stack only once.
    root->showPanel("PanelHome");
    EXPECT_EQ(root->panelStack(), (std::vector<std::string>{"PanelHero", "PanelEquip", "PanelHome"}));
}

TEST_F(UIMainTest, ReturnPanelReleasesThePanelsAboveTheTarget) {
    panels({"PanelHome", "PanelHero", "PanelEquip"});
    // The comma makes both calls the loop body. getPanel builds and caches the panel, so the
    // showPanel after it works on the same object.
    for (const char* id : {"PanelHome", "PanelHero", "PanelEquip"}) root->getPanel(id)->show(), root->showPanel(id);
    // Fetched before the return, because afterwards the cache no longer has this panel and panel()
    // would give null.
    auto equip = panel("PanelEquip");
    // The stack is PanelHome, PanelHero, PanelEquip. It is cut behind the target, and what was cut
    // off is cleared, disposed and taken off its layer.
    root->returnPanel("PanelHero");
    EXPECT_EQ(root->panelStack(), (std::vector<std::string>{"PanelHome", "PanelHero"}));
    EXPECT_FALSE(root->hasPanel("PanelEquip"));
    EXPECT_EQ(equip->clears, 1);
    EXPECT_TRUE(equip->isDisposed());
    EXPECT_EQ(equip->parent(), nullptr);
    EXPECT_EQ(panel("PanelHero")->parent(), root->panelLayer().get());
    EXPECT_EQ(root->curPanel(), "PanelHero");

    // Returning to the current id hides and shows it again and releases nothing.
    auto hero = panel("PanelHero");
    root->returnPanel("PanelHero");
    // The same pointer as before shows that the panel was reused and not built a second time.
    EXPECT_EQ(panel("PanelHero"), hero);
    EXPECT_EQ(hero->parent(), root->panelLayer().get());
    EXPECT_EQ(root->panelStack().size(), 2u);
}

// Release happens in two steps. The cache entry goes as soon as the return is asked for, while the
// object stays on its layer until its hide has ended; disposing it at once would cut the fade
// short.
TEST_F(UIMainTest, TheCurrentPanelReleasedByReturnIsDestroyedOnlyWhenItHasFadedOut) {
    panels({"PanelHome", "PanelHero"});
    root->showPanel("PanelHome");
    panel("PanelHome")->show();
    root->showPanel("PanelHero");
    auto hero = panel("PanelHero");
    hero->holdHide = true;
    root->returnPanel("PanelHome");
    EXPECT_FALSE(root->hasPanel("PanelHero"));
    EXPECT_FALSE(hero->isDisposed());  // still on its layer, fading out
    EXPECT_EQ(hero->parent(), root->panelLayer().get());
    // The end of the hide drives the rest: the panel is disposed and leaves its layer, and
    // PanelHome becomes the current panel.
    hero->finishHide();
    EXPECT_TRUE(hero->isDisposed());
    EXPECT_EQ(hero->parent(), nullptr);
    EXPECT_EQ(root->curPanel(), "PanelHome");
}

// A released screen's pictures were freed between blocks still in use: the frame after its release gives that
// memory back to the kernel, once for every screen released meanwhile; a frame without a release gives nothing.
TEST_F(UIMainTest, TheFrameAfterAScreenIsReleasedGivesItsFreedMemoryBack) {
    // The readings compare the process's resident memory, which says something here only when
    // glibc's allocator manages the heap. A sanitizer puts its own allocator in place.
    if (!test::FreedHeap::measurable()) GTEST_SKIP() << "the sanitizer's heap is not glibc's";
    // 24 << 20 is 25,165,824 bytes, or 24 MiB. A drop larger than this counts as memory given
    // back, and a smaller change counts as noise.
    constexpr int64_t HANDED_BACK = 24 << 20;
    panels({"PanelHome", "PanelHero", "PanelEquip"});
    for (const char* id : {"PanelHome", "PanelHero", "PanelEquip"}) root->getPanel(id)->show(), root->showPanel(id);
    // Lets the frames after the set-up pass, so that work left over from showing three panels does
    // not fall into the first measurement.
    step(2);
    {
        test::FreedHeap holes(32);  // what the screen left below the heap's top
        // The control half: holes exist but no panel was released, so two frames must not lower
        // resident memory by the threshold. Only with this can the drop in the second half be put
        // down to the release.
        const int64_t before = test::FreedHeap::residentBytes();
        step(2);
        EXPECT_GT(test::FreedHeap::residentBytes(), before - HANDED_BACK) << "nothing was released";
    }
    test::FreedHeap holes(32);
    // Cuts two panels at once, PanelHero and PanelEquip, so a single frame has to serve both
    // releases.
    root->returnPanel("PanelHome");
    ASSERT_TRUE(panel("PanelHero") == nullptr && panel("PanelEquip") == nullptr);
    // Read after the release and before the frame, so that the difference covers the frame's work
    // and not the disposal of the panels.
    const int64_t before = test::FreedHeap::residentBytes();
    // One step and not two: the memory has to go back in the very next frame.
    step();
    EXPECT_LT(test::FreedHeap::residentBytes(), before - HANDED_BACK);
}

TEST_F(UIMainTest, ReturnHomeFreesTheIconFoldersAndRefreshesHome) {
    panels({"PanelHome", "PanelHero"});
    // Stands in for the home screen. It counts the calls and keeps the fade's completion callback
    // instead of running it, so the test can look at the root in the middle of the fade.
    struct Home : UIHomeLink {
        int refreshed = 0, shownBg = 0;
        std::function<void()> fadeDone;
        void refreshHome() override { ++refreshed; }
        void showHomeBackground() override { ++shownBg; }
        // Reports the background as faded out, which makes the root ask for a fade-in; the stored
        // fadeDone confirms that it did.
        bool homeBackgroundFadedOut() override { return true; }
        void fadeInHomeBackground(std::function<void()> done) override { fadeDone = std::move(done); }
    };
    auto home = std::make_shared<Home>();
    // Installs the stub for the rest of this scope, so the root finds it when the return below
    // reaches the home screen.
    test::ScopedInstall<UIHomeLink> installed(home);
    int &refreshed = home->refreshed, &shownBg = home->shownBg;
    std::function<void()>& fadeDone = home->fadeDone;
    root->showPanel("PanelHome");
    root->showPanel("PanelHero");
    // Gives the background layer something to lose: returning home is expected to leave that layer
    // empty.
    root->addUIBackground(gpu::Sprite::create());
    root->returnPanel("PanelHome");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shownBg, 1);
    // The home layer takes no touch until the background's fade reports its end, and nothing but
    // that callback unlocks it here.
    EXPECT_FALSE(root->homePanelLayer()->touchable());
    ASSERT_TRUE(fadeDone);
    fadeDone();
    EXPECT_TRUE(root->homePanelLayer()->touchable());
    EXPECT_EQ(root->bgLayer()->numChildren(), 0);
    // The comparison is ordered, so a folder added to or moved within the list has to be changed
    // here as well.
    EXPECT_EQ(UIMain::clearTextureAry(),
              (std::vector<std::string>{"battlelist", "bonus", "equips", "heroicons", "item", "skill", "peticons"}));
}

// Returning releases the panels above the target. With a target that is not on the stack there is
// no place to stop, so the request has to be turned down before anything is cut.
TEST_F(UIMainTest, ReturnToAnIdNotOnTheStackChangesNothing) {
    panels({"PanelHome", "PanelHero"});
    root->showPanel("PanelHome");
    root->showPanel("PanelHero");
    test::LogCapture cap;
    root->returnPanel("PanelEquip");
    EXPECT_TRUE(cap.has("不在面板栈中"));
    EXPECT_EQ(root->panelStack(), (std::vector<std::string>{"PanelHome", "PanelHero"}));
    EXPECT_TRUE(root->hasPanel("PanelHome"));
    EXPECT_TRUE(root->hasPanel("PanelHero"));
    // Still the old target: the refused return was not even noted as a requested switch.
    EXPECT_EQ(root->newPanelID(), "PanelHero");
}

TEST_F(UIMainTest, UpperPanelAndShowUpperPanel) {
    panels({"PanelHome", "PanelHero"});
    root->showPanel("PanelHome");
    // The upper panel is the id just below the end of the stack. With a single entry there is
    // none, and the answer is an empty string.
    EXPECT_EQ(root->upperPanel(), "");
    test::LogCapture cap;
    root->showUpperPanel();
    EXPECT_TRUE(cap.has("当前没有可返回的上一级面板"));
    root->showPanel("PanelHero");
    EXPECT_EQ(root->upperPanel(), "PanelHome");
    root->showUpperPanel();
    // PanelHero is gone, so this went the way of a return. A plain showPanel would have moved
    // PanelHome to the end and kept both ids.
    EXPECT_EQ(root->panelStack(), std::vector<std::string>{"PanelHome"});
}

// Freeing a panel and forgetting its id are separate things. One-shot panels leave the cache when
// another screen takes over, but their ids stay on the stack, so a later return can still find
// them and build a new object.
TEST_F(UIMainTest, OneShotPanelsAreFreedWhenLeftAndTheCoverWhenHomeTakesOver) {
    panels({"PanelInit", "PanelCover", "PanelHome", "PanelFightResult", "PanelHero"});
    root->showPanel("PanelInit");
    auto init = panel("PanelInit");
    root->showPanel("PanelCover");
    EXPECT_FALSE(root->hasPanel("PanelInit"));
    EXPECT_TRUE(init->isDisposed());
    EXPECT_EQ(root->panelStack().front(), "PanelInit");  // the id stays
    root->showPanel("PanelHome");
    EXPECT_FALSE(root->hasPanel("PanelCover"));
    root->showPanel("PanelFightResult");
    root->showPanel("PanelHero");
    EXPECT_FALSE(root->hasPanel("PanelFightResult"));
    root->returnPanel("PanelFightResult");  // a new one is built
    EXPECT_TRUE(root->hasPanel("PanelFightResult"));
    // Two objects for one id: the first was freed when PanelHero was shown, the second was built
    // by the return.
    EXPECT_EQ(made["PanelFightResult"].size(), 2u);
}

// The fade callbacks report the halves of a full-screen switch to the root. A tip that carried
// them could end a switch it has no part in merely by fading.
TEST_F(UIMainTest, TipsNeverGetTheSwitchCallbacks) {
    panels({"PanelTips"});
    auto tips = root->getPanel("PanelTips");
    EXPECT_FALSE(tips->fadeInCb());
    EXPECT_FALSE(tips->fadeOutCb());
}

TEST_F(UIMainTest, DelAllPanelKeepsCoverAndInitAndClearsTheLayerNames) {
    panels({"PanelInit", "PanelCover", "PanelHome", "PanelHero", "PanelCommonGetBonus", "PanelTips", "PanelUserLvup"});
    // Only built, not shown. Had PanelInit been shown, leaving it would already have freed it, and
    // the check after delAllPanel would say nothing.
    root->getPanel("PanelInit");
    root->getPanel("PanelCover");
    root->showPanel("PanelHome");
    root->showPanel("PanelHero");
    root->showTop("PanelCommonGetBonus");
    root->showMode("PanelTips");
    root->showAniLayer("PanelUserLvup");
    root->delAllPanel();
    EXPECT_TRUE(root->panelStack().empty());
    EXPECT_TRUE(root->hasPanel("PanelInit"));
    EXPECT_TRUE(root->hasPanel("PanelCover"));
    for (const char* id : {"PanelHome", "PanelHero", "PanelCommonGetBonus", "PanelTips", "PanelUserLvup"})
        EXPECT_FALSE(root->hasPanel(id)) << id;
    // A layer's name is the id of the panel on it. It has to be emptied together with the panels,
    // or the hide calls below would look for an id that was just destroyed.
    EXPECT_EQ(root->topLayer()->name(), "");
    EXPECT_EQ(root->modeLayer()->name(), "");
    EXPECT_EQ(root->aniLayer()->name(), "");
    // A later hideTop acts on nothing destroyed.
    root->hideTop();
    root->hideAniLayer();
    EXPECT_EQ(root->topLayer()->numChildren(), 0);
}

TEST_F(UIMainTest, TopAndModeLayers) {
    panels({"PanelCommonGetBonus", "PanelCommonConfirm", "PanelTips", "PanelMarquee"});
    // Starts from a known state, so that the two visibility checks below reflect what the root
    // did.
    GpuMain::layer2d()->setVisible(true);
    root->showMode("PanelTips");
    root->showTop("PanelCommonConfirm");  // closes the bubble first
    EXPECT_EQ(root->modeLayer()->numChildren(), 0);
    EXPECT_EQ(root->topLayer()->name(), "PanelCommonConfirm");
    EXPECT_FALSE(GpuMain::layer2d()->visible());
    root->showMode("PanelTips");  // a bubble over a top dialog leaves the dialog
    // The order matters: a new top dialog closes an open bubble, but a bubble opened later leaves
    // the dialog alone.
    EXPECT_EQ(root->topLayer()->numChildren(), 1);
    root->hideMode();
    EXPECT_EQ(root->topLayer()->name(), "PanelCommonConfirm");
    EXPECT_TRUE(GpuMain::layer2d()->visible());  // shown again unconditionally
    root->showTop("PanelCommonGetBonus");
    auto bonus = panel("PanelCommonGetBonus");
    root->hideTop();
    EXPECT_FALSE(root->hasPanel("PanelCommonGetBonus"));
    EXPECT_TRUE(bonus->isDisposed());
    root->showTop("PanelCommonGetBonus");
    // bonus still owns the old object, so its address cannot be used again and a different pointer
    // proves a new panel.
    EXPECT_NE(panel("PanelCommonGetBonus"), bonus);
    root->showTop("PanelMarquee", false);
    // The new panel takes the layer over without a hideTop in between, and the name follows it.
    EXPECT_EQ(root->topLayer()->name(), "PanelMarquee");
}

TEST_F(UIMainTest, AnimationBottomAndLogoutLayers) {
    panels({"PanelUserLvup", "PanelCommonGetCard", "PanelBlack", "PanelCommonConfirm"});
    struct Sounds : UIMediaLink {
        std::vector<std::string> played;
        void playId(const std::string& id) override { played.push_back(id); }
    };
    auto media = std::make_shared<Sounds>();
    test::ScopedInstall<UIMediaLink> installed(media);
    std::vector<std::string>& sounds = media->played;
    // Without the second argument an animation does not take touches: the layer is made
    // untouchable. Passing true, as below, makes it touchable.
    root->showAniLayer("PanelUserLvup");
    EXPECT_FALSE(root->aniLayer()->touchable());
    root->showAniLayer("PanelCommonGetCard", true);
    EXPECT_TRUE(root->aniLayer()->touchable());
    // One entry after two animations: PanelUserLvup played nothing, and PanelCommonGetCard used
    // its own id as the sound id.
    EXPECT_EQ(sounds, std::vector<std::string>{"PanelCommonGetCard"});
    root->hideAniLayer();
    EXPECT_FALSE(root->hasPanel("PanelCommonGetCard"));
    root->showBottom("PanelBlack");
    EXPECT_EQ(root->bottomLayer()->numChildren(), 1);
    root->hideBottom();
    EXPECT_EQ(root->bottomLayer()->numChildren(), 0);
    root->showLogout("PanelCommonConfirm");
    // Read after the panel is shown, so only a hide caused by hideLogout could change the count.
    const int hides = panel("PanelCommonConfirm")->hides;
    root->hideLogout();
    EXPECT_EQ(root->logoutLayer()->numChildren(), 0);
    EXPECT_EQ(panel("PanelCommonConfirm")->hides, hides);  // not hidden, only taken off
}

namespace {
// A spinner that keeps one pending callback, as the loading screen does.
class SpinnerPanel : public TestPanel, public ILoadingPanel {
public:
    void setTimer(int32_t ms) override { timer = ms; }
    // Registering a callback runs the one still held before storing the new one, so a displaced
    // callback is called early instead of being lost. An empty function is accepted and leaves
    // nothing pending.
    void registerFadeInFinishedCallback(const Fn<void()>& fn) override {
        if (pending) {
            auto p = pending;
            // The slot is emptied before the call. A callback that hides the spinner in turn then
            // finds nothing pending and is not run a second time.
            pending = nullptr;
            p();
        }
        pending = fn;
    }
    // Hiding delivers whatever is still pending, after the base class has done its part. With an
    // empty slot it is an ordinary hide.
    void hide() override {
        TestPanel::hide();
        if (pending) {
            auto p = pending;
            pending = nullptr;
            p();
        }
    }
    // -1 means that no timer was set.
    int32_t timer = -1;
    Fn<void()> pending;
};
}  // namespace

// Each callback must run exactly once. The first call leaves a pending; the second stores b, which
// runs a, so the counts are 1 and 0; hiding runs b. The final sum of 2 shows that the additional
// hideLoading repeated neither.
TEST_F(UIMainTest, SpinnerBlocksEveryLayerButLogoutAndNeverLosesACallback) {
    std::shared_ptr<SpinnerPanel> spinner;
    root->registerPanelClass("PanelLoading", [&] { return spinner = std::make_shared<SpinnerPanel>(); });
    int a = 0, b = 0;
    root->showLoading([&] { ++a; }, 150);
    EXPECT_FALSE(root->uiMainLayer()->touchable());
    EXPECT_TRUE(root->logoutLayer()->touchable());
    EXPECT_EQ(spinner->timer, 150);
    root->showLoading([&] { ++b; });  // a runs now, the spinner is placed once
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(root->loadingLayer()->numChildren(), 1);
    root->hideLoading();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(root->uiMainLayer()->touchable());
    EXPECT_EQ(root->loadingLayer()->numChildren(), 0);
    root->hideLoading();  // without a spinner shown: no error
    EXPECT_EQ(a + b, 2);
}

// Two values are kept apart: touchable(), which is in force, and uiTouchable(), which was last
// asked for. While the lock is on, setRootTouchable changes only the second.
TEST_F(UIMainTest, RootTouchSwitchAndItsLock) {
    root->setRootTouchable(false);
    EXPECT_FALSE(root->touchable());
    // The confirm dialog: touchable and locked while shown.
    root->setRootTouchable(true);
    root->setUiTouchableCanSet(false);
    root->setRootTouchable(false);  // the request sender blocks meanwhile: stored only
    EXPECT_TRUE(root->touchable());
    EXPECT_FALSE(root->uiTouchable());
    root->setUiTouchableCanSet(true);
    EXPECT_TRUE(root->touchable());  // unlocking does not apply
    // Since unlocking applies nothing, whoever lifts the lock has to pass the stored value on.
    // Here that is the false asked for while the dialog was open.
    root->setRootTouchable(root->uiTouchable());
    EXPECT_FALSE(root->touchable());
    // The core reaches the switch through the frame it installs.
    AppFrame::get().setTouchable(true);
    EXPECT_TRUE(root->touchable());
}

TEST_F(UIMainTest, ShieldNeedsTheCommonDummyImage) {
    test::LogCapture cap;
    root->setGuideMode(true);  // the common atlas is not loaded: no shield
    // Without the image the request has no effect, so the mode reads false although it was just
    // switched on.
    EXPECT_FALSE(root->guideMode());
    EXPECT_TRUE(cap.has("UIMain：目前处于新手引导屏幕模式"));
    root->setGuideMode(false);
    // One line for each call, whichever way the mode was switched, makes two.
    EXPECT_EQ(cap.count("UIMain：目前处于新手引导屏幕模式"), 2u);
}

// The two waits follow one another: the frame delay starts to count only when the spinner is gone.
TEST_F(UIMainTest, HighlightWaitsForTheSpinnerAndItsFrames) {
    panels({"PanelGuide", "PanelLoading"});
    root->showLoading();
    // The last argument is the delay in frames, 10 here.
    root->showGuide(std::make_shared<GuideUiData>(), 10, 20, nullptr, 0, 0, 10);
    // Twice the delay, so only the spinner can still be holding the highlight back.
    step(20);
    EXPECT_EQ(root->guideLayer()->numChildren(), 0);  // waits for hideLoading
    root->hideLoading();
    // Nine of ten frames: still nothing. The single step after this one completes the delay.
    step(9);
    EXPECT_EQ(root->guideLayer()->numChildren(), 0);
    step(1);
    EXPECT_EQ(root->guideLayer()->numChildren(), 1);
    // hideGuide during the delay: it never shows.
    root->hideGuide();
    root->showGuide(std::make_shared<GuideUiData>(), 10, 20, nullptr, 0, 0, 5);
    step(2);
    root->hideGuide();
    // Runs well past the three frames that were left of the five, so a highlight that had only
    // been postponed would show up here.
    step(10);
    EXPECT_EQ(root->guideLayer()->numChildren(), 0);
    EXPECT_FALSE(root->guideShow());
}

TEST_F(UIMainTest, UIBackgroundLayer) {
    root->addUIBackground(gpu::Sprite::create());
    root->addUIBackground(gpu::Sprite::create());
    EXPECT_EQ(root->bgLayer()->numChildren(), 2);
    // One call empties the layer, however many pictures were added; there were two.
    root->removeUIBackground();
    EXPECT_EQ(root->bgLayer()->numChildren(), 0);
}

TEST_F(UIMainTest, FrameAnswersTheDisplayFrameworkAndTheCore) {
    EXPECT_EQ(UIUtil::getQualityTxt(3), "紫色");
    EXPECT_EQ(DisplayHost::get().text("NETWORK_CANNOT_CONNECT"), "网络不太给力呀，亲！");
    EXPECT_EQ(AppFrame::get().text("NETWORK_CANNOT_CONNECT"), "网络不太给力呀，亲！");
    // The folders belong to UiConstant and not to the root, so a test that depends on a language
    // sets it itself, as the shield test does.
    UiConstant::setLanguageFolders("en");
    EXPECT_EQ(DisplayHost::get().uiUrlBase(), "ui_assets/en");
    EXPECT_EQ(UiConstant::UI_SRC_BASE, "panel/en");
}

namespace {
// A highlight panel that records what it was given.
class GuidePanel : public TestPanel, public IGuidePanel {
public:
    void setGuideInfo(const GuideUiDataPtr& d, double x, double y, double w, double h, bool isChange) override {
        // Stored in the order x, y, width, height, so one comparison covers the whole rectangle.
        info = {x, y, w, h};
        change = isChange;
        data = d;
    }
    void registerClickMouseAreaCallback(const Fn<void()>& fn) override { tap = fn; }
    void showBlackBg(bool isCircle, double x, double y, int32_t type, double w, double h, bool isChange) override {
        mask = {x, y, w, h};
        maskCircle = isCircle;
        maskType = type;
        (void)isChange;
    }
    void showGuideHandMove(double x, double y, const GuideUiDataPtr&) override { hand = {x, y}; }
    // An empty vector stands for no hand on screen; the drag test relies on this after the card is
    // pressed.
    void hideGuideHandMove() override { hand.clear(); }
    void setAutoObj(const gpu::DisplayObjectPtr& o) override { autoObj = o; }
    std::vector<double> info, mask, hand;
    // maskCircle starts as true and maskType as -1, values the highlight call has to overwrite, so
    // an unchanged field gives away a call that never came.
    bool change = false, maskCircle = true;
    int32_t maskType = -1;
    GuideUiDataPtr data;
    Fn<void()> tap;
    gpu::DisplayObjectPtr autoObj;
};

// A hero card that keeps the two drag callbacks, so a test can press the card and change the hero
// without real touches.
class BattleCard : public IBattleGuideCard {
public:
    gpu::DisplayObjectPtr display() override { return sprite; }
    void setGuide(bool v) override { guided = v; }
    void setChangingLeader(bool v) override { changing = v; }
    void setCbGuideMouseDown(const Fn<void()>& fn) override { down = fn; }
    void setCbGuideChangeHero(const Fn<void(const std::string&)>& fn) override { change = fn; }
    std::shared_ptr<gpu::Sprite> sprite = gpu::Sprite::create();
    // Both flags start opposite to what lifting the card has to set, namely guided true and
    // changing false.
    bool guided = false, changing = true;
    Fn<void()> down;
    Fn<void(const std::string&)> change;
};

// A battle screen with a single card. The fixed position and the one known id make both outcomes
// of the drag highlight predictable: a card to lift, or none.
class BattlePanel : public TestPanel, public IBattleGuidePanel {
public:
    double getX(const std::string&) override { return 40; }
    std::shared_ptr<IBattleGuideCard> getBattleHero(const std::string& id) override {
        // Any id other than 7 has no card, which is the case tried with hero 9 at the end of the
        // test.
        return id == "7" ? card : nullptr;
    }
    void showBattleHero(const std::shared_ptr<IBattleGuideCard>&) override { ++putBack; }
    std::shared_ptr<BattleCard> card = std::make_shared<BattleCard>();
    int putBack = 0;
};
}  // namespace

TEST_F(UIMainTest, BattleHighlightsPlaceTheirTargets) {
    std::shared_ptr<GuidePanel> guide;
    std::shared_ptr<BattlePanel> battle;
    root->registerPanelClass("PanelGuide", [&] { return guide = std::make_shared<GuidePanel>(); });
    root->registerPanelClass("PanelBattle", [&] { return battle = std::make_shared<BattlePanel>(); });
    std::vector<int32_t> clicked;
    // Notes the integer passed on, or -1 when the value is no integer, so a wrongly typed
    // parameter shows up in the list.
    auto cb = [&](const amf::Value& v) { clicked.push_back(v.isInt() ? v.asInt() : -1); };
    auto data = std::make_shared<GuideUiData>();
    // Set to true so that the false checked below can only come from the call, which changes the
    // caller's data.
    data->isCircle = true;
    // X = 310 + 40, Y = 720 - 105.
    root->showBattleGuide(data, "7", cb, true);
    // With the base point (350, 615) the frame lies at (536, 611) and measures 108 by 105.
    EXPECT_EQ(guide->info, (std::vector<double>{350 + 186, 615 - 4, 108, 105}));
    // The mask starts at (540, 615), 4 to the right of and 4 below the frame at (536, 611), and is
    // 10 smaller each way: 98 by 95.
    EXPECT_EQ(guide->mask, (std::vector<double>{350 + 190, 615, 98, 95}));
    EXPECT_FALSE(guide->maskCircle);
    EXPECT_EQ(guide->maskType, 2);
    EXPECT_FALSE(data->isCircle);
    EXPECT_TRUE(root->guideShow());
    EXPECT_EQ(guide->parent(), root->guideLayer().get());
    guide->tap();
    // The id goes in as the string "7" and comes out of the tap as the number 7.
    EXPECT_EQ(clicked, std::vector<int32_t>{7});
    root->showBattleGuide(data, "7", cb);
    // Without the flag the frame covers the card itself: x = 350 - 4 and y = 615 - 4, with a width
    // of 200 instead of 108.
    EXPECT_EQ(guide->info, (std::vector<double>{346, 611, 200, 105}));
    // The drag demonstration lifts the card into a container at (175, 305).
    root->showBattleGuide(data, "7", cb, false, true);
    EXPECT_EQ(guide->hand, (std::vector<double>{300, 365}));
    EXPECT_EQ(guide->mask, (std::vector<double>{310, 605, 340, 130}));
    ASSERT_TRUE(guide->autoObj);
    EXPECT_DOUBLE_EQ(guide->autoObj->x(), 175);
    EXPECT_DOUBLE_EQ(guide->autoObj->y(), 305);
    EXPECT_TRUE(battle->card->guided);
    EXPECT_FALSE(battle->card->changing);
    // Pressing the card ends the demonstration: the moving hand disappears, while the highlight
    // stays until the hero is changed.
    battle->card->down();
    EXPECT_TRUE(guide->hand.empty());
    // A completed change undoes the lift: the card loses its guided state and goes back to the
    // battle panel, the highlight closes, and the client callback runs.
    battle->card->change("7");
    EXPECT_FALSE(battle->card->guided);
    EXPECT_EQ(battle->putBack, 1);
    EXPECT_FALSE(root->guideShow());
    // The first 7 came from the tap, the second from the hero change. The highlight shown in
    // between was never tapped.
    EXPECT_EQ(clicked, (std::vector<int32_t>{7, 7}));
    // A hero without a card lifts nothing, and a tap on the highlight goes on instead of the drag.
    guide->tap = nullptr;
    root->showBattleGuide(data, "9", cb, false, true);
    EXPECT_EQ(root->guideLayer()->numChildren(), 1);
    // The stored tap was cleared beforehand, so this call also proves that the new highlight
    // registered one of its own.
    guide->tap();
    EXPECT_EQ(clicked, (std::vector<int32_t>{7, 7, 9}));
}

TEST_F(UIMainTest, AutoBattleHighlightAtItsDefaultSize) {
    std::shared_ptr<GuidePanel> guide;
    root->registerPanelClass("PanelGuide", [&] { return guide = std::make_shared<GuidePanel>(); });
    // Starts as a string so that an undefined value afterwards can only have come from the
    // callback.
    amf::Value got = std::string("unset");
    root->showAutoBattleGuide(std::make_shared<GuideUiData>(), 500, 300, [&](const amf::Value& v) { got = v; });
    // At the default size of 100 the frame starts 36 to the left of and 39 above the given point
    // (500, 300).
    EXPECT_EQ(guide->info, (std::vector<double>{464, 261, 100, 100}));
    EXPECT_TRUE(guide->change);
    guide->tap();
    EXPECT_TRUE(got.isUndefined());  // no parameter: called without one
    root->showAutoBattleGuide(std::make_shared<GuideUiData>(), 500, 300, [&](const amf::Value& v) { got = v; },
                              amf::Value(int32_t(3)), 51, 51);
    // At size 51 the offsets shrink to 11 and 14, giving 489 and 286, so the position depends on
    // the size asked for.
    EXPECT_EQ(guide->info, (std::vector<double>{489, 286, 51, 51}));
    guide->tap();
    EXPECT_EQ(got.asInt(), 3);
}

TEST_F(UIMainTest, ShowGuideTapCallsTheClientCallback) {
    std::shared_ptr<GuidePanel> guide;
    root->registerPanelClass("PanelGuide", [&] { return guide = std::make_shared<GuidePanel>(); });
    int taps = 0;
    root->showGuide(std::make_shared<GuideUiData>(), 10, 20, [&] { ++taps; }, 30, 40);
    // The rectangle is passed on as given, without the offsets the battle highlights add.
    EXPECT_EQ(guide->info, (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(guide->parent(), root->guideLayer().get());
    guide->tap();
    EXPECT_EQ(taps, 1);
    // The spinner takes the highlight away; hiding it brings it back.
    panels({"PanelLoading"});
    root->showLoading();
    EXPECT_EQ(root->guideLayer()->numChildren(), 0);
    root->hideLoading();
    // Back without another showGuide, so the root remembers the highlight while the spinner is up.
    EXPECT_EQ(guide->parent(), root->guideLayer().get());
}

namespace {
// Stores the callbacks and lets the test decide when a fade ends. hide() only counts and does not
// call the base class, so the screen stays up until fadeOut is invoked.
class ProgressPanel : public TestPanel, public IProgressLoadingPanel {
public:
    void setShowBg(bool v) override { bg = v; }
    void registerFadeInFinishedCallback(const Fn<void()>& fn) override { fadeIn = fn; }
    void registerBlackCallback(const Fn<void()>& fn) override { black = fn; }
    void registerFadeOutFinishedCallback(const Fn<void()>& fn) override { fadeOut = fn; }
    void hide() override { ++hides; }  // fades out later
    // Starts as true so that the false passed by the test is visible.
    bool bg = true;
    Fn<void()> fadeIn, black, fadeOut;
};
}  // namespace

TEST_F(UIMainTest, ProgressScreenBlocksTopAndPanelLayersUntilHidden) {
    std::shared_ptr<ProgressPanel> screen;
    root->registerPanelClass("PanelProgressLoading", [&] { return screen = std::make_shared<ProgressPanel>(); });
    int shown = 0, gone = 0;
    root->showProgressLoading([&] { ++shown; }, false);
    EXPECT_FALSE(screen->bg);
    EXPECT_TRUE(screen->fadeIn);
    EXPECT_EQ(screen->parent(), root->progressLayer().get());
    EXPECT_FALSE(root->topLayer()->touchable());
    EXPECT_FALSE(root->panelLayer()->touchable());
    root->hideProgressLoading([&] { ++gone; });
    // Touch returns as soon as hiding is asked for, without waiting for the fade-out that is still
    // to come.
    EXPECT_TRUE(root->panelLayer()->touchable());
    // The fade-in callback is dropped on hiding, so a late fade-in cannot report a screen that is
    // already leaving.
    EXPECT_FALSE(screen->fadeIn);
    ASSERT_TRUE(screen->fadeOut);
    // The caller's callback waits for the end of the fade, which is also when the screen leaves
    // its layer.
    EXPECT_EQ(gone, 0);
    screen->fadeOut();
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(root->progressLayer()->numChildren(), 0);
    // Dropped after its one use, so a later fade-out cannot run the same client callback again.
    EXPECT_FALSE(screen->fadeOut);
    auto first = screen;
    root->clearProgressLoading();
    // Hiding only took the screen off its layer. It stayed cached until clearProgressLoading
    // disposed it.
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(root->hasPanel("PanelProgressLoading"));
}

TEST_F(UIMainTest, InitResLoadsBehindTheSpinner) {
    panels({"PanelLoading"});
    // Keeps the completion callback instead of loading anything, which holds the load open while
    // the blocked state is checked.
    struct Textures : UIMediaLink {
        std::string asked;
        std::function<void()> loaded;
        void loadTextures(const std::string& path, std::function<void()> done) override {
            asked = path;
            loaded = std::move(done);
        }
    };
    auto media = std::make_shared<Textures>();
    test::ScopedInstall<UIMediaLink> installed(media);
    std::string& asked = media->asked;
    std::function<void()>& loaded = media->loaded;
    int finished = 0;
    root->initRes("art_assets/heroicons", [&] { ++finished; });
    EXPECT_EQ(asked, "art_assets/heroicons");  // no spinner class with a fade-in: loads at once
    EXPECT_FALSE(root->uiMainLayer()->touchable());
    // The end of the load does two things: it runs the client callback and takes the spinner down,
    // which unlocks the main layer.
    loaded();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(root->uiMainLayer()->touchable());
}

TEST_F(UIMainTest, ShakeRestartsOnASecondCall) {
    panels({"PanelFightResult"});
    auto info = std::make_shared<XMLInfo>();
    struct Motions : UIBattleMotionLink {
        XMLInfoPtr info;
        int asked = 0;
        XMLInfoPtr battleMotion(const std::string& name) override {
            ++asked;
            // The file name is checked inside the stub, so a request for another motion fails
            // where it is made.
            EXPECT_EQ(name, "screen_shake_win.xml");
            return info;
        }
    };
    auto motions = std::make_shared<Motions>();
    motions->info = info;
    test::ScopedInstall<UIBattleMotionLink> installed(motions);
    int& asked = motions->asked;
    root->shakeOnce("PanelFightResult");
    root->shakeOnce("PanelFightResult");
    EXPECT_EQ(asked, 1);  // built once and reused
    EXPECT_TRUE(root->hasPanel("PanelFightResult"));
}

namespace {
// Records text, type and background flag, but not the fourth argument, which is left unnamed.
class NoticePanel : public TestPanel, public IGuideFunctionPanel {
public:
    void setOpenInfo(const std::string& t, int32_t ty, bool b, const amf::Value&) override {
        text = t;
        type = ty;
        background = b;
    }
    void registerHideFinishedCallback(const Fn<void()>& fn) override { done = fn; }
    std::string text;
    int32_t type = 0;
    bool background = false;
    Fn<void()> done;
};
}  // namespace

TEST_F(UIMainTest, FunctionOpenedNoticeShowsItsBackgroundForBuildings) {
    std::shared_ptr<NoticePanel> notice;
    root->registerPanelClass("PanelGuideFunction", [&] { return notice = std::make_shared<NoticePanel>(); });
    root->showGuideOpenFunction("开放", UiConstant::HOME_ENTRANCE_ARENA);
    EXPECT_TRUE(notice->background);
    EXPECT_EQ(notice->parent(), root->guideLayer().get());
    // The notice shares the guide layer with the highlights, yet it is not counted as one. This is
    // also why it does not return after a spinner, unlike the highlight of showGuide.
    EXPECT_FALSE(root->guideShow());  // not a highlight
    root->showGuideOpenFunction("开放", UiConstant::HOME_BTN_BATTLE);
    EXPECT_FALSE(notice->background);
    // A spinner takes it away and it does not come back.
    panels({"PanelLoading"});
    root->showLoading();
    root->hideLoading();
    EXPECT_EQ(root->guideLayer()->numChildren(), 0);
}

TEST_F(UIMainTest, QuickHintsLiveOnTheHomeScreenOnly) {
    panels({"PanelQuickGuide", "PanelHome", "PanelHero"});
    root->showQuickGuide(UiConstant::GUIDE_QUICK_01, amf::Null{});
    EXPECT_EQ(root->quickGuideLayer()->numChildren(), 1);
    root->showPanel("PanelHome");
    // Showing PanelHome keeps the hint; only the change to another full-screen panel below empties
    // the layer.
    EXPECT_EQ(root->quickGuideLayer()->numChildren(), 1);
    root->showPanel("PanelHero");
    EXPECT_EQ(root->quickGuideLayer()->numChildren(), 0);
}

namespace {
// A top bar whose exit stays open until the test calls hideDone. Entries and exits are counted
// apart, so moving the bar between layers can be told from a new entry.
class TopBar : public TestPanel, public ITopBarPanel {
public:
    void setHelpVisible(bool v) override { help = v; }
    void setBackHomeVisible(bool v) override { backHome = v; }
    void setShareVisible(bool v) override { share = v; }
    void setShareType(const std::string& t, const amf::Value&) override { shareType = t; }
    void showAni() override { ++entries; }
    void registerHideFinishedCallback(const Fn<void()>& fn) override { hideDone = fn; }
    void hide() override { ++exits; }  // its exit motion ends later, in hideDone
    // The buttons start visible and the type starts as "x", so the values expected later prove
    // that the root reset them.
    bool help = true, backHome = true, share = true;
    std::string shareType = "x";
    int entries = 0, exits = 0;
    Fn<void()> hideDone;
};
// A screen that records the top bar it was given, as a content would.
class ScreenPanel : public TestPanel {
public:
    // The bar's presence is read from the pointer, so null means a screen without one. Both values
    // go into fields the test can read through the panel.
    void addTop(GpuDisplayBase* bar, bool topIsBottom) override {
        isShowTop = bar != nullptr;
        isAddBottom = topIsBottom;
    }
};
}  // namespace

// The second argument of showPanel asks for the bar, the third says whether it goes below the
// panels. With true and false it lies on topTLayer(); with the third left out it lies on
// topBLayer().
TEST_F(UIMainTest, TopBarRule) {
    std::shared_ptr<TopBar> bar;
    root->registerPanelClass("PanelTop", [&] { return bar = std::make_shared<TopBar>(); });
    for (const char* id : {"PanelHome", "PanelHero", "PanelEquip", "PanelBag"})
        root->registerPanelClass(id, [] { return std::make_shared<ScreenPanel>(); });
    auto layer2dChild = std::make_shared<overlay::Sprite>();
    GpuMain::layer2d()->addChild(layer2dChild);
    root->showPanel("PanelHome", true, false);  // above the home screen
    EXPECT_EQ(GpuMain::layer2d()->numChildren(), 0u);  // the home screen empties the classic layer
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), root->topTLayer().get());
    EXPECT_EQ(bar->entries, 1);
    EXPECT_FALSE(bar->help || bar->backHome || bar->share);
    EXPECT_EQ(bar->shareType, "");
    EXPECT_FALSE(bar->fadeOutCb());  // the bar's own hide never completes a switch
    EXPECT_TRUE(root->getPanel("PanelHome")->isShowTop);
    root->showPanel("PanelHero", true);  // moves below; no second entry motion
    EXPECT_EQ(bar->parent(), root->topBLayer().get());
    EXPECT_EQ(root->topTLayer()->numChildren(), 0);
    EXPECT_EQ(bar->entries, 1);
    EXPECT_TRUE(root->getPanel("PanelHero")->isAddBottom);
    // A panel without the bar hides it; its exit end empties the lower bar layer.
    root->showPanel("PanelEquip");
    EXPECT_EQ(bar->exits, 1);
    ASSERT_TRUE(bar->hideDone);
    // Only the end of the exit motion empties the layer. Removing the bar on hide() would cut the
    // motion off.
    bar->hideDone();
    EXPECT_EQ(root->topBLayer()->numChildren(), 0);
    // Returning to a panel that showed the bar brings it back on its layer.
    root->returnPanel("PanelHero");
    EXPECT_EQ(bar->parent(), root->topBLayer().get());
    // The bar had left, so this is a real entry and the count rises to 2, whereas moving between
    // layers left it at 1.
    EXPECT_EQ(bar->entries, 2);
    // A panel that once showed the bar keeps it: asked without, the bar is not hidden.
    root->hideAllPanel();
    root->showPanel("PanelHome", true, false);
    // Read while PanelHome shows the bar, so the comparison below covers only the switch to
    // PanelHero.
    const int exits = bar->exits;
    root->showPanel("PanelHero");
    EXPECT_EQ(bar->exits, exits);
}

TEST_F(UIMainTest, ShieldSwallowsTouchesBelowTheTutorialLayers) {
    // The common atlas with its "Dummy" image.
    UiConstant::setLanguageFolders("zh-CN");
    // An 8 by 8 white picture is enough, since the shield stretches it to the size of the root.
    image::Bitmap sheet(8, 8, 0xFFFFFFFF);
    auto png = image::ImageDecoder::encodePng(sheet);
    roots->putInstall("ui_assets/zh-CN/commonRes/common.png", std::string(png.begin(), png.end()));
    roots->putInstall("ui_assets/zh-CN/commonRes/common.xml",
                      "<TextureAtlas imagePath=\"common.png\"><SubTexture name=\"Dummy\" x=\"0\" y=\"0\" "
                      "width=\"8\" height=\"8\"/></TextureAtlas>");
    bool loaded = false;
    UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
    // Loading finishes over several frames. The limit of ten makes a load that never ends fail at
    // the assertion instead of hanging the test.
    for (int i = 0; i < 10 && !loaded; ++i) step();
    ASSERT_TRUE(loaded);
    // A full-screen panel and a top dialog, each a full-size quad.
    auto full = [](const char*) {
        auto p = std::make_shared<TestPanel>();
        // As large as the root, so the centre point hits the panel wherever nothing covers it.
        p->addChild(gpu::Quad::create(1280, 720));
        return p;
    };
    root->registerPanelClass("PanelHero", [&] { return full("PanelHero"); });
    root->registerPanelClass("PanelTips", [&] { return full("PanelTips"); });
    root->showPanel("PanelHero");
    auto hero = root->getPanel("PanelHero");
    const gpu::Point at(640, 360);
    // A hit test returns the innermost object, here a quad and not its panel, so the parents are
    // followed upwards until the container is met. A miss gives null and therefore false.
    auto hitIn = [&](gpu::DisplayObject* o, const gpu::DisplayObjectContainer* c) {
        for (auto* p = o; p; p = p->parent())
            if (p == c) return true;
        return false;
    };
    EXPECT_TRUE(hitIn(root->hitTest(at, true), hero.get()));
    root->setGuideMode(true);
    EXPECT_TRUE(root->guideMode());
    auto* hit = root->hitTest(at, true);
    EXPECT_TRUE(hitIn(hit, root->guideShield().get()));
    // The 8 pixel wide image covers the full 1280, so no strip beside it lets a touch through to
    // the panels.
    EXPECT_DOUBLE_EQ(root->guideShield()->getChildAt(0)->width(), 1280);
    // The top layer above the shield stays reachable.
    root->showTop("PanelTips");
    EXPECT_TRUE(hitIn(root->hitTest(at, true), root->topLayer().get()));
    root->hideTop();
    root->setGuideMode(false);
    EXPECT_FALSE(root->guideMode());
    EXPECT_TRUE(hitIn(root->hitTest(at, true), hero.get()));
    // delAllPanel takes the shield down too.
    root->setGuideMode(true);
    root->delAllPanel();
    EXPECT_FALSE(root->guideMode());
}

// A plain TEST without the fixture, because the motion file has to be in place before the root is
// first asked for; the fixture would have fetched the root already.
TEST(UIMainMotions, TheRootReadsTheCommonFadeInFromTheUIMotionFolder) {
    test::TempRoots roots;
    test::resetFrame();
    roots.putInstall("ui_assets/actions/panel_fade_in.xml",
                     "<Motion xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" "
                     "x=\"0\" y=\"0\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"10\" height=\"10\"/>"
                     "</dimensions><transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source>"
                     "</source><Keyframe index=\"0\"><tweens><SimpleEase ease=\"0\"/></tweens></Keyframe>"
                     "<Keyframe index=\"5\"><tweens><SimpleEase ease=\"0\"/></tweens></Keyframe></Motion>");
    auto& root = UIMain::instance();
    EXPECT_TRUE(root->commonFadeInXMLInfo());
    // The display framework gets the very same object, not a second reading of the file.
    EXPECT_EQ(DisplayHost::get().commonFadeInXMLInfo(), root->commonFadeInXMLInfo());
    // Resets the frame while the temporary folder still exists, so nothing built from it is left
    // for the next test.
    test::resetFrame();
}

TEST(UIMainMotions, TheTopLayerFadeLeavesTheLayerWhereItWas) {
    test::TempRoots roots;
    test::resetFrame();
    // With a manual clock and manual frames the fade moves only when the test advances both, so
    // the result does not depend on the machine's speed.
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames;
    GlobalTimer::instance().initialize(&frames);
    roots.putInstall("ui_assets/actions/panel_fade_in.xml",
                     "<Motion xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" "
                     "x=\"0\" y=\"0\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"10\" height=\"10\"/>"
                     "</dimensions><transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source>"
                     "</source><Keyframe index=\"0\" scaleX=\"0.5\" scaleY=\"0.5\"><tweens><SimpleEase ease=\"0\"/>"
                     "</tweens></Keyframe><Keyframe index=\"5\"><tweens><SimpleEase ease=\"0\"/></tweens></Keyframe>"
                     "</Motion>");
    auto root = UIMain::instance();
    root->setSize(1280, 720);
    root->registerPanelClass("PanelTips", [] { return std::make_shared<TestPanel>(); });
    // The second round starts from wherever the first fade left the layer, so a small leftover
    // shift that one round might hide would show here.
    for (int round = 0; round < 2; ++round) {
        root->showTop("PanelTips");
        clock->advance(33);
        frames.raise();
        EXPECT_LT(root->topLayer()->scaleX(), 1) << "the fade runs";
        // Twenty frames of 33 ms make 660 ms. The motion has its last keyframe at index 5, about
        // 167 ms at 30 frames a second, so the fade is over by then.
        for (int i = 0; i < 20; ++i) {
            clock->advance(33);
            frames.raise();
        }
        const auto& l = root->topLayer();
        // Scaling about a pivot moves x and pivotX together, so x alone says little. This
        // difference is where the layer's own origin lies in its parent: with x = 640, pivotX =
        // 640 and scale 1 it is 0.
        EXPECT_NEAR(l->x() - l->pivotX() * l->scaleX(), 0, 1e-9) << round;
        EXPECT_NEAR(l->y() - l->pivotY() * l->scaleY(), 0, 1e-9) << round;
        EXPECT_NEAR(l->scaleX(), 1, 1e-9) << round;
    }
    // The local reference goes first, then the frame, and the manual clock is uninstalled last, so
    // the clock is still there while the rest is taken down.
    root.reset();
    test::resetFrame();
    runtime::Clock::install(nullptr);
}

// The notice is remembered outside the panel: deleting the panel and making it again does not
// repeat it, so an unbound event appears once and does not flood the log.
TEST_F(UIMainTest, AnEventNoModuleBindsIsLoggedOnceWhenThePanelIsMade) {
    test::LogCapture cap;
    root->registerPanelClass("P", [] {
        auto p = std::make_shared<TestPanel>();
        p->events = {"e_bound", "e_loose"};
        return p;
    });
    Receiver r;
    root->addCallback("e_bound", &r);
    root->getPanel("P");
    EXPECT_EQ(cap.count("e_loose"), 1u);
    EXPECT_FALSE(cap.has("e_bound"));
    root->delPanel("P");
    root->getPanel("P");  // made again: said already
    EXPECT_EQ(cap.count("e_loose"), 1u);
}

// A panel keeps its own copy of the receivers, so the root has to carry a change made through
// bindEvent on to the panels already alive. Letting go of a binding clears a name only where it
// still points to that binding's receiver.
TEST_F(UIMainTest, AnEventBindingReachesTheCopiesOfThePanelsAliveWhenReplacedOrDropped) {
    root->registerPanelClass("P", [] {
        auto p = std::make_shared<TestPanel>();
        p->events = {"e_a", "e_b"};
        return p;
    });
    // Declared before the bindings, so the receivers are destroyed after them and no binding is
    // left pointing to a dead one.
    Receiver old, fresh, other;
    Binding oldBinding = root->bindEvent("e_a", &old);
    Binding otherBinding = root->bindEvent("e_b", &other);
    auto p = root->getPanel("P");
    EXPECT_EQ(p->getCallback("e_a"), &old);
    // The receiver of a later session takes the name over: the panel alive now hands the event to it.
    Binding freshBinding = root->bindEvent("e_a", &fresh);
    p->invokeCallback(std::make_shared<DisplayEvent>("e_a"));
    EXPECT_EQ(fresh.got, std::vector<std::string>{"e_a"});
    EXPECT_TRUE(old.got.empty());
    // The old receiver's binding, dropped after that, leaves the newer one in the root and in the panel.
    oldBinding.reset();
    // Clearing by name alone would have removed fresh here, since both bindings were made for e_a.
    EXPECT_EQ(root->getCallback("e_a"), &fresh);
    EXPECT_EQ(p->getCallback("e_a"), &fresh);
    // Dropped, a binding leaves both; the panel's other names stay.
    freshBinding.reset();
    EXPECT_EQ(root->getCallback("e_a"), nullptr);
    EXPECT_EQ(p->getCallback("e_a"), nullptr);
    EXPECT_EQ(p->getCallback("e_b"), &other);
    // A binding that outlives its root lets go without touching it.
    p.reset();
    root->delPanel("P");
    // This drops the fixture's reference and the next call resets the class's own, so the
    // remaining binding is released with its root already gone. The second reset in TearDown then
    // acts on an empty pointer, which does nothing.
    root.reset();
    UIMain::resetForTests();
    otherBinding.reset();
}
