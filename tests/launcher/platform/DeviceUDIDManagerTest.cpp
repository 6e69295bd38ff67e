/*
 * Checks where the device id comes from: a stored id wins, then the extension is asked, and an id
 * is created when the extension is missing, stays silent or answers without one. A test calls
 * request, then lets the extension answer or the clock run, and reads the collected answers. Ids
 * from the extension and created ones are written to the store, which is what makes a later run
 * answer the same id.
 */
#include "launcher/platform/DeviceUDIDManager.h"

#include "PlatformFixture.h"

using namespace vt;

namespace {

struct DeviceIdTest : test::PlatformFixture {
    void request() {
        DeviceUDIDManager::instance().requestDeviceUDID(
            [this](const std::string& id, const std::optional<std::string>& code) { answers.push_back({id, code}); });
    }
    void extensionAnswers(const std::string& xml) {
        // Raising the status does not finish the job; the tick after it delivers the status to the
        // manager.
        udid->raiseStatus("getOpenUDID", xml);
        ShellRuntime::tick();
    }
    // One entry per callback, so its size also shows that a request was answered once.
    std::vector<std::pair<std::string, std::optional<std::string>>> answers;
};

using Answers = std::vector<std::pair<std::string, std::optional<std::string>>>;

}  // namespace

TEST_F(DeviceIdTest, AStoredIdIsAnsweredAtOnceWithoutACodeEvenWithTheExtension) {
    store["DeviceId"] = "kept";
    request();
    EXPECT_EQ(answers, (Answers{{"kept", std::nullopt}}));
    EXPECT_TRUE(udid->calls().empty());
}

TEST_F(DeviceIdTest, TheExtensionsIdIsStoredAndAnAllZeroCodeMeansNone) {
    request();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(udid->names(), (std::vector<std::string>{"getOpenUDID"}));
    // The last millisecond before the 15000 ms limit, so the extension's answer still counts.
    advance(14999);
    extensionAnswers("<r><udid>dev-1</udid><verifycode>0000000000000000</verifycode></r>");
    EXPECT_EQ(answers, (Answers{{"dev-1", std::nullopt}}));
    EXPECT_EQ(store["DeviceId"], "dev-1");
    EXPECT_TRUE(flushed);
    // The timer was cancelled: nothing more comes, no id is made.
    advance(20000);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(guids, 0);
    // A real code is handed on.
    DeviceUDIDManager::resetForTests();
    // With "dev-1" still in the store the new request would be answered from there, and the
    // extension would not be asked.
    store.clear();
    answers.clear();
    request();
    extensionAnswers("<r><udid>dev-2</udid><verifycode>1234</verifycode></r>");
    EXPECT_EQ(answers, (Answers{{"dev-2", std::string("1234")}}));
}

TEST_F(DeviceIdTest, ASilentExtensionGivesACreatedIdAfter15000MsAndItsLateAnswerIsIgnored) {
    request();
    advance(14999);
    EXPECT_TRUE(answers.empty());
    advance(1);
    EXPECT_EQ(answers, (Answers{{"guid1", std::nullopt}}));
    EXPECT_EQ(store["DeviceId"], "guid1");
    extensionAnswers("<r><udid>late</udid><verifycode>1</verifycode></r>");
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(store["DeviceId"], "guid1");
}

TEST_F(DeviceIdTest, WithoutTheExtensionAnIdIsCreatedAtOnceAndKept) {
    // A null factory takes the extension away, so there is nothing to wait for and no time has to
    // pass.
    natives::Extensions::install(natives::UDID_EXTENSION, nullptr);
    request();
    EXPECT_EQ(answers, (Answers{{"guid1", std::nullopt}}));
    DeviceUDIDManager::resetForTests();
    request();  // the next run answers the kept id
    EXPECT_EQ(answers.back(), (std::pair<std::string, std::optional<std::string>>{"guid1", std::nullopt}));
    // Still one created id after two runs: the second answer came from the store.
    EXPECT_EQ(guids, 1);
}

TEST_F(DeviceIdTest, AnAnswerWithoutAnIdFallsBackToTheCreatedId) {
    request();
    for (const char* bad : {"<r><verifycode>9</verifycode></r>", "not xml", "<r><udid></udid></r>"}) {
        SCOPED_TRACE(bad);
        answers.clear();
        DeviceUDIDManager::resetForTests();
        request();
        extensionAnswers(bad);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, "guid1");
        EXPECT_EQ(answers[0].second, std::nullopt);
    }
    // The id is never logged.
    EXPECT_FALSE(log.has("guid1"));
}
