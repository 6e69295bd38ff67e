/*
 * Runs NetMessageHelper over a TCPLink connected to a local peer, with a fake UI that records
 * spinner, touch and dialogs. A request sent with expected reply numbers blocks touch, schedules a
 * spinner and a watchdog, and sets a shared watcher beside the feature's receiver. The reply goes
 * from the peer into the dispatcher's queue, in a later frame to the feature's handler, and then
 * to the watcher, which ends the wait. If no reply comes, the watchdog closes the connection after
 * about 18 seconds and offers to reconnect. Sockets move with pump or poll and process time with
 * frames, so a test has to drive both.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/base/Module.h"
#include "core/net/NetMessageHelper.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/TestMessages.h"

using namespace vt;
using namespace vt::test;

namespace {

// Registered for decoding, but the fixture binds no receiver to its number; that makes it the
// reply nobody handles.
struct ShopResetResponse : NetMessage {
    ShopResetResponse() { msgNum = 1022003; }
};

class NetMessageHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestMessages();
        amf::registerClass<ShopResetResponse>("1022003");
        link = std::make_shared<TCPLink>();
        // The helper's static calls are given neither a link nor a UI, so both must be installed
        // before a test sends anything. Fresh ones for each test keep queues, watchers and
        // recorded calls apart.
        TCPLink::resetSharedForTests(link);
        ui = std::make_shared<FakeAppFrame>();
        AppFrame::install(ui);
        heldBuy = link->bindCallback(1022005, &shopBuy);
        heldError = link->bindCallback(1022002, &shopError);
        link->addConnectedCallback(LinkEventFn::keyed(this, 1, [this] { ++connects; }));
        link->addClosedCallback(LinkEventFn::keyed(this, 2, [this] { ++closes; }));
    }
    // Waits for both ends, since the client can see the connection before the peer has accepted
    // it. Comparing with the count at entry keeps it correct when connects is not zero. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void connectLink() {
        int before = connects;
        link->connect("127.0.0.1", peer.port());
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return connects == before + 1 && peer.clientConnected(); }));
    }
    static NetMessagePtr buy(int32_t goods = 1) {
        auto m = std::make_shared<ShopBuyRequest>();
        m->goodsId = goods;
        return m;
    }
    // Returns once the reply lies in the dispatcher's queue. No handler has run by then: the
    // caller has to advance frames with until before a pass delivers it.
    void reply(int32_t num) {
        size_t before = link->dispatcher().queued();
        peer.sendValue(serverObject(std::to_string(num), num));
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
    }
    // Frames up to the given process time.
    void until(int64_t ms) {
        while (runtime::Clock::processMs() + 34 <= ms) h.frame();
        // Cuts the last frame so that time lands exactly on the target: from 136, until(150) runs
        // a single frame of 14 ms. A target already passed runs no frame.
        if (runtime::Clock::processMs() < ms) h.frame(int(ms - runtime::Clock::processMs()));
    }

    LinkHarness h;
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<FakeAppFrame> ui;
    MessageRecorder shopBuy{"buy"}, shopError{"error"};
    // Declared after the recorders, so the registrations are released before the objects they
    // point to.
    Binding heldBuy, heldError;
    int connects = 0, closes = 0;
};

}  // namespace

TEST_F(NetMessageHelperTest, ReplyRunsTheFeatureHandlerThenEndsTheWait) {
    connectLink();
    std::vector<std::string> order;
    // The touch state at the moment of the call proves the order: had the wait ended first, the
    // entry would read touchable.
    shopError.action = [&](const MessagePtr&) { order.push_back(ui->touchable ? "handler:touchable" : "handler:blocked"); };
    NetMessageHelper::sendMsg(buy(), {1022005, 1022002});
    EXPECT_FALSE(ui->touchable) << "touch is blocked at once";
    EXPECT_EQ(link->getCallback(1022002), &shopError) << "the feature's receiver stays on the link";
    EXPECT_EQ(link->dispatcher().getWatcher(1022005), &NetMessageHelper::sharedReceiver());
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.frames.size() == 1; }));
    // Four whole frames of 34 ms, still 14 ms short of the spinner's delay.
    until(136);
    EXPECT_FALSE(ui->loading);
    until(150);
    EXPECT_TRUE(ui->loading) << "the spinner shows 150 ms after the request";

    reply(1022002);
    until(250);
    EXPECT_EQ(order, (std::vector<std::string>{"handler:blocked"})) << "the feature's handler runs first";
    EXPECT_EQ(shopError.got.size(), 1u);
    EXPECT_FALSE(ui->loading);
    EXPECT_TRUE(ui->touchable);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 0u);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 0u);

    // A later 1022005 only reaches the shop's handler; no watchdog is left to fire.
    ui->calls.clear();
    reply(1022005);
    // More than 18 seconds after the request, so a watchdog that outlived the first reply would
    // have opened its dialog by now.
    until(19000);
    EXPECT_EQ(shopBuy.got.size(), 1u);
    EXPECT_TRUE(ui->dialogs.empty());
    EXPECT_EQ(ui->count("touchable:true"), 0u);
    EXPECT_EQ(ui->count("showLoading"), 0u);
}

TEST_F(NetMessageHelperTest, AReplyWithinTheSpinnerDelayKeepsTheSpinnerHidden) {
    connectLink();
    // The peer answers the request by itself. The pump below carries request and reply without
    // running a frame, so the reply is queued well before the spinner is due.
    peer.on(1022004, [](ZonePeer& p, const ZonePeer::ClientFrame&) { p.sendValue(serverObject("1022005", 1022005)); });
    NetMessageHelper::sendMsg(buy(), {1022005, 1022002});
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == 1; }));
    until(102);  // two dispatch passes in
    EXPECT_EQ(shopBuy.got.size(), 1u);
    // Far beyond 150 ms: a spinner entry that the release had not cancelled would have shown by
    // now.
    until(1000);
    EXPECT_EQ(ui->count("showLoading"), 0u);
    EXPECT_TRUE(ui->touchable);
}

TEST_F(NetMessageHelperTest, ReleasingOneRequestLeavesTheOthersWatchdog) {
    connectLink();
    NetMessageHelper::sendMsg(buy(1), {1022005});
    // Sent at the same process time as the first, so both watchdogs are due together near 18,000
    // ms. Releasing the first request must cancel its own watchdog and not this one.
    NetMessageHelper::sendMsg(buy(2), {1022002});
    until(1000);
    reply(1022005);
    until(1100);
    EXPECT_TRUE(ui->touchable) << "touch is the UI root's: any release restores it";
    EXPECT_FALSE(ui->loading);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 1u);
    until(17990);
    EXPECT_TRUE(ui->dialogs.empty());
    until(18034);
    EXPECT_EQ(ui->dialogs.size(), 1u) << "the second request's watchdog";
}

TEST_F(NetMessageHelperTest, OneReplyEndsEveryRequestThatNamedItAndOneStepFurther) {
    connectLink();
    NetMessageHelper::sendMsg(buy(1), {1022005});
    // This request ties the two numbers together. Reply 1022005 ends it, and ending it drops the
    // list kept for 1022002, which also holds the third request. The third therefore ends without
    // a reply of its own.
    NetMessageHelper::sendMsg(buy(2), {1022005, 1022002});
    NetMessageHelper::sendMsg(buy(3), {1022002});
    reply(1022005);
    until(100);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 0u);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 0u) << "the list of the other number is dropped too";
    until(20000);
    EXPECT_TRUE(ui->dialogs.empty()) << "every watchdog was cancelled";
}

TEST_F(NetMessageHelperTest, ANumberWithoutReceiverIsNotTakenOver) {
    LogCapture log;
    connectLink();
    // The fixture binds nothing to 1022003, so the helper sets no watcher for it either. The reply
    // then meets nobody who could end the wait, and it has to run until the watchdog.
    NetMessageHelper::sendMsg(buy(), {1022003});
    EXPECT_EQ(link->getCallback(1022003), nullptr);
    EXPECT_EQ(link->dispatcher().getWatcher(1022003), nullptr);
    reply(1022003);
    until(200);
    EXPECT_TRUE(log.has("消息没有注册对应的回调函数， [1022003]")) << "its arrival is only logged";
    EXPECT_FALSE(ui->touchable) << "the request still waits";
    until(18034);
    EXPECT_EQ(ui->dialogs.size(), 1u);
    EXPECT_TRUE(ui->touchable);
}

TEST_F(NetMessageHelperTest, AHandlerThatAsksAgainForItsNumberIsReleasedByTheSameReply) {
    connectLink();
    // The receiver runs before the watcher, so this second request joins the waiting list of
    // 1022005 while the first reply is still being delivered. The watcher then releases the whole
    // list, the new entry included.
    shopBuy.action = [&](const MessagePtr&) { NetMessageHelper::sendMsg(buy(9), {1022005}); };
    NetMessageHelper::sendMsg(buy(1), {1022005});
    reply(1022005);
    until(100);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 0u);
    EXPECT_TRUE(ui->touchable);
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.frames.size() == 2; }));
    until(20000);
    EXPECT_TRUE(ui->dialogs.empty());
}

TEST_F(NetMessageHelperTest, WatchdogClosesOffersOneButtonAndReconnectsOnConfirm) {
    LogCapture log;
    connectLink();
    NetMessageHelper::sendMsg(buy(), {1022005, 1022002});
    // The two times bracket the 18,000 ms: at 17,966 nothing may have happened yet, and two frames
    // later, at 18,034, the dialog must be there.
    until(17966);
    EXPECT_TRUE(ui->dialogs.empty());
    until(18034);
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(ui->dialogs[0].text, "网络不太给力呀，亲！");
    EXPECT_TRUE(ui->dialogs[0].onConfirm);
    EXPECT_FALSE(ui->dialogs[0].onCancel) << "one button";
    EXPECT_FALSE(ui->loading);
    EXPECT_TRUE(ui->touchable);
    EXPECT_FALSE(link->isConnected());
    // The link knows of its close at once; the peer learns of it through the socket, so this needs
    // a pump.
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return !peer.clientConnected(); }));
    EXPECT_EQ(closes, 0) << "the client's own close runs no closed callbacks";

    ui->dialogs[0].onConfirm();
    EXPECT_TRUE(ui->loading);
    h.frame();
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return connects == 2; }));
    EXPECT_EQ(peer.frames.size(), 1u) << "the request itself is not sent again";
    // A late reply only repeats the release.
    reply(1022005);
    until(18200);
    EXPECT_EQ(shopBuy.got.size(), 1u);
    EXPECT_EQ(ui->dialogs.size(), 1u);
}

TEST_F(NetMessageHelperTest, ARequestSentOfflineHasNoWatchdogButTheSpinnerShows) {
    LogCapture log;
    connectLink();
    link->disconnect();
    // With the listener gone further connection attempts fail, which drives the link to the point
    // of giving up.
    peer.stopListening();
    NetMessageHelper::sendMsg(buy(), {1022005});
    EXPECT_EQ(link->queuedCount(), 1u);
    EXPECT_TRUE(log.has("网络连接已经断开，连接中模式框的超时计时器不用启动了"));
    until(150);
    EXPECT_TRUE(ui->loading);
    EXPECT_FALSE(ui->touchable);
    // The link tries three times and gives up; the touch block does not outlast the failure dialog.
    for (int i = 0; i < 5 && !ui->touchable; ++i) {
        // Each round moves the process clock by 2,040 ms for the timers and then polls the link
        // for its sockets, since neither moves the other. The loop ends early once touch is back;
        // five rounds are the limit.
        until(runtime::Clock::processMs() + 2040);
        for (int k = 0; k < 200; ++k) link->poll(1);
    }
    EXPECT_TRUE(ui->touchable);
    EXPECT_FALSE(ui->loading);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 0u);
    EXPECT_TRUE(ui->dialogs.empty()) << "the failure dialog is the login code's, not the request's";
}

TEST_F(NetMessageHelperTest, ManualWaitsAndTheDefaultsOfRemoval) {
    connectLink();
    auto w = NetMessageHelper::startConnectWatchDog();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->hasWatchdog());
    EXPECT_TRUE(w->hasSpinnerEntry());
    EXPECT_FALSE(ui->touchable);
    NetMessageHelper::removeConnectWatchDog(w);
    EXPECT_FALSE(w->hasWatchdog());
    EXPECT_FALSE(w->hasSpinnerEntry());
    EXPECT_EQ(ui->count("hideLoading"), 1u);
    EXPECT_FALSE(ui->touchable) << "manual removal keeps the touch block for the caller";
    // Long past both the spinner's delay and the watchdog's time, so an entry left scheduled by
    // the removal would show up in the checks below.
    until(20000);
    EXPECT_EQ(ui->count("showLoading"), 0u);
    EXPECT_TRUE(ui->dialogs.empty());

    // The first argument is a wait object to reuse, here none; the second replaces the spinner's
    // usual delay.
    auto w2 = NetMessageHelper::startConnectWatchDog(nullptr, 0);
    EXPECT_TRUE(ui->loading) << "no delay: the spinner shows at once";
    // The last argument marks the removal as not manual, and that is what gives touch back, unlike
    // the default removal above.
    NetMessageHelper::removeConnectWatchDog(w2, false, false);
    EXPECT_TRUE(ui->loading) << "hideDlg false leaves the spinner";
    EXPECT_TRUE(ui->touchable);

    // Started twice, one object still has one watchdog: ending it leaves nothing to fire.
    auto w3 = NetMessageHelper::startConnectWatchDog();
    until(runtime::Clock::processMs() + 10000);
    // The watchdog of the first start would be due 8,000 ms from here, that of this start 18,000
    // ms from here. One removal has to cover both, and the 30 seconds that follow would reveal a
    // leftover of either.
    NetMessageHelper::startConnectWatchDog(w3);
    NetMessageHelper::removeConnectWatchDog(w3, true, false);
    until(runtime::Clock::processMs() + 30000);
    EXPECT_TRUE(ui->dialogs.empty());
    EXPECT_TRUE(link->isConnected());

    LogCapture log;
    NetMessageHelper::removeConnectWatchDog(nullptr);
    EXPECT_TRUE(log.has("helper为null，无法清除网络连接定时器"));
}

TEST_F(NetMessageHelperTest, RemoveAllCallbackEndsEveryWait) {
    connectLink();
    NetMessageHelper::sendMsg(buy(1), {1022005});
    NetMessageHelper::sendMsg(buy(2), {1022002});
    // Ends the waits and cancels their watchdogs without touching the link's registrations. A
    // reply that comes later finds no wait to end and simply goes to its feature.
    NetMessageHelper::removeAllCallback();
    EXPECT_TRUE(ui->touchable);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 0u);
    EXPECT_EQ(link->dispatcher().getWatcher(1022005), &NetMessageHelper::sharedReceiver()) << "the watch stays";
    until(20000);
    EXPECT_TRUE(ui->dialogs.empty());
    reply(1022002);
    until(20100);
    EXPECT_EQ(shopError.got.size(), 1u) << "later replies still reach the feature";
}

TEST_F(NetMessageHelperTest, AFailingFeatureHandlerLeavesTheWaitToTheWatchdog) {
    LogCapture log;
    connectLink();
    // The dispatcher skips the watcher when the receiver throws, so this reply arrives and yet
    // ends nothing.
    shopBuy.action = [](const MessagePtr&) { throw std::runtime_error("shop handler broke"); };
    NetMessageHelper::sendMsg(buy(), {1022005});
    reply(1022005);
    until(200);
    EXPECT_EQ(log.count("shop handler broke"), 1u);
    EXPECT_FALSE(ui->touchable);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 1u);
    until(18034);
    EXPECT_EQ(ui->dialogs.size(), 1u);
}

TEST_F(NetMessageHelperTest, WithoutExpectedNumbersOnlyTheLinkSends) {
    connectLink();
    // Without reply numbers no wait is started. Blocking touch would have been recorded at once,
    // so an empty call list is enough to prove it, with no need to advance time.
    NetMessageHelper::sendMsg(buy());
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.frames.size() == 1; }));
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_EQ(link->getCallback(1022005), &shopBuy);
    EXPECT_EQ(link->dispatcher().getWatcher(1022005), nullptr);
}

TEST_F(NetMessageHelperTest, TheWaitWritesItsDevelopmentLogLines) {
    LogCapture log;
    connectLink();
    NetMessageHelper::sendMsg(buy(), {1022005});
    // Gives the index of the first captured line that contains the text, or -1. Because the first
    // index is checked against 0 and each later one must exceed the one before, the comparisons
    // also prove that the later lines exist.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].find(text) != std::string::npos) return int(i);
        return -1;
    };
    int started = at("启动连接模式框系列定时器..."), blocked = at("挡住了ui事件");
    EXPECT_GE(started, 0);
    EXPECT_GT(blocked, started);
    reply(1022005);
    until(100);
    int removed = at("移除连接模式框系列定时器，手动移除:false"), restored = at("恢复了ui事件");
    EXPECT_GT(removed, blocked);
    EXPECT_GT(restored, removed);

    // The default removal counts as manual, whereas the one caused by the reply above logged
    // false.
    NetMessageHelper::removeConnectWatchDog(NetMessageHelper::startConnectWatchDog());
    EXPECT_TRUE(log.has("移除连接模式框系列定时器，手动移除:true"));

    // The shared watcher called for something that is not a message, or for a number nobody receives.
    NetMessageHelper::sharedReceiver().callback(std::make_shared<Message>());
    EXPECT_TRUE(log.has("网络消息为null"));
    auto reset = std::make_shared<ShopResetResponse>();
    NetMessageHelper::sharedReceiver().callback(reset);
    EXPECT_TRUE(log.has("收到了消息：1022003，但是找不到处理器，什么路子啊?！"));
}

TEST_F(NetMessageHelperTest, AFeatureThatRegistersAgainIsTakenOverAfreshByTheNextRequest) {
    connectLink();
    NetMessageHelper::sendMsg(buy(1), {1022005});
    reply(1022005);
    until(100);
    ASSERT_EQ(shopBuy.got.size(), 1u);
    // The module list registers the shop again (after a logout): its new receiver stands on the link.
    MessageRecorder reRegistered("again");
    // Takes the place of shopBuy while the watcher set by the first request is still on the
    // number. The next request must leave this receiver in place and still be released through the
    // watcher.
    Binding again = link->bindCallback(1022005, &reRegistered);
    NetMessageHelper::sendMsg(buy(2), {1022005});
    EXPECT_EQ(link->getCallback(1022005), &reRegistered);
    EXPECT_EQ(link->dispatcher().getWatcher(1022005), &NetMessageHelper::sharedReceiver());
    reply(1022005);
    until(200);
    EXPECT_EQ(reRegistered.got.size(), 1u);
    EXPECT_EQ(shopBuy.got.size(), 1u) << "the old receiver is no longer called";
    EXPECT_TRUE(ui->touchable);
}

TEST_F(NetMessageHelperTest, AWatchdogThatClosedTheConnectionLeavesNoOtherWatchdogToCloseTheNextOne) {
    connectLink();
    NetMessageHelper::sendMsg(buy(1), {1022005});
    until(10000);
    // The first request is due at 18,000 ms; this one and the manual wait start at 10,000 and
    // would be due at 28,000. When the first watchdog closes the connection it has to cancel
    // theirs as well. Running on to 40,000 would expose one that survived.
    NetMessageHelper::sendMsg(buy(2), {1022002});
    auto manual = NetMessageHelper::startConnectWatchDog();
    until(18034);
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_FALSE(link->isConnected());
    EXPECT_FALSE(manual->hasWatchdog()) << "the connection it watched is gone";

    // The player confirms; the link connects again and the game goes on over the new connection.
    ui->dialogs[0].onConfirm();
    h.frame();
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return connects == 2; }));
    until(40000);
    EXPECT_TRUE(link->isConnected()) << "the later requests' watchdogs must not close the new connection";
    EXPECT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 1u) << "the requests still wait for their replies";
    reply(1022002);
    until(40100);
    EXPECT_EQ(shopError.got.size(), 1u);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 0u);
}

TEST_F(NetMessageHelperTest, AReceiverThatLeavesDuringAWaitIsNeverHandedItsReply) {
    connectLink();
    MessageRecorder shop("shop");
    {
        // The inner scope releases the binding while the request is still waiting. The watcher is
        // registered separately and stays, so the reply can end the wait although its receiver is
        // gone.
        Binding held = link->bindCallback(1022005, &shop);
        NetMessageHelper::sendMsg(buy(), {1022005});
        EXPECT_EQ(link->getCallback(1022005), &shop);
    }
    // The receiver is gone (a module of a session that ended): the link no longer names it.
    EXPECT_EQ(link->getCallback(1022005), nullptr);
    reply(1022005);
    until(200);
    EXPECT_TRUE(shop.got.empty());
    EXPECT_TRUE(ui->touchable) << "the reply still ends the wait";
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 0u);
}

// A module's handler of a reply, routed by the number: the module stays the link's receiver all along, its
// handler runs while the wait still blocks touch, and the sender ends the wait after it.
TEST_F(NetMessageHelperTest, TheSenderSeesAReplyThatAModuleHandles) {
    struct ShopModule : Module {
        FakeAppFrame* ui = nullptr;
        std::vector<std::string> seen;
        // Kept as a member so that the registration ends together with the module.
        Binding held;
        void listen(TCPLink& l) {
            // The route has two steps: the binding makes the module the link's receiver, and
            // addNetCallback leads the number on to onBuy inside the module.
            held = l.bindCallback(1022005, this);
            addNetCallback(1022005, MessageFn(this, &ShopModule::onBuy));
        }
        void onBuy(const MessagePtr& m) {
            seen.push_back(std::to_string(std::static_pointer_cast<ShopBuyResponse>(m)->goodsId) +
                           (ui->touchable ? ":touchable" : ":blocked"));
        }
    } shop;
    shop.ui = ui.get();
    shop.listen(*link);
    connectLink();
    NetMessageHelper::sendMsg(buy(), {1022005, 1022002});
    // The 6 comes back in the entry "6:blocked": the value proves that the handler got this very
    // reply, the suffix that touch was still blocked when it ran.
    peer.sendValue(serverObject("1022005", 1022005, {{"goodsId", amf::Value(6)}}));
    ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == 1; }));
    EXPECT_EQ(link->getCallback(1022005), &shop) << "nobody stands in front of the module";
    until(100);
    EXPECT_EQ(shop.seen, (std::vector<std::string>{"6:blocked"}));
    EXPECT_TRUE(ui->touchable);
    EXPECT_EQ(NetMessageHelper::waitingCount(1022002), 0u);
    EXPECT_EQ(link->getCallback(1022005), &shop);
}

// A request made after the link gave up (its failure dialog is up): neither the spinner nor the touch block
// comes, since both would cover the dialog, the only way back; the message waits in the link's queue for the
// reconnection.
TEST_F(NetMessageHelperTest, ARequestAfterTheLinkGaveUpLeavesTheFailureDialogUsable) {
    connectLink();
    link->disconnect();
    peer.stopListening();
    link->reconnect();
    // Having given up means three things at once: the counter is at its limit, no attempt is in
    // flight and none is scheduled. The counter alone would not do, since the last attempt could
    // still be running and the request would then meet a link that is still trying.
    for (int i = 0; i < 5 && !(link->reconnectCounter() >= TCPLink::MAX_RECONNECT_TIME && !link->isPending() &&
                                !link->isAttemptScheduled());
         ++i) {
        until(runtime::Clock::processMs() + 2040);
        for (int k = 0; k < 200; ++k) link->poll(1);
    }
    ASSERT_FALSE(link->isConnected());
    ASSERT_FALSE(link->isAttemptScheduled() || link->isPending()) << "the link is still trying";
    ASSERT_TRUE(ui->touchable);
    NetMessageHelper::sendMsg(buy(), {1022005});
    EXPECT_EQ(link->queuedCount(), 1u) << "the request waits for the reconnection";
    EXPECT_TRUE(ui->touchable) << "the failure dialog keeps its taps";
    // Longer than the spinner's 150 ms delay, so a scheduled spinner would have appeared.
    until(runtime::Clock::processMs() + 200);
    EXPECT_FALSE(ui->loading) << "no spinner over the dialog";
    EXPECT_EQ(NetMessageHelper::waitingCount(1022005), 1u);
}
