/*
 * Drives a dispatcher with messages queued by push and checks which receivers, watchers and plain
 * functions get them, in what order and how often. Delivery happens in passes: some tests run one
 * directly with dispatchPass, others advance the harness clock by frames and let the scheduler
 * start it. For one message the receiver comes first, then the watcher, then the function. An
 * exception from a handler is logged, and later messages still go out. GoogleTest builds a new
 * harness and dispatcher for each test, so no registration carries over.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/net/NetMessageDispatcher.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/TestMessages.h"

using namespace vt;
using namespace vt::test;

namespace {
class NetMessageDispatcherTest : public ::testing::Test {
protected:
    // Builds a message whose id is already set from its number. The tag goes into goodsId of a
    // ShopBuyResponse; for another type the if constexpr branch drops out and a tag passed in is
    // lost.
    template <class T>
    static NetMessagePtr msg(int32_t tag = 0) {
        auto m = std::make_shared<T>();
        m->setId(std::to_string(m->msgNum));
        if constexpr (std::is_same_v<T, ShopBuyResponse>) m->goodsId = tag;
        return m;
    }
    // The cast is unchecked, so the argument must really be a ShopBuyResponse.
    static int32_t goods(const MessagePtr& m) { return std::static_pointer_cast<ShopBuyResponse>(m)->goodsId; }

    // Declared before the dispatcher, so it is built first and outlives it.
    LinkHarness h;
    NetMessageDispatcher d;
};
}  // namespace

TEST_F(NetMessageDispatcherTest, PassesRunEveryFiftyMillisecondsOnAverage) {
    MessageRecorder r;
    // The binding is declared after the recorder it points to: locals are destroyed in reverse
    // order, so the binding goes first.
    Binding boundR = d.bindCallback(1022005, &r);
    std::vector<int64_t> passAt;
    r.action = [&](const MessagePtr&) { passAt.push_back(runtime::Clock::processMs()); };
    d.push(msg<ShopBuyResponse>());
    h.frame();  // 34 ms: not yet
    EXPECT_TRUE(r.got.empty());
    h.frame();  // 68 ms
    ASSERT_EQ(r.got.size(), 1u);
    // One message per frame for 2,040 ms: the passes keep a mean spacing of 50 ms.
    passAt.clear();
    for (int i = 0; i < 60; ++i) {
        d.push(msg<ShopBuyResponse>());
        h.frame();
    }
    // Messages delivered in one pass share a clock value, so the set counts passes, not messages.
    // 2,040 / 50 is 40.8, hence 40 or 41. A timer that started from zero after each pass would
    // fire every second frame, 68 ms apart, and give only about 30.
    std::set<int64_t> distinct(passAt.begin(), passAt.end());
    EXPECT_GE(distinct.size(), 40u);
    EXPECT_LE(distinct.size(), 41u);
    // One message from before the loop plus 60 from it; those pushed after the last pass are still
    // queued and have to be counted too.
    EXPECT_EQ(r.got.size() + d.queued(), 61u) << "nothing lost, nothing twice";
}

TEST_F(NetMessageDispatcherTest, APassDeliversWhatWasQueuedWhenItBegan) {
    MessageRecorder r;
    Binding boundR = d.bindCallback(1022005, &r);
    // Message 1 pushes message 3 in the middle of the pass. If a pass ran until the queue was
    // empty, 3 would arrive together with 1 and 2, and a handler that answers each message with
    // another would keep the pass from ending.
    r.action = [&](const MessagePtr& m) {
        if (goods(m) == 1) d.push(msg<ShopBuyResponse>(3));
    };
    d.push(msg<ShopBuyResponse>(1));
    d.push(msg<ShopBuyResponse>(2));
    d.dispatchPass();
    ASSERT_EQ(r.got.size(), 2u);
    EXPECT_EQ(goods(r.got[0]), 1);
    EXPECT_EQ(goods(r.got[1]), 2);
    EXPECT_EQ(d.queued(), 1u);
    d.dispatchPass();
    ASSERT_EQ(r.got.size(), 3u);
    EXPECT_EQ(goods(r.got[2]), 3);
}

TEST_F(NetMessageDispatcherTest, ReceiverFirstThenPlainFunction) {
    std::vector<std::string> order;
    MessageRecorder r("receiver");
    r.log = &order;
    Binding boundR = d.bindCallback(1022005, &r);
    d.registerCallbackFunction(1022005, MessageFn([&](const MessagePtr& m) { order.push_back("function:" + m->getId()); }));
    // This number has a function but no receiver, which shows that a function does not need one.
    d.registerCallbackFunction(1022002, MessageFn([&](const MessagePtr& m) { order.push_back("function:" + m->getId()); }));
    d.push(msg<ShopBuyResponse>());
    d.push(msg<ShopError>());
    d.dispatchPass();
    EXPECT_EQ(order, (std::vector<std::string>{"receiver:1022005", "function:1022005", "function:1022002"}));
}

TEST_F(NetMessageDispatcherTest, UnhandledMessageIsLoggedAndTheNextStillDelivered) {
    LogCapture log;
    MessageRecorder r;
    Binding boundR = d.bindCallback(1022005, &r);
    d.push(msg<ShopError>());
    d.push(msg<ShopBuyResponse>());
    d.dispatchPass();
    EXPECT_TRUE(log.has("消息没有注册对应的回调函数， [1022002] vt.test::ShopError"));
    EXPECT_EQ(r.got.size(), 1u);
}

TEST_F(NetMessageDispatcherTest, AThrowingHandlerIsReportedOnceAndTheRestAreDelivered) {
    LogCapture log;
    MessageRecorder r;
    int fnCalls = 0;
    Binding boundR = d.bindCallback(1022005, &r);
    d.registerCallbackFunction(1022005, MessageFn([&](const MessagePtr& m) {
        ++fnCalls;
        if (goods(m) == 2) throw std::runtime_error("function broke");
    }));
    r.action = [&](const MessagePtr& m) {
        if (goods(m) == 1) throw std::runtime_error("handler broke");
    };
    // The receiver throws on 1, the function on 2 and neither on 3: three calls of each, two error
    // lines.
    for (int g : {1, 2, 3}) d.push(msg<ShopBuyResponse>(g));
    h.stepFrames(2);
    EXPECT_EQ(r.got.size(), 3u);
    EXPECT_EQ(fnCalls, 3) << "the function of the message whose receiver threw still runs";
    EXPECT_EQ(log.count("[ERROR]"), 2u);
    EXPECT_EQ(log.count("handler broke"), 1u);
    EXPECT_EQ(log.count("function broke"), 1u);
    EXPECT_TRUE(log.has("NetMessageDispatcher"));
    // The scheduler entry survived: later messages arrive.
    d.push(msg<ShopBuyResponse>(4));
    h.stepFrames(2);
    EXPECT_EQ(r.got.size(), 4u);
}

TEST_F(NetMessageDispatcherTest, ARegistrationMadeByAHandlerTakesTheNextMessageOfThePass) {
    MessageRecorder first("first"), second("second");
    Binding boundFirst = d.bindCallback(1022005, &first), boundSecond;
    // Replaces the receiver while message 2 already belongs to the running pass. Message 2 still
    // reaches the new one, because the receiver is looked up for each message and not once per
    // pass.
    first.action = [&](const MessagePtr&) { boundSecond = d.bindCallback(1022005, &second); };
    d.push(msg<ShopBuyResponse>(1));
    d.push(msg<ShopBuyResponse>(2));
    d.dispatchPass();
    ASSERT_EQ(first.got.size(), 1u);
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_EQ(goods(second.got[0]), 2);
}

TEST_F(NetMessageDispatcherTest, TheWatcherSeesAMessageAfterItsReceiverUnlessTheReceiverFailed) {
    LogCapture log;
    std::vector<std::string> order;
    MessageRecorder r("receiver"), w("watcher");
    r.log = w.log = &order;
    r.action = [&](const MessagePtr& m) {
        if (goods(m) == 2) throw std::runtime_error("handler broke");
    };
    Binding bound = d.bindCallback(1022005, &r);
    d.watch(1022005, &w);
    d.watch(1022002, &w);
    d.registerCallbackFunction(1022005, MessageFn([&](const MessagePtr& m) { order.push_back("function:" + m->getId()); }));
    d.push(msg<ShopBuyResponse>(1));
    d.push(msg<ShopBuyResponse>(2));
    d.push(msg<ShopError>());
    d.dispatchPass();
    EXPECT_EQ(order, (std::vector<std::string>{"receiver:1022005", "watcher:1022005", "function:1022005",
                                               "receiver:1022005", "function:1022005", "watcher:1022002"}))
        << "a failed receiver keeps the watcher out; a watched number without receiver still reaches the watcher";
    EXPECT_FALSE(log.has("消息没有注册对应的回调函数")) << "a watched number is not unhandled";
    EXPECT_EQ(d.getWatcher(1022005), &w);
    EXPECT_EQ(d.getWatcher(1022004), nullptr);
}
