/*
 * Carries a draw from opening the screen to granting its rewards. showPanel leads through the
 * loading overlay and the background picture to a show request, and the reply to that request
 * shows the panel and fills it. A tap ends in lotteryRequest, which checks the balance but changes
 * nothing on the player; onLotteryResponse then stores the server's figures, grants the rewards
 * and refreshes the screen. The player's lotteryInfo is the shared state: counts and cool-downs
 * are worked out from it on demand, so it has to be written before the methods that read it run.
 */
#include "features/lottery/LotteryModule.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"
#include "features/lottery/IPanelLottery.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/ItemData.h"
#include "model/tables/LotteryContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {

// These values key the table records, the player's maps and the messages. The screen's own kinds
// count from 0 instead, so they are translated when results are handed over.
constexpr int32_t MONEY = LotteryTypeData::LOTTERY_CONSUME_TYPE_MONEY, CASH = LotteryTypeData::LOTTERY_CONSUME_TYPE_CASH;

User* player() { return UserManager::instance().user.get(); }
int32_t vipLevel(const User& u) { return u.topUpData ? u.topUpData->vipLevel : 0; }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// A type without an entry reads as 0, which the callers take as no free draw left, or as no free
// draw made yet.
double entry(const std::map<int32_t, double>& m, int32_t type) {
    auto it = m.find(type);
    return it == m.end() ? 0 : it->second;
}

// The amount covers all the draws together, not one of them; it is 0 when there is no player or
// the table gives no amount.
int32_t price(const LotteryTypeData& t, int32_t times) {
    auto* u = player();
    return u ? t.readTotalConsumeAmount(times, u->level, vipLevel(*u)).value_or(0) : 0;
}

// Each tick works from coolDownTime and lastTime rather than counting down a stored number, so a
// late or skipped tick does not make the display drift.
amf::Value cdContext(int32_t freeLeft, int64_t remain, int32_t coolDown, double lastTime) {
    auto ctx = amf::makeObject();
    ctx->set("remainTime", amf::Value(freeLeft));
    ctx->set("remainCD", amf::Value(static_cast<double>(remain)));
    ctx->set("coolDownTime", amf::Value(coolDown));
    ctx->set("lastTime", amf::Value(lastTime));
    return amf::Value(ctx);
}

// The cool-down is in seconds and the times are in milliseconds: 300 s with a draw 100 s ago
// leaves 300000 - 100000 = 200000. The result turns negative once the cool-down has passed.
int64_t remainOf(const amf::Value& ctx) {
    const double cool = ctx.get("coolDownTime").toNumber();
    const double last = ctx.get("lastTime").toNumber();
    return static_cast<int64_t>(cool * 1000 - (static_cast<double>(runtime::Clock::deviceMs()) - last));
}

}  // namespace

void LotteryModule::initDesignData() { LotteryContainer::registerTypes(); }

void LotteryModule::initNetwork() {
    registerMessageClass<CLotteryShowRequest>(CLotteryShowRequest::MSG_NUM);
    registerMessageClass<SLotteryShowResponse>(SLotteryShowResponse::MSG_NUM);
    registerMessageClass<CLotteryRequest>(CLotteryRequest::MSG_NUM);
    registerMessageClass<SLotteryResponse>(SLotteryResponse::MSG_NUM);
    registerMessageClass<SLotteryErrorCode>(SLotteryErrorCode::MSG_NUM);
    registerMessageClass<DLotteryInfo>(2004004);
    addGameNetCallback<SLotteryErrorCode>(&LotteryModule::onLotteryError);
    addGameNetCallback<SLotteryResponse>(&LotteryModule::onLotteryResponse);
    addGameNetCallback<SLotteryShowResponse>(&LotteryModule::onLotteryShowResponse);
}

void LotteryModule::initUICallback() {
    bindGameUI(IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK, MessageFn(this, &LotteryModule::onClickOneMoneyLottery));
    bindGameUI(IPanelLottery::EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK, MessageFn(this, &LotteryModule::onClickTenMoneyLottery));
    bindGameUI(IPanelLottery::EVENT_PANEL_LOTTERY_ONE_CASH_CLICK, MessageFn(this, &LotteryModule::onClickOneCashLottery));
    bindGameUI(IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK, MessageFn(this, &LotteryModule::onClickTenCashLottery));
}

