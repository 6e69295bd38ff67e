// The mail module: the list reply and pushes on the player's mail, the collection's removal and grants, the
// result texts, and the days left of a mail.
#include <gtest/gtest.h>

#include "../hero/HeroFeatureFixture.h"
#include "features/mail/MailModule.h"
#include "screens/confirm/PanelCommonConfirm.h"

using namespace vt;
using namespace vt::test;

namespace {

std::shared_ptr<DMailInfo> mail(const char* id, const char* title = "t") {
    auto m = std::make_shared<DMailInfo>();
    m->id = id;
    m->title = title;
    return m;
}

TEST(MailDaysTest, DaysLeftAreCutTowardZero) {
    const int64_t now = 10'000'000'000, hour = 3'600'000;
    // The three cases are 1.5, about 0.83 and -1.25 days. They give 1, 0 and -1, so the last one
    // tells cutting toward zero from rounding down, which would give -2.
    for (auto [left, days] : {std::pair<int64_t, int64_t>{36 * hour, 1}, {20 * hour, 0}, {-30 * hour, -1}}) {
        UserMail m;
        m.endTime = static_cast<double>(now + left);
        EXPECT_EQ(m.daysLeft(now), days) << left / hour << " hours";
    }
}

class MailModuleTest : public HeroFeatureFixture {
protected:
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        MailModule::instance()->initialize();
    }
    static std::shared_ptr<MailModule> module() { return MailModule::instance(); }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        // A closed dialog can stay in the UI root's cache, so it counts as shown only while it has
        // a parent; otherwise the text of an earlier result could be read.
        return d && d->parent() ? d->text() : "<none>";
    }
    // Calls the module's handler directly with a built message, so these tests need no server and
    // see the result in the player's record as soon as the call returns.
    void push(bool all, std::vector<std::shared_ptr<DMailInfo>> mails) {
        auto m = std::make_shared<SMailNew>();
        m->refreshAll = all;
        m->mailList = std::move(mails);
        module()->onMailNew(m);
    }
};

TEST_F(MailModuleTest, NewMailIsAddedOrReplacesAndAFullListReplacesAll) {
    push(false, {mail("a"), mail("b")});
    // One mail is new, one has a known id and one entry is null. The count goes from 2 to 3: c is
    // added, a is replaced under its id, and the null is skipped.
    push(false, {mail("c"), mail("a", "newer"), nullptr});
    ASSERT_EQ(user->mailList.size(), 3u);
    EXPECT_EQ(user->mailList["a"]->title, "newer");
    EXPECT_TRUE(user->mailList["c"]->attachments.empty()) << "a mail without attachments has an empty list";
    push(true, {});
    EXPECT_TRUE(user->mailList.empty());
}

TEST_F(MailModuleTest, ACollectionRemovesTheMailAndGrantsWhatTheServerGranted) {
    push(false, {mail("a"), mail("b")});
    // The starting money comes from the fixture, so the grant is checked as a difference of 250.
    const double money = user->money();
    auto r = std::make_shared<SMailGetAttachmentsResp>();
    r->mailId = "a";
    auto reward = std::make_shared<DRewardInfo>();
    reward->type = 100;
    reward->amount = 250;
    r->rewardList = {reward};
    module()->onMailGetAttachResp(r);
    EXPECT_EQ(user->mailList.count("a"), 0u);
    EXPECT_EQ(user->mailList.count("b"), 1u);
    EXPECT_EQ(user->money(), money + 250);
}

TEST_F(MailModuleTest, ResultsShowTheirTextsAndChangeNothing) {
    push(false, {mail("a")});
    for (auto [code, text] : {std::pair<int32_t, const char*>{1, "邮件领取成功"}, {2, "领取失败:邮件不存在"},
                              {3, "领取失败:邮件已经被删除"}, {7, "领取邮件未知错误"}}) {
        module()->onMailError(std::make_shared<SMailError>(code));
        EXPECT_EQ(dialogText(), text);
        // Closing the dialog before the next code makes each text the work of its own result.
        UIMain::instance()->hideTop();
    }
    EXPECT_EQ(user->mailList.size(), 1u) << "even the success code removes nothing";
}

}  // namespace
