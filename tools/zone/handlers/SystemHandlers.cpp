// The system menu's requests: the player's options (1003007), gift codes (1035001), the GM console's lines
// (1000003) and the client's error reports (1000002, logged only).
//
// Gift codes: a code is the id of its record in the gift-code table. Each account redeems a code once however
// often it is sent (-3), at most amountPreUser codes of one record when that is above 0 (-4), only within the
// record's start and end times (-5); a single-use code serves the first account that redeems it (-3 for every
// other one). What accounts redeemed is kept in the store, inside the request's transaction.
//
// GM lines run only for the accounts the server's own settings name as GMs (--gm); any other account gets the
// refusal as the line's result and nothing changes.
#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/system/debug/DebugMessages.h"
#include "features/system/debug/GmCommand.h"
#include "features/system/giftkey/GiftKeyContainer.h"
#include "features/system/giftkey/GiftKeyMessages.h"
#include "model/wire/UserMessages.h"

namespace vt::zone {

namespace {

// The gift-code ledger lives in the store's state, so it outlives a restart and joins the request's transaction:
// a redeem that fails to commit leaves no mark. Keys join the login id and the code (or record id) with a unit
// separator.
constexpr const char* GIFT_USED = "giftkey.used";    // login id + code -> redeemed
constexpr const char* GIFT_COUNT = "giftkey.count";  // login id + record id -> codes of the record redeemed
constexpr const char* GIFT_OWNER = "giftkey.owner";  // single-use code -> the account that took it

std::string giftKey(const std::string& who, const std::string& what) { return who + '\x1f' + what; }

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

int64_t storedCount(PlayerStore& store, const std::string& key) {
    const auto* bytes = store.state(GIFT_COUNT, key);
    return bytes ? std::atoll(std::string(bytes->begin(), bytes->end()).c_str()) : 0;
}

// "yyyy-MM-dd HH:mm:ss" in UTC as milliseconds; none for an empty or unreadable text (no bound).
std::optional<int64_t> parseTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    return static_cast<int64_t>(timegm(&tm)) * 1000;
}

void onUserOption(ZoneRequest& req) {
    auto msg = req.as<CUserOptionRequest>();
    auto u = req.user();
    if (!u || !msg || !msg->option) {
        req.refuse(0, "options without a player or a record");
        return;
    }
    auto o = std::make_shared<DUserOptionInfo>();
    o->musicEnabled = msg->option->musicEnabled;
    o->soundEnabled = msg->option->soundEnabled;
    o->storyPlay = msg->option->storyPlay;
    u->option = o;
    req.markChanged();
    req.reply(std::make_shared<SUserOptionResponse>());
}

void giftKeyCode(ZoneRequest& req, int32_t code) {
    auto answer = std::make_shared<SGiftKeyUseCode>();
    answer->code = code;
    req.reply(answer);
}

void onUseGiftKey(ZoneRequest& req) {
    auto msg = req.as<CUseGiftKeyRequest>();
    auto u = req.user();
    auto& account = req.session().account;
    if (!msg || !u || !account) return giftKeyCode(req, SGiftKeyUseCode::ERROR);
    auto table = GiftKeyContainer::instance();
    auto data = table && !msg->giftkey.empty() ? table->readGiftKeyData(msg->giftkey) : nullptr;
    if (!data) return giftKeyCode(req, SGiftKeyUseCode::ERROR_DATA_NOT_EXIST);
    PlayerStore& store = req.server().store();
    const std::string& who = account->loginId;
    if (store.state(GIFT_USED, giftKey(who, msg->giftkey)) ||
        (data->singleUse && store.state(GIFT_OWNER, msg->giftkey)))
        return giftKeyCode(req, SGiftKeyUseCode::ERROR_KEY_USED);
    const int64_t redeemed = storedCount(store, giftKey(who, data->id));
    if (data->amountPreUser > 0 && redeemed >= data->amountPreUser)
        return giftKeyCode(req, SGiftKeyUseCode::ERROR_LIMIT_AMOUNT_USED);
    const int64_t now = req.server().nowMs();
    auto start = parseTime(data->startTime), end = parseTime(data->endTime);
    if ((start && now < *start) || (end && now > *end)) return giftKeyCode(req, SGiftKeyUseCode::ERROR_WRONG_TIME_USED);

    auto answer = std::make_shared<SUseGiftKeyResponse>();
    answer->dataId = data->id;
    answer->rewardInfoList.emplace();
    for (const auto& r : data->rewards)
        if (r)
            if (auto granted = grantDesignReward(req, *r, "USE_GIFT_KEY")) answer->rewardInfoList->push_back(granted);
    answer->userCash = static_cast<int32_t>(u->cash);
    store.putState(GIFT_USED, giftKey(who, msg->giftkey), bytesOf("1"));
    store.putState(GIFT_COUNT, giftKey(who, data->id), bytesOf(std::to_string(redeemed + 1)));
    if (data->singleUse) store.putState(GIFT_OWNER, msg->giftkey, bytesOf(who));
    req.markChanged();
    req.reply(answer);
}

constexpr const char* GM_HELP = "help | addreward type dataId amount";

void onGmCommand(ZoneRequest& req) {
    auto msg = req.as<CGmCommandRequest>();
    auto& account = req.session().account;
    auto answer = std::make_shared<SGmCommandResponse>();
    answer->command = msg ? msg->command : "";
    const auto& o = req.server().options();
    if (!msg || !account || !(o.gmEveryAccount || o.gmAccounts.count(account->loginId))) {
        req.server().log("GM line refused: the account is not a GM of this server");
        answer->result = "refused: this account is not a GM of this server";
        req.reply(answer);
        return;
    }
    auto w = DefaultGmCommand::words(msg->command);
    if (w[0] == "help") {
        answer->result = GM_HELP;
    } else if (w[0] == "addreward" && w.size() >= 4 && req.user()) {
        RewardData r;
        r.type = DefaultGmCommand::number(w, 1);
        r.rewardDataID = w[2];
        r.amountMin = r.amountMax = std::max(0, DefaultGmCommand::number(w, 3));
        auto list = amf::makeArray();
        if (auto granted = grantDesignReward(req, r, "GM_COMMAND")) list->dense.push_back(amf::Value(std::static_pointer_cast<amf::Typed>(granted)));
        answer->result = list->dense.empty() ? "nothing granted" : "granted";
        answer->info = amf::Value(list);
    } else {
        answer->result = std::string("unknown command, format: ") + GM_HELP;
    }
    req.reply(answer);
}

void onClientError(ZoneRequest& req) {
    auto msg = req.as<CClientError>();
    if (msg) req.server().log("client error: " + msg->message);
}

void registerClasses() {
    Module::registerMessageClass<CUserOptionRequest>(CUserOptionRequest::MSG_NUM);
    Module::registerMessageClass<SUserOptionResponse>(SUserOptionResponse::MSG_NUM);
    Module::registerMessageClass<CUseGiftKeyRequest>(CUseGiftKeyRequest::MSG_NUM);
    Module::registerMessageClass<SUseGiftKeyResponse>(SUseGiftKeyResponse::MSG_NUM);
    Module::registerMessageClass<SGiftKeyUseCode>(SGiftKeyUseCode::MSG_NUM);
    Module::registerMessageClass<CClientError>(CClientError::MSG_NUM);
    Module::registerMessageClass<CGmCommandRequest>(CGmCommandRequest::MSG_NUM);
    Module::registerMessageClass<SGmCommandResponse>(SGmCommandResponse::MSG_NUM);
    GiftKeyContainer::registerClassAliases();
}

}  // namespace

const FeatureHandlers& systemHandlers() {
    static const FeatureHandlers f{
        .name = "system",
        .handlers = {{CUserOptionRequest::MSG_NUM, &onUserOption},
                     {CUseGiftKeyRequest::MSG_NUM, &onUseGiftKey},
                     {CGmCommandRequest::MSG_NUM, &onGmCommand},
                     // A report may come before the zone login: it is taken without one.
                     {CClientError::MSG_NUM, &onClientError, false}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
