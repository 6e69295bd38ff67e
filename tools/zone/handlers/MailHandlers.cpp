// Mail (group 1015): a player's mail lives in his own record (the login record carries it), so a mail sent to
// another player changes that player's account inside the sender's request, and collecting removes the mail in
// the same change that grants its attachments: a second collection of the same mail (a re-sent request, a
// second client) finds no mail and is answered MAIL_NO_EXIST, granting nothing. Mail past its end time is
// deleted when the list is asked for. A new player gets the welcome mail of the design folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "features/mail/MailMessages.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
constexpr const char* WELCOME_FILE = "zone/WelcomeMail";

// The welcome mail of the sample content: its texts, its attachments and how many days it is kept.
class WelcomeMail : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.zone.WelcomeMail";
    std::string title;
    std::string textContent;
    int32_t keepDays = 30;
    std::vector<DRewardInfoPtr> attachments;
    VT_FIELDS_OF(amf::Typed, title, textContent, keepDays, attachments)
};

std::shared_ptr<WelcomeMail> readWelcomeMailFile(ZoneServer& server) {
    const auto& assets = server.options().assetsFolder;
    if (assets.empty()) return nullptr;
    std::ifstream in(std::filesystem::path(assets) / "data_bin" / WELCOME_FILE, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    try {
        auto v = amf::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return v.isTyped() ? std::dynamic_pointer_cast<WelcomeMail>(v.asTyped()) : nullptr;
    } catch (const std::exception& e) {
        server.log(std::string("welcome mail does not read: ") + e.what());
        return nullptr;
    }
}

// Read once, as the design tables are: a read and decode of the file for each new player held a burst of them.
std::shared_ptr<WelcomeMail> readWelcomeMail(ZoneServer& server) {
    struct Read {
        std::shared_ptr<WelcomeMail> mail;
    };
    auto& slot = server.featureState("welcome-mail");
    if (!slot) slot = std::make_shared<Read>(Read{readWelcomeMailFile(server)});
    return std::static_pointer_cast<Read>(slot)->mail;
}

std::string nextMailId(ZoneServer& server) {
    int64_t n = 0;
    if (const auto* b = server.store().state("mail", "next"); b && b->size() == sizeof n)
        std::memcpy(&n, b->data(), sizeof n);
    ++n;
    std::vector<uint8_t> bytes(sizeof n);
    std::memcpy(bytes.data(), &n, sizeof n);
    server.store().putState("mail", "next", bytes);
    return "mail_" + std::to_string(n);
}

void onList(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return req.refuse(-1, "no player");
    const double now = static_cast<double>(req.server().nowMs());
    std::erase_if(u->mailInfo, [&](const auto& kv) { return !kv.second || kv.second->endTime <= now; });
    auto answer = std::make_shared<SMailNew>();
    answer->refreshAll = true;
    for (const auto& [id, m] : u->mailInfo) answer->mailList.push_back(m);
    req.markChanged();
    req.reply(answer);
}

void onCollect(ZoneRequest& req) {
    auto msg = req.as<CMailGetAttachments>();
    auto u = req.user();
    if (!u) return req.refuse(-1, "no player");
    auto it = msg ? u->mailInfo.find(msg->mailId) : u->mailInfo.end();
    if (it == u->mailInfo.end() || !it->second) {
        req.server().log("#" + std::to_string(req.session().connection) + " refused 1015003: no mail " +
                         (msg ? msg->mailId : std::string()));
        req.reply(std::make_shared<SMailError>(SMailError::MAIL_NO_EXIST));
        return;
    }
    auto mail = it->second;
    u->mailInfo.erase(it);
    if (mail->endTime <= static_cast<double>(req.server().nowMs())) {
        req.markChanged();
        req.reply(std::make_shared<SMailError>(SMailError::MAIL_ALREADY_DELETE));
        return;
    }
    auto answer = std::make_shared<SMailGetAttachmentsResp>();
    answer->mailId = mail->id;
    if (mail->attachments)
        for (const auto& a : *mail->attachments) {
            if (!a) continue;
            RewardData r;
            r.type = a->type;
            r.rewardDataID = a->rewardDataID;
            r.amountMin = r.amountMax = static_cast<int32_t>(std::clamp(a->amount, 0.0, double(ZoneRequest::CAP)));
            r.params = a->params;
            if (auto granted = grantDesignReward(req, r, "MAIL")) answer->rewardList.push_back(granted);
        }
    req.markChanged();
    req.reply(answer);
}

void registerClasses() {
    Module::registerMessageClass<CMailListRequest>(CMailListRequest::MSG_NUM);
    Module::registerMessageClass<SMailNew>(SMailNew::MSG_NUM);
    Module::registerMessageClass<CMailGetAttachments>(CMailGetAttachments::MSG_NUM);
    Module::registerMessageClass<SMailGetAttachmentsResp>(SMailGetAttachmentsResp::MSG_NUM);
    Module::registerMessageClass<DMailInfo>(2015005);
    Module::registerMessageClass<SMailError>(SMailError::MSG_NUM);
    Utility::registerClassAlias<WelcomeMail>(WelcomeMail::ALIAS);
}

}  // namespace

