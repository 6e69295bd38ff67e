/*
 * Checks the account module without a network: how requests digest a password, what the form
 * handlers do with and without a hook, and which members the text forms of messages leave out. The
 * fixture puts a fresh module on top of the login fixture, whose dialog helpers show what a
 * handler put on screen.
 */
#include <gtest/gtest.h>

#include "LoginFixture.h"
#include "app/base/DeploymentSettings.h"
#include "app/text/StringTableManager.h"
#include "features/account/AccountMessages.h"
#include "features/account/AccountModule.h"

namespace vt::test {
namespace {

class AccountModuleTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // Reset before initialize, so that a hook set on an earlier instance cannot answer this
        // test's events.
        AccountModule::resetForTests();
        AccountModule::instance()->initialize();
    }
    void TearDown() override {
        AccountModule::resetForTests();
        // The deployment settings outlive a test; left in place, a salt set here would change the
        // digests of later ones.
        DeploymentSettings::resetForTests();
        LoginFixture::TearDown();
    }
};

TEST_F(AccountModuleTest, PasswordsTravelAsTheSaltedDigestOnly) {
    // Known MD5 values: of the empty text, and of "a" joined with the salt "bc" (MD5("abc")).
    EXPECT_EQ(AccountDigest::of("", ""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(AccountDigest::of("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");
    DeploymentSettings s;
    s.accountMd5Salt = "pepper";
    // Installed before the request digests anything, since the salt is taken from the current
    // settings at that moment.
    DeploymentSettings::set(s);
    CAccountLoginRequest r;
    r.setEncryptPassword("pw");
    EXPECT_EQ(r.password, AccountDigest::of("pw", "pepper"));
    EXPECT_EQ(r.password.size(), 32u);
    r.deviceId = "dev";
    r.encryptDevicePassword();
    // The device id is digested with the same salt and replaces the password set above.
    EXPECT_EQ(r.password, AccountDigest::of("dev", "pepper"));
    EXPECT_EQ(r.toString().find(r.password), std::string::npos);
    EXPECT_EQ(r.serviceId, std::optional<std::string>("account"));
}

TEST_F(AccountModuleTest, WithoutADeploymentSaltTheDigestTakesTheDefaultOne) {
    // Freshly constructed settings carry no salt, which selects the built-in one.
    DeploymentSettings::set(DeploymentSettings{});
    CAccountRegistRequest r;
    r.setEncryptPassword("pw");
    EXPECT_EQ(r.password, AccountDigest::of("pw", "Lorvakin$%^"));
}

TEST_F(AccountModuleTest, FormsWithoutHooks) {
    auto confirm = std::make_shared<RegisterEvent>(AccountModule::EVENT_REGISTER_CONFIRM);
    AccountModule::instance()->onClickConfirmReg(confirm);
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("LOGIN_FAIL"));
    // Closes the first dialog; otherwise the next check would read its text instead of finding
    // none.
    ConfirmModule::instance()->hidePanel();
    AccountModule::instance()->onClickLoginConfirm(std::make_shared<LoginEvent>(AccountModule::EVENT_LOGIN));
    EXPECT_EQ(dialogText(), "<none>");
    // A null event is accepted here: the answer does not depend on what the form holds.
    AccountModule::instance()->onClickLoginForgetPassword(nullptr);
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("COMMON_CONTACT_CUSTOMER_SERVICE"));
}

TEST_F(AccountModuleTest, HooksReceiveTheFormsEvents) {
    std::string account;
    // The hook writes to a local of this test, so it must not outlive it; TearDown resets the
    // module.
    AccountModule::instance()->loginConfirmFunction = [&](const std::shared_ptr<LoginEvent>& e) { account = e->account; };
    auto e = std::make_shared<LoginEvent>(AccountModule::EVENT_LOGIN);
    e->account = "me@example.com";
    AccountModule::instance()->onClickLoginConfirm(e);
    EXPECT_EQ(account, "me@example.com");
}

TEST_F(AccountModuleTest, ReplyTextFormsOmitSecrets) {
    SAccountLoginResponse l;
    l.token = "tok-secret";
    l.accountId = "id1";
    EXPECT_EQ(l.toString().find("tok-secret"), std::string::npos);
    SAccountBindingResponse b;
    b.password = "pw-secret";
    EXPECT_EQ(b.toString().find("pw-secret"), std::string::npos);
}

}  // namespace
}  // namespace vt::test
