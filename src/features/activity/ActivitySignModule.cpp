/*
 * Drives the sign-in calendar between server replies, the user's sign record and the panel. A
 * request only goes out from showPanel or a click; the panel and the record change when the reply
 * arrives. The refresh reply brings the day states, the claim reply the counts, and both handlers
 * then derive the next accumulated reward through getAccumulateInfo. The record hangs on the user,
 * so signTipsVisible can answer from it without the panel.
 */
#include "features/activity/ActivitySignModule.h"

#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/activity/OperatingActivityContainer.h"
#include "frame/MainModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/IntCut.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

// Creates the record on first use and stores it on the user, so what the handlers write through
// the returned pointer stays there for later calls.
std::shared_ptr<UserSignInfo> signOf(User& u) {
    auto& s = u.operatingActivity->signInfo;
    if (!s) s = std::make_shared<UserSignInfo>();
    return s;
}

// Null rewards and rewards without a view are dropped, so the result can be shorter than the input
// and its indexes need not match.
std::vector<RewardUiDataPtr> viewsOf(const std::vector<RewardDataPtr>& rewards) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : rewards)
        if (r)
            if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

}  // namespace

void ActivitySignModule::initNetwork() {
    registerActivitySignMessageClasses();
    addGameNetCallback<SActivitySignRefreshResponse>(&ActivitySignModule::onSignRefreshResponse);
    addGameNetCallback<SActivitySignGetRewardsResponse>(&ActivitySignModule::onSignGetRewardsResponse);
}

void ActivitySignModule::initUICallback() {
    bindGameUI(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK, MessageFn(this, &ActivitySignModule::onClickReceiveBonus));
    bindGameUI(IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK,
               MessageFn(this, &ActivitySignModule::onClickReceiveAccumulateBonus));
}

// Gives null when there is no such panel or it does not implement the interface, so each caller
// tests the result before using it.
IPanelSignBonus* ActivitySignModule::panel() const {
    return dynamic_cast<IPanelSignBonus*>(UIMain::instance()->getPanel(IPanelSignBonus::ID).get());
}

