/*
 * Checks the rules that enable the login button and cut a password, then the login and
 * registration panels that apply them. The rule tests pass tables of texts straight to
 * AccountFormRules. The form tests stage a panel, put text into its fields and read back the
 * button state, the marks, the logged events and the number of children in the overlay where the
 * fields live. Within a form test the steps build on each other: typed texts and logged events
 * carry over, so their order matters.
 */
#include <gtest/gtest.h>

#include "display/classic/UI2DTextField.h"
#include "features/login/register/PanelLogin.h"
#include "features/login/register/PanelRegister.h"
#include "screens/cover/AccountFormRules.h"
#include "screens/cover/LoginEvent.h"
#include "screens/cover/RegisterEvent.h"
#include "support/SampleScreens.h"

using namespace vt;
using namespace vt::test;
using Mark = AccountFormRules::Mark;

namespace {

// A Chinese character counts as two bytes here, not the three it takes in UTF-8. That is why 中文
// counts 4 and is refused, although its UTF-8 form is 6 bytes long.
TEST(AccountFormRulesTest, LoginNeedsAnEmailAndSixBytesOfPassword) {
    struct Case {
        const char* account;
        const char* password;
        bool enabled;
    };
    // Apart from the empty last row, each refused row breaks a single condition, so a failure
    // points at the rule that changed.
    const Case cases[] = {
        {"first.second-part_x@mail-host.example.org", "abcdef", true},
        {"a@b.cn", "中文字", true},           // three Chinese characters are 6 bytes
        {"a@b.cn", "abcde", false},           // five letters are 5
        {"a@b.cn", "中文", false},
        {"name@localhost", "abcdef", false},  // no dot after the at sign
        {"name@host.", "abcdef", false},      // ends in a dot
        {" name@host.cn", "abcdef", false},   // begins with a space
        {"name@host.cn ", "abcdef", false},
        {"na me@host.cn", "abcdef", false},
        {"name.@host.cn", "abcdef", false},   // an empty part before the at sign
        {"@host.cn", "abcdef", false},
        {"名字@host.cn", "abcdef", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountFormRules::loginEnabled(c.account, c.password), c.enabled) << c.account << " / " << c.password;
}

// The cut uses the same count of two bytes for a Chinese character. A result can therefore be 17
// long: where the limit falls inside a character, the whole character goes instead of leaving half
// of it.
TEST(AccountFormRulesTest, APasswordIsCutToEighteenBytesByWholeCharacters) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqr", "abcdefghijklmnopqr"},   // 18: kept
        {"abcdefghijklmnopqrs", "abcdefghijklmnopqr"},  // 19: the last byte goes
        {"abcdefghijklmnopq中", "abcdefghijklmnopq"},    // 17 + 2: the Chinese character goes whole
        {"中文中文中文中文中文", "中文中文中文中文中"},  // 20 -> 18
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountFormRules::cutPassword(c.in), c.out) << c.in;
}

class AccountFormsTest : public SampleScreens {};

TEST_F(AccountFormsTest, TheLoginButtonFollowsTheRulesAndSendsTheFields) {
    auto p = stagePanel(std::make_shared<PanelLogin>(), [&] { return true; });
    // The condition given to stagePanel is constant true, so these frames are what gives the form
    // time to make its fields.
    for (int i = 0; i < 30; ++i) step();
    auto c = p->loginContent();
    ASSERT_TRUE(c->accountField() && c->passwordField()) << "the fields are made when the form is staged";
    EXPECT_EQ(overlayChildren(), 2u);
    EXPECT_FALSE(c->loginEnabled());
    c->pressLogin();
    // Holds only while nothing has been logged since staging, so this check has to come before the
    // first successful press.
    EXPECT_TRUE(log.events.empty()) << "a disabled login sends nothing";

    p->account("player@host.cn");
    p->pw("abcde");
    EXPECT_FALSE(c->loginEnabled());
    // Six bytes is the lowest accepted length; the five of the text before it were one short.
    p->pw("abcdef");
    EXPECT_TRUE(c->loginEnabled());
    p->account("player@host");
    EXPECT_FALSE(c->loginEnabled()) << "a rule that stops holding disables it again";
    p->account("player@host.cn");
    c->pressLogin();
    auto e = log.last<LoginEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), PanelLogin::EVENT_LOGIN);
    EXPECT_EQ(e->account, "player@host.cn");
    EXPECT_EQ(e->password, "abcdef");
    EXPECT_EQ(overlayChildren(), 2u);

    c->pressForgetPassword();
    EXPECT_EQ(log.ids().back(), PanelLogin::EVENT_FORGET_PASSWORD);
    EXPECT_EQ(overlayChildren(), 2u) << "the forgot-password button leaves the fields";
    c->pressRegister();
    // The register button hands on the account typed so far, in the same event type as the login.
    EXPECT_EQ(log.last<LoginEvent>()->account, "player@host.cn");
    EXPECT_EQ(overlayChildren(), 0u) << "register empties the overlay first";
    // Register has just emptied the overlay. Without new fields the count of 0 after the back
    // button would prove nothing.
    c->makeFields();
    c->pressBack();
    EXPECT_EQ(log.ids().back(), PanelLogin::EVENT_BACK);
    EXPECT_EQ(overlayChildren(), 0u);
}