// Null when there is no such panel or it is of another type, so callers test it. The shared
// pointer is released on return, so fetch the panel anew for each use and do not store the result.
IPanelLottery* LotteryModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelLottery::ID);
    return dynamic_cast<IPanelLottery*>(p.get());
}

// --- opening

void LotteryModule::showPanel() {
    // The 1280 x 960 background is decoded on another thread while the spinner fades in, not in the frame that
    // asks for it: that decode was most of the screen's opening.
    ResManager::instance().decodeAhead(BG_PICTURE);
    // The module can be replaced at logout while the overlay fades in; the weak pointer then ends
    // the opening quietly.
    UIMain::instance()->showLoading(Fn<void()>([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->onLoadingLottery();
    }));
}

// A missing or unreadable background does not keep the screen closed: it opens without one.
void LotteryModule::onLoadingLottery() {
    // The callback and the fallback below share this flag, so whichever comes first finishes the
    // opening and the show request goes out once for it.
    auto once = std::make_shared<bool>(false);
    opening_ = once;
    auto view = ResManager::instance().getDisplayRes(
        BG_PICTURE, [weak = weak_from_this(), once](const ImageViewPtr& v, const amf::Value&) {
            auto self = weak.lock();
            if (!self || *once) return;
            *once = true;
            self->onLotteryCompleteBg(v && v->hasPixels() ? ImageWrapper::create(*v, std::string(BG_PICTURE)) : nullptr);
        });
    // Nothing was returned and the callback has not run, so carry on without a picture; the
    // overlay would otherwise stay up.
    if (!view && !*once) {
        *once = true;
        onLotteryCompleteBg(nullptr);
    }
}

// The picture is set before the panel is shown, which waits for the show reply.
void LotteryModule::onLotteryCompleteBg(const gpu::DisplayObjectPtr& picture) {
    if (auto* p = panel()) p->bgImg(picture);
    UIMain::instance()->hideLoading();
    NetMessageHelper::sendMsg(std::make_shared<CLotteryShowRequest>(), {SLotteryShowResponse::MSG_NUM});
}

void LotteryModule::onLotteryShowResponse(const std::shared_ptr<SLotteryShowResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    UIMain::instance()->showPanel(IPanelLottery::ID, true, false);
    // These fields are written before updatePanel, which reads them. An absent map becomes an
    // empty one, so the free draws left read as 0 and not as an earlier value.
    u->lotteryInfo->freeLotteryTimeTodayMap = msg->freeLotteryTimeTodayMap.value_or(std::map<int32_t, double>{});
    u->lotteryInfo->payTimeToday = msg->payTimeToday;
    updatePanel();
}

// --- the screen's values

std::pair<int32_t, int32_t> LotteryModule::paidMoneyCounts() {
    auto* u = player();
    auto money = LotteryContainer::instance()->readLotteryTypeDataByType(MONEY);
    if (!u || !money) return {0, 0};
    // A negative daily limit means no limit; the 1 and 1 only say that both draws are open.
    if (money->moneyTimesOneDay < 0) return {1, 1};
    auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevel(*u));
    // The table's limit plus the VIP extra, less the paid draws of today: 20 + 5 - 12 leaves 13,
    // which is 13 single draws or one draw of ten. The sum is made in 64 bits so that large table
    // values cannot overflow before the clamp.
    const int64_t left = int64_t{vip ? vip->moneyLotteryTimes : 0} + money->moneyTimesOneDay - u->lotteryInfo->payTimeToday;
    const auto one = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    return {one, one / 10};
}

int32_t LotteryModule::guaranteeCount() {
    auto* u = player();
    const auto total = u ? static_cast<int64_t>(entry(u->lotteryInfo->lotteryTimeAllTimeMap, CASH)) : 0;
    // A total of 0 or 20 gives 10, 23 gives 7 and 29 gives 1. Adding 10 and taking the remainder
    // again keeps the result within 1 to 10 even for a negative total.
    return static_cast<int32_t>(10 - ((total % 10) + 10) % 10);
}

