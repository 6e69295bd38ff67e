/*
 * Checks how classes are found by name, how their members are read and written as text, and how
 * objects are made through a registered factory. Tests play the module's part by defining
 * FnClassRef objects in the shared class space. That space and the cache of found classes are
 * static, so the fixture resets them before and after each test.
 */
#include "launcher/core/LogicAgentEntry.h"

#include <gtest/gtest.h>

#include "app/main/PlatformTopUpBillInfo.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
struct LogicAgentEntryTest : ::testing::Test {
    void SetUp() override { LogicAgentEntry::resetForTests(); }
    void TearDown() override { LogicAgentEntry::resetForTests(); }
    test::LogCapture log{false};  // the trace line is written whatever the development mode
};
}  // namespace

TEST_F(LogicAgentEntryTest, AFoundClassIsCachedForTheRestOfTheProcess) {
    auto first = std::make_shared<runtime::FnClassRef>("vt.game.Constant");
    LogicAgentEntry::space().define(first);
    EXPECT_EQ(LogicAgentEntry::Constant(), first);
    // A later definition under the same name does not replace what was found.
    LogicAgentEntry::space().define(std::make_shared<runtime::FnClassRef>("vt.game.Constant"));
    EXPECT_EQ(LogicAgentEntry::Constant(), first);
}

TEST_F(LogicAgentEntryTest, AnUndefinedNameIsTracedEveryTimeAndNeverCached) {
    EXPECT_EQ(LogicAgentEntry::UserManager(), nullptr);
    EXPECT_EQ(LogicAgentEntry::UserManager(), nullptr);
    // Two lookups give two lines; a remembered miss would have given one.
    EXPECT_EQ(log.count("class not found, clazzName:vt.user.UserManager"), 2u);
    // Once the module defines it, the next lookup finds it.
    LogicAgentEntry::space().define(std::make_shared<runtime::FnClassRef>("vt.user.UserManager"));
    EXPECT_NE(LogicAgentEntry::UserManager(), nullptr);
    // Defining one class leaves the others undefined: this name still gives null.
    EXPECT_EQ(LogicAgentEntry::createCTopUpResultRequest(), nullptr);
}

TEST_F(LogicAgentEntryTest, MembersAreReadAndWrittenByNameAndAMissingOneIsReported) {
    std::string platform = "talvLocal";
    auto c = std::make_shared<runtime::FnClassRef>("vt.game.Constant");
    // Binds the member to the address of the local string, so a write by name changes `platform`
    // itself. The string has to live as long as the class is used.
    c->text("CLIENT_CURRENT_PLATFORM", &platform);
    LogicAgentEntry::space().define(c);
    EXPECT_TRUE(LogicAgentEntry::write("vt.game.Constant", "CLIENT_CURRENT_PLATFORM", "oskel"));
    EXPECT_EQ(platform, "oskel");
    EXPECT_EQ(LogicAgentEntry::read("vt.game.Constant", "CLIENT_CURRENT_PLATFORM"), "oskel");
    EXPECT_FALSE(LogicAgentEntry::write("vt.game.Constant", "NO_SUCH_FIELD", "x"));
    EXPECT_TRUE(log.has("member not found"));
    // Reading from an undefined class gives an empty optional, not an empty string.
    EXPECT_FALSE(LogicAgentEntry::read("vt.game.Nothing", "X"));
}

TEST_F(LogicAgentEntryTest, TheBillMakesObjectsByNameAndCopiesItsKeysIntoTheTopUpResultRequest) {
    struct Request {
        std::string orderId, billNo, rechargeType, dataId, price = "untouched";
    };
    PlatformTopUpBillInfo bill;
    bill.orderId = "o-1", bill.billNo = "b-2", bill.rechargeType = "3", bill.dataId = "card", bill.price = 30;
    // This miss is not cached either, which is why the same call succeeds once the class is
    // defined further down.
    EXPECT_EQ(bill.createCTopUpResultRequest(), nullptr) << "the program has no top-up feature";
    EXPECT_TRUE(log.has("class not found, clazzName:vt.topup.msg.CTopUpResultRequest"));

    auto cls = std::make_shared<runtime::FnClassRef>(PlatformTopUpBillInfo::TOP_UP_RESULT_REQUEST);
    // The cast to void keeps the shared count and the deleter, so the object is still destroyed as
    // a Request.
    cls->factory([] { return std::static_pointer_cast<void>(std::make_shared<Request>()); });
    // Turns a pointer to member into a setter on an untyped object. The cast back holds because
    // this class's factory makes nothing but Request.
    auto field = [](std::string Request::*m) {
        return [m](const std::shared_ptr<void>& o, const std::string& v) { static_cast<Request*>(o.get())->*m = v; };
    };
    cls->instanceSetter("orderId", field(&Request::orderId)).instanceSetter("billNo", field(&Request::billNo));
    cls->instanceSetter("rechargeType", field(&Request::rechargeType)).instanceSetter("dataId", field(&Request::dataId));
    // price gets a setter too, so finding it "untouched" shows that the bill did not pass it on,
    // not that it could not be set.
    cls->instanceSetter("price", field(&Request::price));
    LogicAgentEntry::space().define(cls);

    auto made = std::static_pointer_cast<Request>(bill.createCTopUpResultRequest());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->orderId, "o-1");
    EXPECT_EQ(made->billNo, "b-2");
    EXPECT_EQ(made->rechargeType, "3");
    EXPECT_EQ(made->dataId, "card");
    EXPECT_EQ(made->price, "untouched") << "only the four keys are copied";
    // Each call makes a new object, so the two pointers differ.
    EXPECT_NE(PlatformTopUpBillInfo::getObject(PlatformTopUpBillInfo::TOP_UP_RESULT_REQUEST), made);
}
