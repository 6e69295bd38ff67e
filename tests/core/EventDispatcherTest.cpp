/*
 * Exercises two layers of message routing: an EventDispatcher that maps an id to a receiver or a
 * function, and a Module that maps ids to its own handlers. Receivers write down the ids they get,
 * so a test sends a message and compares the record. Refusals are told apart by their log text,
 * which LogCapture holds for the test. The guard test also switches CoreConstant::CATCH_ERROR_MODE
 * and adds a Utility listener, both shared by the whole process, so it puts both back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/events/EventDispatcher.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
// The id is stored before the throw, so a failing receiver still shows that it was reached.
struct Recorder : ICallback {
    std::vector<std::string> got;
    bool fail = false;
    void callback(const MessagePtr& m) override {
        got.push_back(m->getId());
        if (fail) throw std::runtime_error("handler broke");
    }
};
MessagePtr msg(const std::string& id) {
    auto m = std::make_shared<Message>();
    m->setId(id);
    return m;
}
// The override alone decides which missing-handler line Module logs. The id has no part in that,
// and a plain Message with id "1007002" still finds the handler registered for it.
struct NetLike : Message {
    bool isNetMessage() const override { return true; }
};
// Module::initialize() runs both hooks. The "net:" and "ui:" prefixes in seen show which handler a
// message reached, not just that one ran.
struct TestModule : Module {
    std::vector<std::string> seen;
    void initNetwork() override { addCallback("1007002", MessageFn(this, &TestModule::onNet)); }
    void initUICallback() override { addCallback("event_panel_x_click", MessageFn(this, &TestModule::onUi)); }
    void onNet(const MessagePtr& m) { seen.push_back("net:" + m->getId()); }
    void onUi(const MessagePtr& m) { seen.push_back("ui:" + m->getId()); }
    using Module::addCallback;
};
}  // namespace

TEST(EventDispatcher, LaterRegistrationReplacesAndInvokeReachesOnlyIt) {
    EventDispatcher d;
    Recorder a, b;
    d.registerCallback("e", &a);
    d.registerCallback("e", &b);
    d.invokeCallback(msg("e"));
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, std::vector<std::string>{"e"});
    EXPECT_EQ(d.getCallback("e"), &b);
}

TEST(EventDispatcher, BadArgumentsAreLoggedAndIgnored) {
    test::LogCapture log;
    EventDispatcher d;
    d.registerCallback("", nullptr);
    EXPECT_TRUE(log.has("待注册的回调接口为null，注册失败"));
    EXPECT_FALSE(log.has("消息号为null或空字符串，注册失败"));  // the receiver is tested first
    Recorder r;
    d.registerCallback("", &r);
    EXPECT_TRUE(log.has("消息号为null或空字符串，注册失败"));
    d.registerCallbackFunction("x", nullptr);
    EXPECT_TRUE(log.has("待注册的回调函数为null，注册失败"));
    d.invokeCallback(nullptr);
    EXPECT_TRUE(log.has("消息为null，调用回调函数失败！"));
    d.invokeCallback(msg("nobody"));
    EXPECT_TRUE(log.has("消息: nobody 没有注册回调函数。"));
    // The refused registrations left no entry under the empty id.
    EXPECT_FALSE(d.hasCallback(""));
}

TEST(EventDispatcher, RemoveClearAndDispose) {
    test::LogCapture log;
    EventDispatcher d;
    EXPECT_EQ(d.removeCallback("e"), nullptr);
    EXPECT_TRUE(log.has("还没有任何回调函数被注册。"));
    Recorder r;
    d.registerCallback("e", &r);
    // Drops the line logged by the first removal, so that the emptiness check below sees the
    // second removal alone.
    log.clear();
    EXPECT_EQ(d.removeCallback("other"), nullptr);
    EXPECT_TRUE(log.lines.empty());  // a table without the id answers silently
    EXPECT_EQ(d.removeCallback("e"), &r);

    int calls = 0;
    d.registerCallback("e", &r);
    // The same id now sits in both tables at once, which lets the next steps show that
    // clearCallback empties one and dispose the other.
    d.registerCallbackFunction("e", [&](const MessagePtr&) { ++calls; });
    EXPECT_TRUE(log.has("添加了回调函数！！！e"));
    d.clearCallback();
    EXPECT_FALSE(d.hasCallback("e"));
    EXPECT_TRUE(d.hasCallbackFunction("e"));  // clearCallback leaves functions alone
    // Calls the stored function directly, without invokeCallback, so the count of 1 proves the
    // entry itself survived.
    d.getCallbackFunction("e")(msg("e"));
    EXPECT_EQ(calls, 1);
    d.dispose();
    EXPECT_FALSE(d.hasCallbackFunction("e"));
    d.registerCallback("e", &r);  // usable again after dispose
    EXPECT_TRUE(d.hasCallback("e"));
}

TEST(EventDispatcher, GuardReportsThrowingReceiverOnceAndGoesOn) {
    test::LogCapture log(false);
    int errors = 0;
    UtilityListener l = [&](const UtilityEvent& e) {
        ++errors;
        EXPECT_EQ(e.msg, "handler broke");
    };
    // The listener captures the local errors by reference, so it must be removed before this test
    // returns. It is kept in l because the removal needs the same listener again.
    Utility::addEventListener(UtilityEvent::ERROR, l);
    EventDispatcher d;
    Recorder r;
    r.fail = true;
    d.registerCallback("e", &r);
    EXPECT_NO_THROW(d.invokeCallback(msg("e")));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.has("[ERROR]vt::EventDispatcher: handler broke"));
    // With the flag off, the receiver's exception passes through invokeCallback to the caller. The
    // flag is static: left false, it would change how later tests in the process see throwing
    // receivers.
    CoreConstant::CATCH_ERROR_MODE = false;
    EXPECT_THROW(d.invokeCallback(msg("e")), std::runtime_error);
    CoreConstant::CATCH_ERROR_MODE = true;
    Utility::removeEventListener(UtilityEvent::ERROR, l);
}

TEST(Module, InitializeRoutesEachIdToItsHandler) {
    test::LogCapture log;
    TestModule m;
    m.initialize();
    EXPECT_TRUE(log.has("模块初始化完毕！"));
    m.callback(msg("1007002"));
    m.callback(msg("event_panel_x_click"));
    EXPECT_EQ(m.seen, (std::vector<std::string>{"net:1007002", "ui:event_panel_x_click"}));
    m.initialize();  // a second run registers again without doubling
    m.callback(msg("1007002"));
    // Two messages before the second initialize() and one after make 3; a doubled registration
    // would give 4.
    EXPECT_EQ(m.seen.size(), 3u);
}

TEST(Module, MissingHandlerAndBadArgumentsLogTheirLines) {
    test::LogCapture log;
    TestModule m;
    m.callback(nullptr);
    EXPECT_TRUE(log.has("msg为null，处理终止"));
    auto net = std::make_shared<NetLike>();
    net->setId("1001001");
    m.callback(net);
    EXPECT_TRUE(log.has("网络消息 msgNum=1001001，没有注册处理函数"));
    m.callback(msg("evt"));
    EXPECT_TRUE(log.has("UI消息 msgID=evt，没有注册处理函数"));
    // Empties the capture so that indexes 0 and 1 below are the lines of the next call.
    log.clear();
    // An empty id logs twice: the handler lookup refuses it first, then the missing-handler line
    // follows with nothing after "msgID=".
    m.callback(msg(""));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("回调函数类型为null或空字符串，获取回调函数失败"), std::string::npos);
    EXPECT_NE(log.lines[1].find("UI消息 msgID=，没有注册处理函数"), std::string::npos);
    m.addCallback("", MessageFn(&m, &TestModule::onUi));
    EXPECT_TRUE(log.has("回调函数类型为null或空字符串，注册回调函数失败"));
    m.addCallback("x", nullptr);
    EXPECT_TRUE(log.has("回调函数为null，注册回调函数失败"));
}

TEST(Module, HandlerExceptionReachesTheCaller) {
    TestModule m;
    // Nothing in Module catches this, unlike the dispatcher with its guard on.
    m.addCallback("boom", [](const MessagePtr&) { throw std::runtime_error("x"); });
    EXPECT_THROW(m.callback(msg("boom")), std::runtime_error);
}