void LotteryModule::setPaidCounts() {
    const auto [one, ten] = paidMoneyCounts();
    if (auto* p = panel()) {
        p->oneLotteryMoneyTime(one);
        p->tenLotteryMoneyTime(ten);
    }
}

void LotteryModule::updatePanel() {
    auto* u = player();
    auto* p = panel();
    auto table = LotteryContainer::instance();
    if (!u || !p) return;
    if (auto m = table->readLotteryTypeDataByType(MONEY)) {
        p->tenLotteryMoney(price(*m, 10));
        p->oneLotteryMoney(price(*m, 1));
        setPaidCounts();
        p->oneLotteryMoneyLastFreeTime(m->freeTimeOneDay);
        // setTimesAndCD leaves the handle alone when no cool-down is running, so the old
        // count-down has to be dropped first or it would go on writing its outdated values.
        moneyCd_.reset();
        setTimesAndCD(*m, static_cast<int32_t>(entry(u->lotteryInfo->freeLotteryTimeTodayMap, MONEY)),
                      entry(u->lotteryInfo->freeLotteryLastTimeMap, MONEY));
    }
    if (auto c = table->readLotteryTypeDataByType(CASH)) {
        p->tenLotteryCash(price(*c, 10));
        p->oneLotteryCash(price(*c, 1));
        p->cashTipTimes(guaranteeCount());
        cashCd_.reset();
        // The cash draw has no daily number of free draws, only a cool-down; the 0 is not shown.
        setTimesAndCD(*c, 0, entry(u->lotteryInfo->freeLotteryLastTimeMap, CASH));
    }
}

int64_t LotteryModule::getRemainCD(const LotteryTypeData& type, double lastTime) {
    // The same sum as in remainOf, here from the table record, so the first text and the later
    // ticks agree.
    return static_cast<int64_t>(double(type.coolDownTime) * 1000 - (static_cast<double>(runtime::Clock::deviceMs()) - lastTime));
}

std::string LotteryModule::getCDTime(int64_t ms) {
    // A cool-down that has already passed shows as zero.
    if (ms < 0) ms = 0;
    // m holds all the minutes, hence the remainder in the hour form: 3725000 ms gives h 1 and m
    // 62, shown as 01:02:05. Parts of a second are cut off, so 59999 ms shows as 00:00:59.
    const int64_t h = ms / 3'600'000, m = ms / 60'000;
    char buf[48];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m % 60),
                      static_cast<long long>((ms % 60'000) / 1000));
    else if (m > 0)
        std::snprintf(buf, sizeof buf, "00:%02lld:%02lld", static_cast<long long>(m), static_cast<long long>((ms / 1000) % 60));
    else
        std::snprintf(buf, sizeof buf, "00:00:%02lld", static_cast<long long>((ms / 1000) % 60));
    return buf;
}

void LotteryModule::setTimesAndCD(const LotteryTypeData& type, int32_t freeLeft, double lastFreeTime) {
    auto* p = panel();
    if (!p) return;
    const bool money = type.type == MONEY;
    const int64_t remain = getRemainCD(type, lastFreeTime);
    // A last time of 0 means no free draw has been made, so there is nothing to wait for. In both
    // cases the screen is updated and no timer is started.
    if (lastFreeTime == 0 || remain <= 0) {
        if (money) p->setOneLotteryFreeTime(freeLeft);
        else p->setOneCashLotteryFreeCD("");
        return;
    }
    // The text is written at once, so the screen does not depend on the first tick.
    if (money) p->setOneLotteryFreeTime(freeLeft, getCDTime(remain));
    else p->setOneCashLotteryFreeCD(getCDTime(remain));
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = CD_INTERVAL;
    e->bLoop = true;
    e->byRealTime = true;
    e->keepAvgTime = false;
    e->context = cdContext(freeLeft, remain, type.coolDownTime, lastFreeTime);
    // The handle owns the timer entry, so storing it keeps the count-down alive, and resetting it
    // or destroying the module stops the calls to this.
    if (money) moneyCd_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &LotteryModule::updateUIcdTime), e);
    else cashCd_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &LotteryModule::updateCashcdTimes), e);
}

