// The draw requests (group 1004): the show exchange and one draw of one or ten, decided on the stored player
// from the draw table. Free draws, the daily paid count, the VIP right to ten money draws and the price are
// the server's; every refusal is the code reply 1004003 and charges nothing. The rewards come from the level
// band's libraries of the draw table (a player's first cash draws from the cash type's start libraries in order,
// every tenth from the band's first special library), drawn with a generator whose seed is logged, so a draw can
// be replayed; a drawn hero joins the bag, one already owned arrives as its star fragments, as the client grants
// it.
#include <algorithm>
#include <optional>
#include <random>

#include "HandlerTable.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "features/lottery/LotteryMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/LotteryContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/UserLottery.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"

namespace vt::zone {

namespace {

using Code = SLotteryErrorCode;
constexpr int32_t MONEY = LotteryTypeData::LOTTERY_CONSUME_TYPE_MONEY, CASH = LotteryTypeData::LOTTERY_CONSUME_TYPE_CASH;

int32_t vipLevelOf(const DUserInfo& u) { return u.topUpInfo ? u.topUpInfo->vipLevel : 0; }

double& at(std::optional<std::map<int32_t, double>>& m, int32_t type) {
    if (!m) m.emplace();
    return (*m)[type];
}

constexpr int64_t DAY_MS = 86'400'000;

// The day's counts start again at the first request of a new server day: the free money draws and the paid
// draws.
DLotteryInfo& stateOf(ZoneRequest& req, DUserInfo& u) {
    if (!u.lotteryInfo) {
        u.lotteryInfo = std::make_shared<DLotteryInfo>();
        at(u.lotteryInfo->lotteryTimeAllTimeMap, CASH) = 0;
    }
    auto& s = *u.lotteryInfo;
    const int64_t today = req.server().nowMs() / DAY_MS;
    auto& account = req.session().account;
    if (account && (!account->dailyMarks.count("lottery") || account->dailyMarks["lottery"] != today)) {
        account->dailyMarks["lottery"] = today;
        auto money = LotteryContainer::instance()->readLotteryTypeDataByType(MONEY);
        at(s.freeLotteryTimeTodayMap, MONEY) = money ? money->freeTimeOneDay : 0;
        s.payTimeToday = 0;
        req.markChanged();
    }
    return s;
}

// The draw type's start libraries answer its first draws ever, the n-th draw from the n-th library: the opening
// draws are the same for every player.
std::optional<std::string> startLibrary(const LotteryTypeData& type, int64_t n) {
    if (!type.startLibraryIdList.isArray() || n < 1) return std::nullopt;
    const auto& list = type.startLibraryIdList.asArray()->dense;
    if (n > static_cast<int64_t>(list.size())) return std::nullopt;
    const auto& id = list[static_cast<size_t>(n - 1)];
    if (!id.isString() || id.asString().empty()) return std::nullopt;
    return id.toString();
}

std::shared_ptr<RewardData> pick(const LotteryContainer& table, const std::string& library, std::mt19937_64& rng) {
    auto it = table.libraryMap.find(library);
    if (it == table.libraryMap.end()) return nullptr;
    double total = 0;
    for (const auto& e : it->second)
        if (e && e->reward && e->weight > 0) total += e->weight;
    if (total <= 0) return nullptr;
    double roll = std::uniform_real_distribution<double>(0, total)(rng);
    for (const auto& e : it->second) {
        if (!e || !e->reward || e->weight <= 0) continue;
        if (roll < e->weight) return e->reward;
        roll -= e->weight;
    }
    return it->second.back() ? it->second.back()->reward : nullptr;
}

void onShow(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return req.refuse(Code::LOTTERY_TYPE_ERROR, "no player");
    auto& s = stateOf(req, *u);
    auto a = std::make_shared<SLotteryShowResponse>();
    a->freeLotteryTimeTodayMap = s.freeLotteryTimeTodayMap.value_or(std::map<int32_t, double>{});
    a->payTimeToday = s.payTimeToday;
    req.reply(a);
}

void onDraw(ZoneRequest& req) {
    auto msg = req.as<CLotteryRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::LOTTERY_TYPE_ERROR, "no draw");
    auto table = LotteryContainer::instance();
    auto type = table->readLotteryData(msg->lotteryID);
    if (!type || type->type != msg->lotteryType || (type->type != MONEY && type->type != CASH))
        return req.refuse(Code::LOTTERY_TYPE_ERROR, "draw " + msg->lotteryID);
    if (msg->times != 1 && msg->times != 10) return req.refuse(Code::LOTTERY_TYPE_ERROR, "times " + std::to_string(msg->times));
    auto band = type->readBand(u->level);
    if (!band) return req.refuse(Code::LOTTERY_TYPE_ERROR, "no band for level " + std::to_string(u->level));
    auto& s = stateOf(req, *u);
    const bool money = type->type == MONEY;
    const int64_t now = req.server().nowMs();
    const double last = at(s.freeLotteryLastTimeMap, type->type);
    const bool cooled = last == 0 || static_cast<double>(now) - last >= double(type->coolDownTime) * 1000;
    // Only a single draw is free: a ten-draw is paid even while a free draw waits.
    const bool free = msg->times == 1 && cooled && (!money || at(s.freeLotteryTimeTodayMap, MONEY) > 0);
    auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
    if (!free) {
        if (money && msg->times == 10 && !(vip && vip->moneyLotteryTen))
            return req.refuse(Code::CONSUME_MONEY_TENTIMES_NO_OPEN, "ten money draws need the VIP right");
        if (money && type->moneyTimesOneDay >= 0) {
            const int64_t left = int64_t{vip ? vip->moneyLotteryTimes : 0} + type->moneyTimesOneDay - s.payTimeToday;
            if (left < msg->times) return req.refuse(Code::CONSUME_TIMES_NOT_ENOUGH, "paid draws of the day");
        }
        const int64_t price = std::max(type->readTotalConsumeAmount(msg->times, u->level, vipLevelOf(*u)).value_or(0), 0);
        if (!req.charge(money ? Currency::Money : Currency::Cash, price, "LOTTERY"))
            return req.refuse(money ? Code::MONEY_NOT_ENOUGH : Code::CASH_NOT_ENOUGH, "price " + std::to_string(price));
        s.payTimeToday += msg->times;
    }
    // The balance the client sets before it grants the rewards itself: after the price, before any drawn or
    // given money or cash.
    const int32_t treasure = money ? static_cast<int32_t>(std::min<double>(u->money, ZoneRequest::CAP)) : u->cash;
    const uint64_t seed = (uint64_t(runtime::Random::next() * 4294967296.0) << 32) ^ uint64_t(now);
    req.server().log("lottery seed " + std::to_string(seed) + " player " + u->id + " draw " + msg->lotteryID + " x" +
                     std::to_string(msg->times));
    std::mt19937_64 rng(seed);
    auto answer = std::make_shared<SLotteryResponse>();
    auto& total = at(s.lotteryTimeAllTimeMap, CASH);
    for (int32_t i = 0; i < msg->times; ++i) {
        std::string library = band->normalLibraryID;
        if (!money) {
            total += 1;
            const auto n = static_cast<int64_t>(total);
            if (auto first = startLibrary(*type, n)) library = *first;
            else if (n % 10 == 0 && !band->specialLibraryIDList.empty())
                library = band->specialLibraryIDList[0];
        }
        auto r = pick(*table, library, rng);
        if (!r) return req.refuse(Code::LOTTERY_TYPE_ERROR, "library " + library + " draws nothing");
        auto got = grantDesignReward(req, *r, "LOTTERY");
        if (!got) return req.refuse(Code::LOTTERY_TYPE_ERROR, "reward this server cannot grant: " + r->rewardDataID);
        answer->rewardList.push_back(got);
    }
    for (const auto& g : type->rewardsEveryTime)
        if (g)
            if (auto got = grantDesignReward(req, *g, "LOTTERY")) answer->giveRewards.push_back(got);
    if (free) {
        at(s.freeLotteryLastTimeMap, type->type) = static_cast<double>(now);
        if (money) at(s.freeLotteryTimeTodayMap, MONEY) -= 1;
    }
    req.markChanged();
    answer->lotteryType = type->type;
    answer->treasure = treasure;
    answer->singleLotteryTimeRemain = static_cast<int32_t>(at(s.freeLotteryTimeTodayMap, MONEY));
    answer->lastFreeLotteryTime = free ? static_cast<double>(now) : 0;
    answer->isFree = free;
    answer->payTimeToday = s.payTimeToday;
    answer->totalCashTimes = static_cast<int32_t>(total);
    if (money) raiseTask(req, BonusContainer::BONUS_TYPE_MONEY_LOTTERY_COUNT, static_cast<int32_t>(answer->rewardList.size()));
    req.reply(answer);
}

NetMessagePtr lotteryCode(int32_t code) { return std::make_shared<SLotteryErrorCode>(code); }

void registerClasses() {
    Module::registerMessageClass<CLotteryShowRequest>(CLotteryShowRequest::MSG_NUM);
    Module::registerMessageClass<SLotteryShowResponse>(SLotteryShowResponse::MSG_NUM);
    Module::registerMessageClass<CLotteryRequest>(CLotteryRequest::MSG_NUM);
    Module::registerMessageClass<SLotteryResponse>(SLotteryResponse::MSG_NUM);
    Module::registerMessageClass<SLotteryErrorCode>(SLotteryErrorCode::MSG_NUM);
    LotteryContainer::registerTypes();
    Utility::registerClassAlias<VipContainer>("vt.vip.VipContainer");
    Utility::registerClassAlias<VipPrivilegeData>("vt.vip.VipPrivilegeData");
}

}  // namespace

const FeatureHandlers& lotteryHandlers() {
    static const FeatureHandlers f{
        .name = "lottery",
        .handlers = {{CLotteryShowRequest::MSG_NUM, &onShow}, {CLotteryRequest::MSG_NUM, &onDraw}},
        .group = 4,
        .refusal = &lotteryCode,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
