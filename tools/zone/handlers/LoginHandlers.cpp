// The zone login (1002001): the account is found or opened, its caller checked, its token renewed, an older
// connection of the same account kicked, and the answer carries the stored player (none yet: the client
// creates one).
//
// Who may enter an existing account: a login with the zone token of the account's last login answer (each
// successful login hands out a new one, so an older token no longer opens it); or, for the first login after
// a platform login, which carries no zone token, the platform identity the account was opened with: the same
// platform token when the platform gave one (kept as its digest), else the same device. Anything else is
// VERIFY_FAIL, which sends the client back to its platform login.
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "EnergyRegen.h"
#include "HandlerTable.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "app/base/Constant.h"
#include "core/base/Module.h"
#include "features/login/ZoneLoginMessages.h"
#include "platform/digest/Digest.h"

namespace vt::zone {

namespace {

constexpr size_t kMaxLoginId = 128;

// 32 bytes from the kernel's generator in one call: a std::random_device per login read the processor's own
// generator, which a virtual machine may trap, at about a tenth of a millisecond per token.
std::string newToken() {
    static const char* hex = "0123456789abcdef";
    uint8_t bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(std::string("no random bytes for a token: ") + std::strerror(errno));
        got += size_t(n);
    }
    std::string t;
    t.reserve(2 * sizeof bytes);
    for (uint8_t b : bytes) {
        t += hex[b >> 4];
        t += hex[b & 15];
    }
    return t;
}

// The platform's login token of the request (the platform parameters' "PlatformKey_token"), empty when none.
std::string platformTokenOf(const CZoneLoginRequest& msg) {
    auto it = msg.platformParams.find(Constant::PLATFORM_PARAM_KEY_TOKEN);
    return it != msg.platformParams.end() && it->second.isString() ? std::string(it->second.asString())
                                                                   : std::string();
}

std::string digestOf(const std::string& secret) { return secret.empty() ? std::string() : digest::toHex(digest::md5(secret)); }

bool mayEnter(const ZoneAccount& account, const CZoneLoginRequest& msg) {
    if (!msg.zoneToken.empty()) return !account.zoneToken.empty() && msg.zoneToken == account.zoneToken;
    if (!account.platformKey.empty()) return digestOf(platformTokenOf(msg)) == account.platformKey;
    return !account.deviceId.empty() && msg.deviceId == account.deviceId;
}

void onZoneLogin(ZoneRequest& req) {
    auto answer = std::make_shared<SZoneLoginResponse>();
    auto msg = req.as<CZoneLoginRequest>();
    if (!msg) {
        answer->state = SZoneLoginResponse::OTHER_ERROR;
        req.reply(answer);
        return;
    }
    answer->loginId = msg->loginId;
    answer->serverTime = static_cast<double>(req.server().nowMs());
    if (msg->loginId.empty() || msg->loginId.size() > kMaxLoginId) {
        answer->state = SZoneLoginResponse::WRONG_ACCOUNT;
        req.reply(answer);
        return;
    }
    PlayerStore& store = req.server().store();
    ZoneAccountPtr account;
    try {
        account = store.find(msg->loginId);
    } catch (const StoreError& e) {
        // The account is there but cannot be read: a fault to repair, never a new player in its place.
        req.server().log("#" + std::to_string(req.session().connection) + " login refused: " + e.what());
        answer->state = SZoneLoginResponse::OTHER_ERROR;
        req.reply(answer);
        return;
    }
    if (account && !mayEnter(*account, *msg)) {
        req.server().log("#" + std::to_string(req.session().connection) + " login refused: " +
                         (msg->zoneToken.empty() ? "not the platform identity of the account" : "not its zone token"));
        answer->state = SZoneLoginResponse::VERIFY_FAIL;
        req.reply(answer);
        return;
    }
    if (!account) {
        account = store.create(msg->loginId);
        account->platformKey = digestOf(platformTokenOf(*msg));
    }
    // A device is learnt from a login that proved itself by the zone token, never from one that the device
    // itself vouched for.
    account->platformType = msg->platformType;
    if (!msg->zoneToken.empty() || account->deviceId.empty()) account->deviceId = msg->deviceId;
    account->zoneToken = newToken();
    if (int older = req.server().connectionOf(account); older && older != req.session().connection) {
        auto kick = std::make_shared<SZoneKickResponse>();
        kick->code = SZoneKickResponse::CODE_LOGIN_REPEAT;
        req.server().push(older, kick);
        req.server().dropConnection(older);
    }
    req.session().account = account;
    // The energy regained while away, and the countdown the client's own tick starts from.
    if (account->user) settleEnergy(store, *account, req.server().nowMs(), true);
    if (account->user) taskCounters(req), carnivalOf(req);  // the login record carries today's counters
    if (account->user) account->user->friendsListInfo = friendsListInfoOf(req.server(), account->user->id);
    if (account->user) fillLoginGuild(req.server(), *account->user);
    if (account->user) fillLoginSign(req, *account->user);
    if (account->user) refreshSchool(req.server(), *account->user);
    req.markChanged();
    answer->state = SZoneLoginResponse::SUCCESS;
    answer->user = account->user;
    answer->zoneToken = account->zoneToken;
    req.reply(answer);
}

void registerClasses() {
    Module::registerMessageClass<CZoneLoginRequest>(CZoneLoginRequest::MSG_NUM);
    Module::registerMessageClass<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM);
    Module::registerMessageClass<SZoneKickResponse>(SZoneKickResponse::MSG_NUM);
    Module::registerMessageClass<SZoneLoginQueueResponse>(SZoneLoginQueueResponse::MSG_NUM);
}

}  // namespace

const FeatureHandlers& loginHandlers() {
    static const FeatureHandlers f{
        .name = "login",
        .handlers = {{CZoneLoginRequest::MSG_NUM, &onZoneLogin, false}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