// Runs on each tick of the money count-down, also while there is no panel to write to.
void LotteryModule::updateUIcdTime(const amf::Value& ctx) {
    const int64_t remain = remainOf(ctx);
    const auto freeLeft = static_cast<int32_t>(ctx.get("remainTime").toNumber());
    auto* p = panel();
    if (remain >= 0) {
        if (p) p->setOneLotteryFreeTime(freeLeft, getCDTime(remain));
        return;
    }
    // The loop ends itself here by dropping its own handle. ctx belongs to that timer, so freeLeft
    // was read out beforehand and nothing reads ctx afterwards.
    moneyCd_.reset();
    if (p) p->setOneLotteryFreeTime(freeLeft);
}

void LotteryModule::updateCashcdTimes(const amf::Value& ctx) {
    const int64_t remain = remainOf(ctx);
    auto* p = panel();
    // At exactly 0 the tick still shows 00:00:00; the next one ends the count-down.
    if (remain >= 0) {
        if (p) p->setOneCashLotteryFreeCD(getCDTime(remain));
        return;
    }
    cashCd_.reset();
    if (p) p->setOneCashLotteryFreeCD("");
}

// --- drawing

bool LotteryModule::checkCondions(const LotteryTypeData& type, int32_t times) const {
    auto* u = player();
    if (!u) return false;
    const double last = entry(u->lotteryInfo->freeLotteryLastTimeMap, type.type);
    // Ready from the very millisecond the cool-down ends, which matches the remain <= 0 test in
    // setTimesAndCD.
    const bool cooled = last == 0 || static_cast<double>(runtime::Clock::deviceMs()) - last >= double(type.coolDownTime) * 1000;
    if (type.type == MONEY) {
        // A free money draw needs both a draw left today and a finished cool-down; the balance
        // then does not matter.
        if (entry(u->lotteryInfo->freeLotteryTimeTodayMap, MONEY) > 0 && cooled) return true;
        // Only the balance is tested. The daily number of paid draws is not, and the server
        // answers that case with CONSUME_TIMES_NOT_ENOUGH.
        if (u->money() < price(type, times)) {
            ConfirmModule::instance()->showPanel(text("COMMON_NO_MONEY"));
            return false;
        }
        return true;
    }
    // For cash the finished cool-down alone makes the draw free.
    if (cooled) return true;
    if (u->cash() < price(type, times)) {
        ConfirmModule::instance()->showPanel(text("COMMON_NO_CASH"));
        return false;
    }
    return true;
}

void LotteryModule::lotteryRequest(int32_t times, int32_t type) {
    auto record = LotteryContainer::instance()->readLotteryTypeDataByType(type);
    // An unknown type has no record and sends nothing; after a failed balance check the player has
    // already seen the message.
    if (!record || !checkCondions(*record, times)) return;
    auto req = std::make_shared<CLotteryRequest>();
    req->lotteryType = type;
    req->lotteryID = record->id;
    req->times = times;
    // Either message may answer the request, the rewards or an error code, so both are named.
    NetMessageHelper::sendMsg(req, {SLotteryResponse::MSG_NUM, SLotteryErrorCode::MSG_NUM});
}

