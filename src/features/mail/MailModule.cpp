/*
 * Turns the server's mail messages into changes of the user's mail list and redraws of the mail
 * tab. The two requests change nothing themselves; the list changes in the handlers that
 * initNetwork registers. The two handlers that touch it return early when there is no user and
 * redraw the tab last, once the list is up to date.
 */
#include "features/mail/MailModule.h"

#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/user/User.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

void MailModule::initNetwork() {
    registerMessageClass<CMailListRequest>(CMailListRequest::MSG_NUM);
    registerMessageClass<SMailNew>(SMailNew::MSG_NUM);
    registerMessageClass<CMailGetAttachments>(CMailGetAttachments::MSG_NUM);
    registerMessageClass<SMailGetAttachmentsResp>(SMailGetAttachmentsResp::MSG_NUM);
    // Mail records travel inside SMailNew's list, so they need a class here but no callback.
    registerMessageClass<DMailInfo>(2015005);
    registerMessageClass<SMailError>(SMailError::MSG_NUM);
    addGameNetCallback<SMailNew>(&MailModule::onMailNew);
    addGameNetCallback<SMailError>(&MailModule::onMailError);
    addGameNetCallback<SMailGetAttachmentsResp>(&MailModule::onMailGetAttachResp);
}

void MailModule::onMailListRequest() {
    NetMessageHelper::sendMsg(std::make_shared<CMailListRequest>(), {SMailNew::MSG_NUM});
}

void MailModule::onMailGetAttachResquest(const std::string& id) {
    auto req = std::make_shared<CMailGetAttachments>();
    req->mailId = id;
    // Either message can answer: a result code or the granted rewards.
    NetMessageHelper::sendMsg(req, {SMailError::MSG_NUM, SMailGetAttachmentsResp::MSG_NUM});
}

const char* MailModule::resultText(int32_t code) {
    switch (code) {
        case SMailError::MAIL_SUCCESS: return "邮件领取成功";
        case SMailError::MAIL_NO_EXIST: return "领取失败:邮件不存在";
        case SMailError::MAIL_ALREADY_DELETE: return "领取失败:邮件已经被删除";
        default: return "领取邮件未知错误";
    }
}

void MailModule::onMailNew(const std::shared_ptr<SMailNew>& msg) {
    const auto& u = user();
    if (!u) return;
    // Without refreshAll the mail is merged by id: holding a and b, a push of b and c gives a, the
    // new b, and c. With it, an empty list empties the mailbox.
    if (msg->refreshAll) u->mailList.clear();
    for (const auto& m : msg->mailList) {
        if (!m) continue;
        auto mail = std::make_shared<UserMail>();
        mail->initByMsg(*m);
        u->mailList[m->id] = std::move(mail);
    }
    MailFeatureLink::get().updateBonusPanel(BONUS_MAIL_TAB);
}

void MailModule::onMailGetAttachResp(const std::shared_ptr<SMailGetAttachmentsResp>& msg) {
    const auto& u = user();
    if (!u) return;
    u->mailList.erase(msg->mailId);
    std::vector<RewardUiDataPtr> views;
    for (const auto& r : msg->rewardList)
        if (r)
            if (auto v = r->readUiData()) views.push_back(v);
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
    // Takes the message's whole list, not views, so a reward with no view is still granted. The
    // top bar is refreshed after this to show the new amounts.
    u->addRewardList(&msg->rewardList, std::string("MAIL"));
    MainModule::instance()->refreshTop();
    MailFeatureLink::get().updateBonusPanel(BONUS_MAIL_TAB);
}

// Success can come this way too: code 1 opens the same dialog, and codes outside 1 to 3 get the
// unknown-error text.
void MailModule::onMailError(const std::shared_ptr<SMailError>& msg) {
    const std::string t = resultText(msg->code);
    ConfirmModule::instance()->showPanel(t);
    Utility::debug(this, t);
}

}  // namespace vt
