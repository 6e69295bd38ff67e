#pragma once
// The mail controller: asks for the player's mail, takes the mail the server pushes, and collects a mail's
// attachments, which removes the mail and grants what the server says it granted. Mail has no screen of its
// own: it is the mail tab of the reward screen, which calls the two requests and is told to redraw.
// The module keeps no state; the mail is User.mailList. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/mail/MailMessages.h"

namespace vt {

// The reward screen's redraw of a tab (tab 2 is the mail), installed by the program; none by default.
class MailFeatureLink : public Installed<MailFeatureLink> {
public:
    virtual void updateBonusPanel(int32_t tab) { (void)tab; }
};

class MailModule : public BaseModule {
public:
    static constexpr int32_t BONUS_MAIL_TAB = 2;
    static std::shared_ptr<MailModule> instance() { return readModule<MailModule>(); }

    void initNetwork() override;

    void onMailListRequest();
    void onMailGetAttachResquest(const std::string& id);
    // The confirm dialog's text of a mail result.
    static const char* resultText(int32_t code);

    void onMailNew(const std::shared_ptr<SMailNew>& msg);
    void onMailGetAttachResp(const std::shared_ptr<SMailGetAttachmentsResp>& msg);
    void onMailError(const std::shared_ptr<SMailError>& msg);
};

}  // namespace vt
