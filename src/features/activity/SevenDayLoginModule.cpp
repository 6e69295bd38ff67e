/*
 * Carries the seven-day login bonus between the server and its panel. Opening the panel sends a
 * refresh request; the reply is stored on the player's record, settles whether the current day is
 * already claimed, and becomes rows through dayRows. A claim click either sends the claim or
 * answers at once with the already-claimed error, and the claim's reply shows the rewards, grants
 * them and marks the day. Day indexes from the server start at 0, while the rows and the panel
 * count from 1.
 */
#include "features/activity/SevenDayLoginModule.h"

#include "app/ui/UIMain.h"
#include "core/net/NetMessageHelper.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityModule.h"
#include "frame/MainModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

// Makes the state record on first use, so callers can write to the result at once. The pointer is
// shared with the player's record, so a change made through it is kept there.
std::shared_ptr<UserSevenDayLoginInfo> stateOf(User& u) {
    auto& s = u.operatingActivity->sevenDayLoginInfo;
    if (!s) s = std::make_shared<UserSevenDayLoginInfo>();
    return s;
}

}  // namespace

void SevenDayLoginModule::initNetwork() {
    addGameNetCallback<SActivitySevenDayRefreshResponse>(&SevenDayLoginModule::sevenDayRefreshResponse);
    addGameNetCallback<SActivitySevenDayGetRewardsResponse>(&SevenDayLoginModule::sevenDayGetRewardResponse);
}

void SevenDayLoginModule::initUICallback() {
    bindGameUI(IPanelLoginBonus::EVENT_PANEL_LOGIN_BONUS_RECEIVE_CLICK,
               MessageFn(this, &SevenDayLoginModule::onClickReceiveBonus));
}

// Null when the login bonus panel is absent or of another type; callers then skip the drawing but
// still keep the player's state up to date.
IPanelLoginBonus* SevenDayLoginModule::panel() const {
    return dynamic_cast<IPanelLoginBonus*>(UIMain::instance()->getPanel(IPanelLoginBonus::ID).get());
}

