/*
 * Tests two duties of DisplayBase: keeping a fixed size by means of a placeholder child, and
 * passing events to registered receivers. Receivers are stored by event name, and invokeCallback
 * looks the name up from the message id. Misuse and failing handlers show up as log lines, not as
 * exceptions, so the tests read them through LogCapture. Page stands in for a subclass that lays
 * itself out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/base/CoreConstant.h"
#include "display/base/DisplayEvent.h"
#include "display/classic/DisplayBase.h"
#include "platform/overlay/Stage.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

struct Receiver : ICallback {
    std::vector<std::string> got;
    // When set, the handler throws after it has recorded the id, so a failed delivery still leaves
    // a trace in got.
    bool fail = false;
    void callback(const MessagePtr& msg) override {
        got.push_back(msg->getId());
        if (fail) throw std::runtime_error("handler broke");
    }
};

struct Page : DisplayBase {
    int resizes = 0;
    std::vector<std::string> eventList() const override { return {"event_page_link_click"}; }

protected:
    // Counts layouts, whether they come from joining the stage or from a RESIZE event.
    void onResize(overlay::Event&) override { ++resizes; }
};

TEST(DisplayBase, SizingStretchesOnePlaceholderThatTakesNoInput) {
    auto stage = std::make_shared<overlay::Stage>();
    auto view = std::make_shared<DisplayBase>();
    stage->addChild(view);
    EXPECT_EQ(view->sizePlaceholder(), nullptr);
    EXPECT_EQ(view->width(), 0);  // never sized: only its (no) children count

    auto child = std::make_shared<overlay::Shape>();
    child->graphics.beginFill(0xFF0000);
    child->graphics.drawRect(0, 0, 10, 10);
    view->addChild(child);
    view->setSize(400, 300);
    // The second call must stretch the existing placeholder: one shape plus one placeholder gives
    // the two children counted below.
    view->setSize(873, 445);
    ASSERT_EQ(view->numChildren(), 2u);
    EXPECT_EQ(view->getChildAt(1), view->sizePlaceholder());  // the last child
    EXPECT_EQ(view->getBounds(view.get()), (overlay::Rect{0, 0, 873, 445}));
    // The point 500, 200 lies inside the sized area but outside the 10 x 10 shape, while 5, 5 hits
    // the shape and is reported as its container.
    EXPECT_EQ(stage->hitTarget(500, 200), stage.get());  // the placeholder catches nothing
    EXPECT_EQ(stage->hitTarget(5, 5), view.get());       // its real content still does

    view->destroy();
    EXPECT_EQ(view->numChildren(), 2u);  // children stay
}

TEST(DisplayBase, EventsReachTheRegisteredModuleAndFailuresAreReported) {
    test::LogCapture log;
    auto view = std::make_shared<DisplayBase>();
    EXPECT_EQ(view->getCallback("e"), nullptr);
    EXPECT_FALSE(view->hasCallback("e"));
    EXPECT_TRUE(log.lines.empty());  // asking is silent
    view->removeCallback("e");
    EXPECT_TRUE(log.has("removeCallback() ：尚未添加任何callback"));
    view->invokeCallback(std::make_shared<DisplayEvent>("e"));
    EXPECT_TRUE(log.has("invokeCallback() 无效：尚未注册任何callback"));

    Receiver first, second;
    view->addCallback("event_page_link_click", &first);
    // A name has one receiver at a time, so this replaces the first instead of adding to it.
    view->addCallback("event_page_link_click", &second);  // the later one takes the name
    view->invokeCallback(nullptr);
    EXPECT_TRUE(log.has("调用回调函数失败！msg为null"));
    view->invokeCallback(std::make_shared<DisplayEvent>("event_page_link_click"));
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<std::string>{"event_page_link_click"});
    EXPECT_TRUE(view->hasCallback("event_page_link_click"));

    second.fail = true;
    log.clear();
    // The exception is caught inside invokeCallback and its text is logged, so a broken handler
    // does not unwind into the code that raised the event.
    EXPECT_NO_THROW(view->invokeCallback(std::make_shared<DisplayEvent>("event_page_link_click")));
    EXPECT_TRUE(log.has("handler broke"));

    view->removeCallback("event_page_link_click");
    EXPECT_FALSE(view->hasCallback("event_page_link_click"));
}

TEST(DisplayBase, DestroyDropsTheTableAndALaterRegistrationMakesANewOne) {
    test::LogCapture log;
    auto view = std::make_shared<DisplayBase>();
    Receiver r;
    view->addCallback("e", &r);
    view->destroy();
    view->invokeCallback(std::make_shared<DisplayEvent>("e"));
    // The same message as for a view that never had a receiver: destroy removes the table itself,
    // not just its entries.
    EXPECT_TRUE(log.has("invokeCallback() 无效：尚未注册任何callback"));
    EXPECT_TRUE(r.got.empty());
    view->addCallback("e", &r);
    view->invokeCallback(std::make_shared<DisplayEvent>("e"));
    EXPECT_EQ(r.got.size(), 1u);
}

TEST(DisplayBase, SubclassesLayOutWhenStagedOrResized) {
    auto stage = std::make_shared<overlay::Stage>();
    auto page = std::make_shared<Page>();
    EXPECT_EQ(page->eventList(), std::vector<std::string>{"event_page_link_click"});
    EXPECT_TRUE(DisplayBase().eventList().empty());
    EXPECT_FALSE(page->status());
    page->setStatus(true);
    EXPECT_TRUE(page->status());
    // Joining the stage causes one layout without a RESIZE event being sent.
    stage->addChild(page);
    EXPECT_EQ(page->resizes, 1);
    overlay::Event resize(overlay::Event::RESIZE);
    page->dispatchEvent(resize);
    EXPECT_EQ(page->resizes, 2);
}

}  // namespace
}  // namespace vt