TEST_F(AccountFormsTest, RegistrationMarksFollowEachEdit) {
    auto p = std::make_shared<PanelRegister>();
    // Set before staging, because the email field takes its text from the default account when the
    // fields are made.
    p->setDefaultAccount(std::string("typed@host.cn"));
    stagePanel(p, [&] { return true; });
    for (int i = 0; i < 30; ++i) step();
    auto c = p->registerContent();
    using F = RegisterContent::Field;
    ASSERT_TRUE(c->field(F::EMAIL));
    EXPECT_EQ(c->field(F::EMAIL)->text(), "typed@host.cn");
    EXPECT_EQ(c->mark(F::EMAIL), Mark::None) << "no mark before the first edit";

    // Does both halves of a user's edit: the new text, then the notice on which the field's mark
    // is decided.
    auto edit = [&](F f, const std::string& text) {
        c->field(f)->setText(text);
        c->edited(f);
    };
    edit(F::EMAIL, "bad@host");
    EXPECT_EQ(c->mark(F::EMAIL), Mark::Invalid);
    edit(F::EMAIL, "good@host.cn");
    EXPECT_EQ(c->mark(F::EMAIL), Mark::Valid);

    // The repeated password first: it is judged against the (empty) password...
    edit(F::CONFIRM, "secret1");
    EXPECT_EQ(c->mark(F::CONFIRM), Mark::Invalid);
    // ...and not again while the password is still too short...
    edit(F::PASSWORD, "secre");
    EXPECT_EQ(c->mark(F::PASSWORD), Mark::Invalid);
    EXPECT_EQ(c->mark(F::CONFIRM), Mark::Invalid);
    // ...but once it reaches 6 bytes.
    edit(F::PASSWORD, "secret1");
    EXPECT_EQ(c->mark(F::PASSWORD), Mark::Valid);
    EXPECT_EQ(c->mark(F::CONFIRM), Mark::Valid);

    // A 19th byte is cut; the marks keep what the text before the cut decided.
    edit(F::PASSWORD, "abcdefghijklmnopqrs");
    EXPECT_EQ(c->field(F::PASSWORD)->text(), "abcdefghijklmnopqr");
    // The repeated password is still "secret1", so this edit of the password alone turns its mark
    // from valid to invalid.
    EXPECT_EQ(c->mark(F::CONFIRM), Mark::Invalid);

    c->pressConfirm();
    auto e = log.last<RegisterEvent>();
    ASSERT_TRUE(e) << "confirm is never blocked";
    // The event carries the texts as they stand in the fields: the password after its cut to 18
    // bytes, and a repeated password that does not match it.
    EXPECT_EQ(e->email, "good@host.cn");
    EXPECT_EQ(e->password, "abcdefghijklmnopqr");
    EXPECT_EQ(e->confirmPassword, "secret1");

    // Staged again: new fields, the default account, no marks.
    c->makeFields();
    EXPECT_EQ(c->field(F::EMAIL)->text(), "typed@host.cn");
    EXPECT_EQ(c->field(F::PASSWORD)->text(), "");
    EXPECT_EQ(c->mark(F::CONFIRM), Mark::None);
    EXPECT_EQ(overlayChildren(), 3u);
    p->hide();
    EXPECT_EQ(overlayChildren(), 0u);
}

}  // namespace