std::shared_ptr<DMailInfo> sendMail(ZoneServer& server, const std::string& userId, const std::string& title,
                                    const std::string& text, std::vector<DRewardInfoPtr> attachments,
                                    int64_t keepDays) {
    return sendMailTo(server, server.store().findByUserId(userId), title, text, std::move(attachments), keepDays);
}

namespace {

// The mail put into the player's record, and its push for a player online (0: offline).
std::pair<std::shared_ptr<DMailInfo>, int> putMail(ZoneServer& server, const ZoneAccountPtr& account,
                                                   const std::string& title, const std::string& text,
                                                   std::vector<DRewardInfoPtr> attachments, int64_t keepDays,
                                                   NetMessagePtr& push) {
    if (!account || !account->user) return {nullptr, 0};
    auto m = std::make_shared<DMailInfo>();
    m->id = nextMailId(server);
    m->timeStamp = static_cast<double>(server.nowMs());
    m->title = title;
    m->textContent = text;
    m->attachments = std::move(attachments);
    m->endTime = m->timeStamp + static_cast<double>(std::max<int64_t>(keepDays, 1) * DAY_MS);
    account->user->mailInfo[m->id] = m;
    auto news = std::make_shared<SMailNew>();
    news->mailList.push_back(m);
    push = news;
    return {m, server.connectionOf(account)};
}

}  // namespace

std::shared_ptr<DMailInfo> sendMailTo(ZoneServer& server, const ZoneAccountPtr& account, const std::string& title,
                                      const std::string& text, std::vector<DRewardInfoPtr> attachments,
                                      int64_t keepDays) {
    NetMessagePtr push;
    auto [m, conn] = putMail(server, account, title, text, std::move(attachments), keepDays, push);
    if (conn) server.push(conn, push);
    return m;
}

std::shared_ptr<DMailInfo> sendMail(ZoneRequest& req, const std::string& userId, const std::string& title,
                                    const std::string& text, std::vector<DRewardInfoPtr> attachments,
                                    int64_t keepDays) {
    NetMessagePtr push;
    auto [m, conn] = putMail(req.server(), req.server().store().findByUserId(userId), title, text,
                             std::move(attachments), keepDays, push);
    if (conn) req.pushTo(conn, push);
    return m;
}

void sendWelcomeMail(ZoneRequest& req, const ZoneAccountPtr& account) {
    auto w = readWelcomeMail(req.server());
    if (!w) return;
    // Each player's mail owns its attachments: one player's collecting changes no other's.
    std::vector<DRewardInfoPtr> attachments;
    for (const auto& a : w->attachments)
        if (a) attachments.push_back(std::make_shared<DRewardInfo>(*a));
    NetMessagePtr push;
    auto [m, conn] = putMail(req.server(), account, w->title, w->textContent, std::move(attachments), w->keepDays, push);
    // Told with the request's answer, once the new player is on disk.
    if (conn) req.pushTo(conn, push);
}

const FeatureHandlers& mailHandlers() {
    static const FeatureHandlers f{
        .name = "mail",
        .handlers = {{CMailListRequest::MSG_NUM, &onList}, {CMailGetAttachments::MSG_NUM, &onCollect}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
