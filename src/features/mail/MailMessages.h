#pragma once
// The mail messages (group 1015): the list (also pushed when new mail arrives), the collection of a mail's
// attachments, which removes the mail, and the mail result. The mail record 2015005 is the player record's
// (model/user/UserMail.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserMail.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class CMailListRequest : public Msg<1015001> {};

class SMailNew : public Msg<1015002> {
public:
    bool refreshAll = false;  // the list replaces all of the player's mail
    std::vector<std::shared_ptr<DMailInfo>> mailList;
    VT_FIELDS(refreshAll, mailList)
};

class CMailGetAttachments : public Msg<1015003> {
public:
    std::string mailId;
    VT_FIELDS(mailId)
};

class SMailGetAttachmentsResp : public Msg<1015004> {
public:
    std::string mailId;
    std::vector<DRewardInfoPtr> rewardList;
    VT_FIELDS(mailId, rewardList)
};

class SMailError : public Msg<1015006> {
public:
    static constexpr int32_t MAIL_SUCCESS = 1, MAIL_NO_EXIST = 2, MAIL_ALREADY_DELETE = 3;
    SMailError() = default;
    explicit SMailError(int32_t c) { code = c; }
    int32_t code = 1;
    VT_FIELDS(code)
};

}  // namespace vt
