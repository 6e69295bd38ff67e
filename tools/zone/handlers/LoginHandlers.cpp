// The zone login (1002001): the account is found or opened, its token checked and renewed, an older connection
// of the same account kicked, and the answer carries the stored player (none yet: the client creates one).
#include <random>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/login/ZoneLoginMessages.h"
#include "model/tables/UserContainer.h"

namespace vt::zone {

namespace {

constexpr size_t kMaxLoginId = 128;

std::string newToken() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 8; ++i) {
        uint32_t r = rd();
        for (int k = 0; k < 4; ++k, r >>= 8) {
            t += hex[(r >> 4) & 15];
            t += hex[r & 15];
        }
    }
    return t;
}

// Energy comes back while the player is away: one point per timePerEnergy seconds, up to the maximum.
void settleEnergy(DUserInfo& u, int64_t nowMs) {
    auto table = UserContainer::current();
    int32_t per = table ? table->timePerEnergy : 250;
    int32_t max = table ? table->energyMax : 0;
    int64_t last = static_cast<int64_t>(u.refreshEnergyTime);
    u.refreshEnergyTime = static_cast<double>(nowMs);
    if (per <= 0 || last <= 0 || nowMs <= last) return;  // a table without a rate gives no points (and no division)
    int64_t left = u.energyRecTime - (nowMs - last) / 1000;
    if (left > 0) {
        u.energyRecTime = static_cast<int32_t>(left);
        return;
    }
    int64_t due = -left / per + 1;
    if (u.energy < max) u.energy = static_cast<int32_t>(std::min<int64_t>(max, u.energy + due));
    u.energyRecTime = static_cast<int32_t>(left + due * per);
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
    ZoneAccountPtr account = store.find(msg->loginId);
    if (account && !msg->zoneToken.empty() && msg->zoneToken != account->zoneToken) {
        answer->state = SZoneLoginResponse::VERIFY_FAIL;
        req.reply(answer);
        return;
    }
    // Only what changes the stored account is written: a repeated login costs no disk write.
    bool changed = false;
    if (!account) {
        account = store.create(msg->loginId);
        changed = true;
    }
    if (account->platformType != msg->platformType || account->deviceId != msg->deviceId) {
        account->platformType = msg->platformType;
        account->deviceId = msg->deviceId;
        changed = true;
    }
    if (account->zoneToken.empty()) {
        account->zoneToken = newToken();
        changed = true;
    }
    if (int older = req.server().connectionOf(account); older && older != req.session().connection) {
        auto kick = std::make_shared<SZoneKickResponse>();
        kick->code = SZoneKickResponse::CODE_LOGIN_REPEAT;
        req.server().push(older, kick);
        req.server().dropConnection(older);
    }
    req.session().account = account;
    // The energy regained while away is worked out from the stored energy, its countdown and the time of that
    // reading; a kill before the next write only means it is worked out again from the same reading.
    if (account->user) settleEnergy(*account->user, req.server().nowMs());
    if (changed) req.markChanged();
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
