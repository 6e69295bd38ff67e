/*
 * Drives a stage with pointer and wheel input and checks which object is hit and which events
 * reach which listener in what order. Most tests share a small scaled scene whose listeners write
 * one log, so a single comparison covers target, order and bubbling. Presses, moves and releases
 * depend on the calls before them, because the stage remembers what is hovered and pressed; tests
 * therefore clear the log after the setup steps. Wheel tests go in through SdlInput::handle with
 * hand-made SDL events instead of calling the stage directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/overlay/SdlInput.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Stage.h"
#include "platform/overlay/TextField.h"

namespace vt::overlay {
namespace {

// An alpha of 0 gives a shape that draws nothing but can still be hit, which the scene uses for
// its hit area.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0xFFFFFF, alpha);
    s->graphics.drawRect(x, y, w, h);
    return s;
}

// A scroll-view-like tree: a view at (100, 100) with an invisible 200 x 100 hit area and a page child.
struct Scene {
    StagePtr stage = std::make_shared<Stage>(800, 600);
    SpritePtr layer = std::make_shared<Sprite>();
    SpritePtr view = std::make_shared<Sprite>();
    SpritePtr page = std::make_shared<Sprite>();
    std::vector<std::string> log;

    Scene() {
        stage->addChild(layer);
        layer->setScale(2);  // the overlay layer scaled as a whole
        layer->addChild(view);
        view->setPosition(50, 50);  // stage (100, 100)
        view->addChild(rect(0, 0, 100, 50, 0));
        // In stage pixels the square covers 120 to 160 both ways: (50 + 10) * 2 to (50 + 30) * 2.
        // The tests' coordinates are chosen around these edges.
        page->addChild(rect(10, 10, 20, 20));
        view->addChild(page);
        for (auto* o : {static_cast<DisplayObject*>(view.get()), static_cast<DisplayObject*>(page.get())}) {
            std::string who = o == view.get() ? "view" : "page";
            for (const auto& type : {Event::MOUSE_DOWN, Event::MOUSE_UP, Event::ROLL_OUT, Event::ROLL_OVER,
                                     Event::RELEASE_OUTSIDE, Event::CLICK}) {
                // The lambda keeps a pointer to the scene, so a scene must stay where it was built
                // and not be copied. An entry such as "view:mouseDown@page" means that the view
                // heard an event whose target was the page, that is, one that bubbled.
                o->addEventListener(type, [this, who](Event& e) {
                    log.push_back(who + ":" + e.type + (e.target == page.get() ? "@page" : ""));
                });
            }
        }
    }
};

TEST(Mouse, HitsReachTheInnermostContainerThroughShapes) {
    Scene s;
    EXPECT_EQ(s.stage->hitTarget(130, 130), s.page.get());  // the page's square (local 15,15)
    // Local (5, 5) lies outside the page's square, which starts at 10, but inside the view's 100 x
    // 50 area.
    EXPECT_EQ(s.stage->hitTarget(110, 110), s.view.get());  // transparent hit area still catches
    // Local (-25, -25) is outside everything, and the stage itself is the answer, not null.
    EXPECT_EQ(s.stage->hitTarget(50, 50), s.stage.get());
    s.view->setMouseChildren(false);
    // With its children closed to the mouse the view still catches hits on their area, but reports
    // itself.
    EXPECT_EQ(s.stage->hitTarget(130, 130), s.view.get());
    s.view->setMouseChildren(true);
    s.page->setMouseEnabled(false);  // its square now goes to the view
    EXPECT_EQ(s.stage->hitTarget(130, 130), s.view.get());
    // Child 0 is the transparent hit area, since it was added before the page.
    s.view->getChildAt(0)->setMouseEnabled(false);  // the hit area takes no input any more
    EXPECT_EQ(s.stage->hitTarget(110, 110), s.stage.get());
    s.view->setVisible(false);
    EXPECT_EQ(s.stage->hitTarget(130, 130), s.stage.get());
}

TEST(Mouse, MaskedOutPartsCannotBeHit) {
    Scene s;
    // The mask covers stage pixels 100 to 130, so it leaves only the upper left corner of the
    // page's square open.
    auto mask = rect(0, 0, 15, 15);
    s.view->addChild(mask);
    s.page->setMask(mask);
    EXPECT_EQ(s.stage->hitTarget(125, 125), s.page.get());  // local (12.5, 12.5): inside the mask
    // Local (25, 25) is cut off from the page, so the hit falls through to the view's area
    // beneath.
    EXPECT_EQ(s.stage->hitTarget(150, 150), s.view.get());  // page square, but outside the mask
}

TEST(Mouse, PressReleaseAndClickBubble) {
    Scene s;
    EXPECT_TRUE(s.stage->mouseDown(130, 130));
    EXPECT_TRUE(s.stage->mouseUp(131, 131));
    // The press arrives without an earlier move, so the roll-overs come first, outermost first,
    // each with its own object as target. The press, release and click then go to the page and
    // bubble to the view. The click needs only the same object, not the same pixel.
    EXPECT_EQ((std::vector<std::string>{"view:rollOver", "page:rollOver@page", "page:mouseDown@page", "view:mouseDown@page",
                                        "page:mouseUp@page", "view:mouseUp@page", "page:click@page",
                                        "view:click@page"}),
              s.log);
}

TEST(Mouse, LeavingTheViewRollsOutInnermostFirst) {
    Scene s;
    s.stage->mouseMove(130, 130);
    s.log.clear();
    s.stage->mouseMove(110, 110);  // from the page onto the view's own area
    // The view logs nothing because the pointer is still inside it; only the page was left.
    EXPECT_EQ((std::vector<std::string>{"page:rollOut@page"}), s.log);
    s.log.clear();
    // The result is false when no object of the overlay is under the pointer.
    EXPECT_FALSE(s.stage->mouseMove(500, 500));
    EXPECT_EQ((std::vector<std::string>{"view:rollOut"}), s.log);
}

TEST(Mouse, ReleaseElsewhereTellsEveryPressedObjectItIsOutside) {
    Scene s;
    s.stage->mouseDown(130, 130);
    s.log.clear();
    s.stage->mouseUp(110, 110);  // still inside the view, off the page
    // The release goes to the view, which is its target, so it carries no "@page". The page was
    // pressed but is no longer under the pointer and gets releaseOutside instead; the view was
    // pressed too but still contains the point, so it does not. There is no click.
    EXPECT_EQ((std::vector<std::string>{"page:rollOut@page", "view:mouseUp", "page:releaseOutside@page"}), s.log);

    s.stage->mouseDown(130, 130);
    s.log.clear();
    s.stage->mouseUp(700, 10);  // outside the view too
    // Now both pressed objects are outside, so both roll out and then both get releaseOutside,
    // innermost first each time.
    EXPECT_EQ((std::vector<std::string>{"page:rollOut@page", "view:rollOut", "page:releaseOutside@page",
                                        "view:releaseOutside"}),
              s.log);
}

TEST(Mouse, MoveEventsCanBeKeptFromAncestors) {
    Scene s;
    int layerMoves = 0, viewMoves = 0;
    s.layer->addEventListener(Event::MOUSE_MOVE, [&](Event&) { ++layerMoves; });
    s.view->addEventListener(Event::MOUSE_MOVE, [&](Event& e) {
        ++viewMoves;
        // The position is in stage pixels, not the view's local 15.
        EXPECT_DOUBLE_EQ(e.stageX, 130);
        e.stopPropagation();
    });
    s.stage->mouseMove(130, 130);
    EXPECT_EQ(viewMoves, 1);
    // The page is hit first, the event bubbles to the view and is stopped there, so the layer
    // above hears nothing.
    EXPECT_EQ(layerMoves, 0);
}

TEST(Mouse, AListenerMayTearTheTreeDownMidDispatch) {
    Scene s;
    s.page->addEventListener(Event::MOUSE_DOWN, [&](Event&) { s.layer->removeChildren(); });
    s.stage->mouseDown(130, 130);
    // The scene's own references go as well, so the move and release that follow must cope with
    // hovered and pressed objects that may no longer exist.
    s.view.reset();
    s.page.reset();
    s.stage->mouseMove(131, 131);
    s.stage->mouseUp(131, 131);
    EXPECT_EQ(s.stage->hitTarget(130, 130), s.stage.get());
}

// Builds a wheel event from zeroed memory with the pointer position in the event itself, so no
// earlier mouse move is needed. Positive notches scroll up; SDL's flipped direction means that the
// sign has to be reversed.
SDL_Event wheel(int x, int y, int notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x, e.wheel.mouseY = y;
    return e;
}

TEST(Mouse, TheWheelReachesTheObjectUnderThePointerAndBubbles) {
    Scene s;
    std::vector<int> deltas;
    for (auto* o : {static_cast<DisplayObject*>(s.view.get()), static_cast<DisplayObject*>(s.page.get())})
        o->addEventListener(Event::MOUSE_WHEEL, [&s, &deltas, o](Event& e) {
            s.log.push_back(std::string(o == s.view.get() ? "view" : "page") + ":" + e.type);
            deltas.push_back(e.delta);
        });
    EXPECT_TRUE(SdlInput::handle(*s.stage, wheel(130, 130, -2)));
    // A wheel turn raises no roll-over, although the pointer was never moved here; the log holds
    // the two wheel entries alone.
    EXPECT_EQ((std::vector<std::string>{"page:mouseWheel", "view:mouseWheel"}), s.log);
    EXPECT_EQ((std::vector<int>{-2 * SdlInput::WHEEL_LINES, -2 * SdlInput::WHEEL_LINES}), deltas);
    s.log.clear();
    EXPECT_FALSE(SdlInput::handle(*s.stage, wheel(700, 500, 1))) << "nothing of the overlay under the pointer";
    EXPECT_TRUE(s.log.empty());
}

TEST(Mouse, TheWheelScrollsTheTextFieldUnderThePointer) {
    Stage stage(800, 600);
    auto field = std::make_shared<TextField>();
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setWidth(200);
    field->setHeight(60);
    field->setPosition(300, 300);
    std::string text = "line 1";
    for (int i = 2; i <= 40; ++i) text += "\nline " + std::to_string(i);
    field->setText(text);
    stage.addChild(field);
    ASSERT_GT(field->maxScrollV(), 13);
    struct Step {
        int notches;
        bool flipped;
        int scrollV;
    };
    // Down a notch is three lines further; the top and the end hold.
    const int last = field->maxScrollV();
    for (const auto& st : std::vector<Step>{{-1, false, 4}, {-2, false, 10}, {1, true, 13}, {1, false, 10},
                                            {5, false, 1}, {-100, false, last}}) {
        EXPECT_TRUE(SdlInput::handle(stage, wheel(350, 320, st.notches, st.flipped)));
        EXPECT_EQ(field->scrollV(), st.scrollV) << st.notches << (st.flipped ? " flipped" : "");
    }
    SdlInput::handle(stage, wheel(10, 10, 5));
    EXPECT_EQ(field->scrollV(), last) << "a wheel elsewhere leaves the field alone";
}

}  // namespace
}  // namespace vt::overlay