void LotteryModule::onLotteryResponse(const std::shared_ptr<SLotteryResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    // treasure is the new balance and not a difference. Setting it after the rewards would
    // overwrite whatever they add to it.
    const bool money = msg->lotteryType == MONEY;
    // The balance first, then the rewards.
    if (money) u->setMoney(msg->treasure);
    else u->setCash(msg->treasure, std::string(REASON));
    MainModule::instance()->refreshTop();
    auto& state = *u->lotteryInfo;
    // Stored first, because setPaidCounts reads it back from the player record.
    state.payTimeToday = msg->payTimeToday;
    setPaidCounts();
    auto table = LotteryContainer::instance();
    if (msg->isFree) {
        if (money) {
            state.freeLotteryTimeTodayMap[MONEY] = msg->singleLotteryTimeRemain;
            state.freeLotteryLastTimeMap[MONEY] = msg->lastFreeLotteryTime;
            // With no free draw left today there is nothing to count down to, so only the 0 is
            // shown.
            if (msg->singleLotteryTimeRemain == 0) {
                if (auto* p = panel()) p->setOneLotteryFreeTime(0);
            } else if (auto m = table->readLotteryTypeDataByType(MONEY)) {
                moneyCd_.reset();
                setTimesAndCD(*m, msg->singleLotteryTimeRemain, msg->lastFreeLotteryTime);
            }
        } else {
            state.freeLotteryLastTimeMap[CASH] = msg->lastFreeLotteryTime;
            if (auto c = table->readLotteryTypeDataByType(CASH)) {
                cashCd_.reset();
                setTimesAndCD(*c, 0, msg->lastFreeLotteryTime);
            }
        }
    }
    // These extras are granted but not added to the result cards; the bonus line below mentions
    // them.
    for (const auto& g : msg->giveRewards)
        if (g) u->addReward(*g, std::string(REASON));
    std::vector<RewardUiDataPtr> views;
    for (const auto& r : msg->rewardList) {
        if (!r) continue;
        // Granted first: a hero already owned turns into the fragments it gives, and shows as those.
        u->addReward(*r, std::string(REASON));
        // A reward without a view record is still granted and only has no card.
        if (auto v = r->readUiData()) views.push_back(v);
    }
    std::string bonus;
    // The line names the first extra and counts all of them, so three extras read as 3 of the
    // first one's name.
    if (!msg->giveRewards.empty() && msg->giveRewards[0]) {
        auto item = ItemContainer::instance()->readItem(msg->giveRewards[0]->type, msg->giveRewards[0]->rewardDataID);
        bonus = StringTableManager::replaceString2(text("LOTTERY_TIPS_CONTENT"), "{count}",
                                                   std::to_string(msg->giveRewards.size()), "{name}",
                                                   item ? item->name : std::string());
    }
    if (auto* p = panel()) p->showLotteryResultes(views, money ? IPanelLottery::LOTTERY_MONEY : IPanelLottery::LOTTERY_CASH, bonus);
    // The total has to be stored before guaranteeCount reads it: after a reply with 29 the tip
    // shows 1.
    state.lotteryTimeAllTimeMap[CASH] = msg->totalCashTimes;
    if (!money)
        if (auto* p = panel()) p->cashTipTimes(guaranteeCount());
    // Counts by rewards, so a reply with ten adds 10 in one go.
    if (money && u->bonusData) u->bonusData->moneyLotteryTimes += static_cast<int32_t>(msg->rewardList.size());
}

void LotteryModule::onLotteryError(const std::shared_ptr<SLotteryErrorCode>& msg) {
    if (!msg) return;
    Utility::debug(this, "Lottery error: " + std::to_string(msg->code));
    const char* key = nullptr;
    // Each case that breaks out sets a key, so key is not null below. A code without a case, such
    // as LOTTERY_TYPE_ERROR, is only logged and shows no message.
    switch (msg->code) {
        case SLotteryErrorCode::CONSUME_MONEY_TENTIMES_NO_OPEN: key = "LOTTERY_CONSUME_MONEY_TENTIMES_NO_OPEN"; break;
        case SLotteryErrorCode::CONSUME_TIMES_NOT_ENOUGH: key = "LOTTERY_CONSUME_TIMES_NOT_ENOUGH"; break;
        case SLotteryErrorCode::CASH_NOT_ENOUGH: key = "COMMON_NO_CASH"; break;
        case SLotteryErrorCode::MONEY_NOT_ENOUGH: key = "COMMON_NO_MONEY"; break;
        case SLotteryErrorCode::SUCCESS: return;
        default: Utility::debug(this, " Unkown Lottery  " + std::to_string(msg->code)); return;
    }
    ConfirmModule::instance()->showPanel(text(key));
}

}  // namespace vt