void SevenDayLoginModule::showLoginBonusPanel() {
    UIMain::instance()->showPanel(IPanelLoginBonus::ID, true);
    NetMessageHelper::sendMsg(std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_SEVEN_DAY),
                              {SActivitySevenDayRefreshResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

// Reads the stored states without creating them, so the answer stays false until a reply has
// filled them.
bool SevenDayLoginModule::loginTipsVisible() const {
    User* u = player();
    auto design = OperatingActivityContainer::instance()->sevenDayLoginData;
    if (!u || !design || !u->operatingActivity->sevenDayLoginInfo) return false;
    const auto& states = u->operatingActivity->sevenDayLoginInfo->getRewardsStates;
    // Bounded by both lengths: with a durationDay of 7 and only 3 states, indexes 0 to 2 are read.
    for (int32_t d = 0; d < design->durationDay && static_cast<size_t>(d) < states.size(); ++d)
        if (states[static_cast<size_t>(d)] == UserOperatingActivity::CAN_RECEIVE) return true;
    return false;
}

void SevenDayLoginModule::hidePanleBtn() { OperatingActivityLink::get().setHomeBtnVisible(HOME_KEY, false); }

std::vector<LoginBonusUiDataPtr> SevenDayLoginModule::dayRows(const ActivitySevenDayLoginData& design,
                                                              const std::vector<int32_t>& states, int32_t missing,
                                                              bool overdue) {
    std::vector<LoginBonusUiDataPtr> rows;
    for (int32_t d = 0; d < design.durationDay; ++d) {
        auto row = std::make_shared<LoginBonusUiData>();
        row->day = d + 1;
        // Null entries and rewards that give no card are left out, but a day without rewards still
        // gets its row.
        if (const auto* rewards = design.rewardsOfDay(d))
            for (const auto& r : *rewards)
                if (r)
                    if (auto v = r->readUiData()) row->bonusList.push_back(v);
        const int32_t s = static_cast<size_t>(d) < states.size() ? states[static_cast<size_t>(d)] : missing;
        // Once overdue, a claimed day stays claimed and any other state turns into
        // BONUS_NOT_RECEIVE: 3 days with the states claimed and claimable give claimed, not
        // received, not received. Otherwise the server's number is used as it comes, so its values
        // and those of LoginBonusUiData must agree.
        row->state = overdue ? (s == LoginBonusUiData::BONUS_RECEIVE ? s : LoginBonusUiData::BONUS_NOT_RECEIVE) : s;
        rows.push_back(row);
    }
    return rows;
}

void SevenDayLoginModule::describe(const ActivitySevenDayLoginData& design) {
    if (auto* p = panel()) {
        p->bonusDescribe(design.description);
        p->bonusRes(design.roleRes);
    }
}

void SevenDayLoginModule::sevenDayRefreshResponse(const std::shared_ptr<SActivitySevenDayRefreshResponse>& msg) {
    User* u = player();
    if (u) stateOf(*u)->getRewardsStates = msg->getRewardsStates;
    const auto& states = msg->getRewardsStates;
    // A negative or too large currentCount counts as not claimed, so a claim click still goes to
    // the server.
    const bool inList = msg->currentCount >= 0 && static_cast<size_t>(msg->currentCount) < states.size();
    _sevenDayLoginGetRewards = inList && states[static_cast<size_t>(msg->currentCount)] == UserOperatingActivity::RECEIVED;
    auto design = OperatingActivityContainer::instance()->sevenDayLoginData;
    // The states and the claimed flag are already stored here, so missing design data costs only
    // the drawing.
    if (!design) {
        Utility::debug(this, "七日登录缺少设计数据");
        return;
    }
    if (auto* p = panel()) p->showBonus(dayRows(*design, states, 0, false), msg->currentCount + 1);
    describe(*design);
}

void SevenDayLoginModule::onClickReceiveBonus(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<LoginBonusEvent>(msg);
    // The claim's reply does not name a row, so the tapped one is remembered for it.
    if (e) _sevenDayUiData = e->bonusData;
    if (_sevenDayLoginGetRewards) {
        OperatingActivityModule::instance()->errorMsgResponse(
            std::make_shared<SActivityErrorResponse>(SActivityErrorResponse::SEVENDAY_ALREADY));
        return;
    }
    NetMessageHelper::sendMsg(std::make_shared<CActivitySevenDayGetRewardsRequest>(),
                              {SActivitySevenDayGetRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void SevenDayLoginModule::sevenDayGetRewardResponse(const std::shared_ptr<SActivitySevenDayGetRewardsResponse>& msg) {
    std::vector<RewardUiDataPtr> cards;
    for (const auto& r : msg->rewards)
        if (r)
            if (auto v = r->readUiData()) cards.push_back(v);
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(cards);
    if (_sevenDayUiData) {
        // Changes the record the click event carried, so the row is redrawn as claimed without a
        // new refresh request.
        _sevenDayUiData->state = LoginBonusUiData::BONUS_RECEIVE;
        if (auto* p = panel()) p->refreshBonus(_sevenDayUiData);
    }
    User* u = player();
    if (!u) return;
    u->addRewardList(&msg->rewards, std::string(OperatingActivityModule::REASON));
    MainModule::instance()->refreshTop();
    auto state = stateOf(*u);
    if (msg->currentCount >= 0) {
        // A claim can arrive with a shorter list than its day needs: with currentCount 2 and an
        // empty list, the list grows to 3 entries, 0 and 1 are set to 0, and entry 2 becomes
        // RECEIVED.
        if (state->getRewardsStates.size() <= static_cast<size_t>(msg->currentCount))
            state->getRewardsStates.resize(static_cast<size_t>(msg->currentCount) + 1, 0);
        state->getRewardsStates[static_cast<size_t>(msg->currentCount)] = UserOperatingActivity::RECEIVED;
    }
    _sevenDayLoginGetRewards = true;
    // Index 6 is day 7 in the rows' counting.
    if (msg->currentCount == 6) state->isoverDue = true;
}

void SevenDayLoginModule::overdueRefresh() {
    // With the flag cleared, a later claim click is sent to the server instead of being answered
    // here.
    _sevenDayLoginGetRewards = false;
    auto design = OperatingActivityContainer::instance()->sevenDayLoginData;
    User* u = player();
    if (!design || !u) return;
    auto rows = dayRows(*design, stateOf(*u)->getRewardsStates, LoginBonusUiData::BONUS_NOT_RECEIVE, true);
    if (auto* p = panel()) p->showBonus(rows, design->durationDay);
    describe(*design);
}

}  // namespace vt