void ActivitySignModule::showPanel() {
    NetMessageHelper::sendMsg(std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_SIGN),
                              {SActivitySignRefreshResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

int32_t ActivitySignModule::cellState(int32_t serverState) {
    switch (serverState) {
        case UserOperatingActivity::CAN_RECEIVE: return SignBonusUiData::CAN_SING;
        case UserOperatingActivity::RECEIVED: return SignBonusUiData::SIGNED;
        case UserOperatingActivity::OVERDUE: return SignBonusUiData::SIGN_OVERDUE;
        case UserOperatingActivity::VIP_SIGN: return SignBonusUiData::VIP_DOUBLE_SIGN;
        default: return SignBonusUiData::NOT_SING;
    }
}

// Grade numbers are increments, not totals, and the claimed count is measured in sign-ins. With
// grades 3, 5 and 7, claimed 0 gives a total of 3, claimed 3 gives 8 with the second grade's
// rewards, and claimed 8 gives 15. From claimed 15 on, the repeating cycle takes over: with a
// cycle of 10 the next total is 25.
ActivityAccumulateInfo ActivitySignModule::getAccumulateInfo(const UserSignInfo& info,
                                                              const OperatingActivityContainer& table) {
    ActivityAccumulateInfo out;
    out.current = info.signCount;
    const int64_t all = table.readSpecialAccumulateCount();
    const int64_t claimed = info.accumulateGetRewardsCount;
    const auto& sign = table.signData;
    const int32_t cycle = sign ? sign->cycleAccumulateCount : 0;
    // Without sign data the sum is 0, so a claimed count of zero or more ends in this branch, and
    // the walk below can use the sign data directly.
    if (claimed >= all) {
        out.total = runtime::cutToInt32(static_cast<double>(claimed + cycle));
        if (sign) out.rewardDatas = sign->cycleRewards;
        // This only logs: the progress past the last claim is longer than one cycle. The result
        // stays the same.
        if (info.signCount - claimed > cycle)
            Utility::debug("ActivitySignModule", "周期奖励超过了,请核查签到总体进度" +
                                                     std::to_string(info.signCount - claimed) + "/" + std::to_string(cycle));
        return out;
    }
    int64_t running = 0;
    const auto& grades = sign->accumulateRewards;
    for (size_t k = 0; k < grades.size(); ++k) {
        // A missing grade counts as 0 here and is skipped in readSpecialAccumulateCount, so both
        // sums agree.
        const int32_t n = grades[k] ? grades[k]->accumulateNumber : 0;
        running += n;
        if (claimed < running) {
            out.total = runtime::cutToInt32(static_cast<double>(running));
            if (grades[k]) out.rewardDatas = grades[k]->rewards;
            return out;
        }
        if (claimed == running && k + 1 < grades.size()) {
            const auto& next = grades[k + 1];
            out.total = runtime::cutToInt32(static_cast<double>(running + (next ? next->accumulateNumber : 0)));
            if (next) out.rewardDatas = next->rewards;
            return out;
        }
    }
    return out;
}

// Before the first calendar or claim reply there is no record, and so no tip. A day open for its
// VIP share counts as claimable like an ordinary one.
bool ActivitySignModule::signTipsVisible() const {
    User* u = player();
    if (!u || !u->operatingActivity->signInfo) return false;
    const auto& info = *u->operatingActivity->signInfo;
    for (int32_t s : info.getRewardsStates)
        if (s == UserOperatingActivity::CAN_RECEIVE || s == UserOperatingActivity::VIP_SIGN) return true;
    const auto next = getAccumulateInfo(info, *OperatingActivityContainer::instance());
    // Reaching the total exactly is enough: 3 sign-ins against a total of 3 show the tip.
    return next.current >= next.total;
}

void ActivitySignModule::onSignRefreshResponse(const std::shared_ptr<SActivitySignRefreshResponse>& msg) {
    // The panel is opened first so that the lookup further down can find it to fill.
    UIMain::instance()->showPanel(IPanelSignBonus::ID, true, false);
    User* u = player();
    if (!u) return;
    auto info = signOf(*u);
    // The record keeps an empty string for a missing id, while the lookup below gets the optional
    // itself, so a missing id finds no library.
    info->signLibraryID = msg->signLibraryID.value_or("");
    info->getRewardsStates = msg->getRewardsStates;
    auto t = OperatingActivityContainer::instance();
    auto* p = panel();
    // This reply does not touch the sign-in and claimed counts; they are taken as the record
    // already holds them.
    const auto next = getAccumulateInfo(*info, *t);
    if (p) p->setAccumulateBonus(viewsOf(next.rewardDatas), next.current, next.total);
    auto library = t->readRewardLibrary(msg->signLibraryID);
    if (!library) Utility::debug(this, "签到奖励库不存在: " + msg->signLibraryID.value_or("null"));
    std::vector<SignBonusUiDataPtr> days;
    for (size_t i = 0; i < msg->getRewardsStates.size(); ++i) {
        auto d = std::make_shared<SignBonusUiData>();
        d->day = static_cast<int32_t>(i) + 1;
        // A day the library lacks shows without its reward rather than leaving the calendar short.
        if (library && i < library->activityRewards.size() && library->activityRewards[i]) {
            d->bonus = library->activityRewards[i]->readUiData();
            d->vipLevel = library->activityRewards[i]->needVipLevel;
        }
        d->state = cellState(msg->getRewardsStates[i]);
        days.push_back(d);
    }
    if (p) p->showBonus(days, msg->currentCount + 1);
}

void ActivitySignModule::onClickReceiveBonus(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<SignBonusEvent>(msg);
    if (!e || !e->bonusData) return;
    // Keeps the clicked cell, because the reply carries only an index and the handler needs the
    // cell's data to redraw it.
    _signUiData = e->bonusData;
    auto req = std::make_shared<CActivitySignGetRewardsRequest>();
    req->isSingleSign = true;
    // Cells number days from 1, the server from 0: day 5 is sent as 4, and the reply's number
    // indexes the day states directly.
    req->currentCount = e->bonusData->day - 1;
    NetMessageHelper::sendMsg(req, {SActivitySignGetRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void ActivitySignModule::onClickReceiveAccumulateBonus(const MessagePtr&) {
    auto req = std::make_shared<CActivitySignGetRewardsRequest>();
    req->isSingleSign = false;
    req->currentCount = 0;
    NetMessageHelper::sendMsg(req, {SActivitySignGetRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

// The sign count is stored before the branches because both work out the next reward from it. The
// rewards are added to the user before the top bar is refreshed, so the refresh runs after the
// change.
void ActivitySignModule::onSignGetRewardsResponse(const std::shared_ptr<SActivitySignGetRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    auto info = signOf(*u);
    info->signCount = msg->signCount;
    std::vector<RewardUiDataPtr> cards;
    for (const auto& r : msg->rewards)
        if (r)
            if (auto v = r->readUiData()) cards.push_back(v);
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    u->addRewardList(&msg->rewards, std::string("OPERATING_ACTIVITY"));
    MainModule::instance()->refreshTop();
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(cards);
    auto t = OperatingActivityContainer::instance();
    auto* p = panel();
    if (msg->isSingleSign) {
        if (_signUiData) _signUiData->state = SignBonusUiData::SIGNED;
        // The number comes from the server, so it is checked before use as an index; the sign test
        // must come before the cast, which would turn a negative into a huge value.
        if (msg->currentCount >= 0 && static_cast<size_t>(msg->currentCount) < info->getRewardsStates.size())
            info->getRewardsStates[static_cast<size_t>(msg->currentCount)] = UserOperatingActivity::RECEIVED;
        if (p && _signUiData) p->refreshBonus(_signUiData);
        const auto next = getAccumulateInfo(*info, *t);
        // Signing a day leaves the claimed count alone, so the next grade and its rewards stay the
        // same and only the numbers are redrawn.
        if (p) p->refreshAccumulateDay(next.current, next.total);
        return;
    }
    // Must be stored before the next reward is worked out. With grades 3 and 5, moving claimed
    // from 0 to 3 changes the total from 3 to 8 and brings up the second grade's rewards, so the
    // whole bonus is set anew.
    info->accumulateGetRewardsCount = msg->accumulateGetRewardsCount;
    const auto next = getAccumulateInfo(*info, *t);
    if (p) p->setAccumulateBonus(viewsOf(next.rewardDatas), next.current, next.total);
}

}  // namespace vt
