/*
 * Shows the first top-up gift and carries out its claim. showPanel draws the stand-alone panel
 * from the player's firstTopUpState and the design table's rewards, while its two buttons lead to
 * the top-up screen or send the claim request. The reply handler shows the received rewards, marks
 * the gift claimed in the player record and on the open panels, then adds the rewards to the
 * player. The player record is the shared state: a redraw of the stand-alone panel starts from it.
 */
#include "features/activity/ActivityFirstTopUpModule.h"

#include "app/ui/UIMain.h"
#include "core/net/NetMessageHelper.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/first/PanelActivityFirstTopUp.h"
#include "frame/MainModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

// Null unless the panel exists and has the expected type, so callers test it. The bare pointer
// owns nothing and is meant for use within the same call.
PanelActivityFirstTopUp* standAlone() {
    auto root = UIMain::instance();
    if (!root->hasPanel(PanelActivityFirstTopUp::ID)) return nullptr;
    return dynamic_cast<PanelActivityFirstTopUp*>(root->cachedPanel(PanelActivityFirstTopUp::ID).get());
}

}  // namespace

// Any state other than the two tested falls through to not reached, so an unknown value shows the
// gift as not yet earned.
int32_t ActivityFirstTopUpModule::paneState(int32_t s) {
    if (s == ActivityFirstTopUpData::ALREADY_GET) return PanelActivityFirstTopUp::BONUS_RECEIVED;
    if (s == ActivityFirstTopUpData::CAN_GET) return PanelActivityFirstTopUp::BONUS_REACH;
    return PanelActivityFirstTopUp::BONUS_NOT_REACHED;
}

void ActivityFirstTopUpModule::initNetwork() {
    Module::registerMessageClass<CActivityFirstTopUpGetRewardsRequest>(CActivityFirstTopUpGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityFirstTopUpGetRewardsResponse>(SActivityFirstTopUpGetRewardsResponse::MSG_NUM);
    addGameNetCallback<SActivityFirstTopUpGetRewardsResponse>(&ActivityFirstTopUpModule::onFirstTopUpGetRewards);
}

void ActivityFirstTopUpModule::initUICallback() {
    bindGameUI(PanelActivityFirstTopUp::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_CLICK,
               MessageFn(this, &ActivityFirstTopUpModule::onClickFirstTopUp));
    bindGameUI(PanelActivityFirstTopUp::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_CLICK,
               MessageFn(this, &ActivityFirstTopUpModule::onClickFirstTopUpReceive));
}

void ActivityFirstTopUpModule::showPanel() {
    auto p = std::dynamic_pointer_cast<PanelActivityFirstTopUp>(UIMain::instance()->showPanel(PanelActivityFirstTopUp::ID, true, true));
    User* u = player();
    if (!p || !u) return;
    // The state first: the content builds its pane on it, and rewards given before are dropped.
    p->state(paneState(u->operatingActivity->firstTopUpState));
    std::vector<RewardUiDataPtr> cards;
    // Without table data the card list stays empty and is still passed on. Null rewards and
    // rewards without UI data are skipped.
    if (auto data = OperatingActivityContainer::instance()->firstTopUpData)
        for (const auto& r : data->rewards)
            if (r)
                if (auto v = r->readUiData()) cards.push_back(v);
    p->firstTopUpBonus(cards);
}

// Redraws the state alone; the reward cards set by showPanel are left as they are.
void ActivityFirstTopUpModule::onFreshViewFromTop() {
    User* u = player();
    if (auto* p = standAlone(); p && u) p->state(paneState(u->operatingActivity->firstTopUpState));
}

void ActivityFirstTopUpModule::onClickFirstTopUp(const MessagePtr&) { OperatingActivityLink::get().showTopUp(); }

void ActivityFirstTopUpModule::onClickFirstTopUpReceive(const MessagePtr&) {
    NetMessageHelper::sendMsg(std::make_shared<CActivityFirstTopUpGetRewardsRequest>(),
                              {SActivityFirstTopUpGetRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void ActivityFirstTopUpModule::onFirstTopUpGetRewards(const std::shared_ptr<SActivityFirstTopUpGetRewardsResponse>& msg) {
    std::vector<RewardUiDataPtr> cards;
    // The cards come from the reply, not from the design table, so the player sees what the server
    // granted.
    for (const auto& r : msg->rewards)
        if (r)
            if (auto v = r->readUiData()) cards.push_back(v);
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(cards);
    User* u = player();
    if (!u) return;
    // Stored before the panels are touched, so a later showPanel or onFreshViewFromTop also draws
    // the gift as claimed.
    u->operatingActivity->firstTopUpState = ActivityFirstTopUpData::ALREADY_GET;
    if (auto* p = standAlone()) p->state(PanelActivityFirstTopUp::BONUS_RECEIVED);
    if (root->hasPanel(IPanelActivity::ID))
        if (auto* hub = dynamic_cast<IPanelActivity*>(root->cachedPanel(IPanelActivity::ID).get()))
            if (auto* pane = hub->pane(IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP)) pane->state(PanelActivityFirstTopUp::BONUS_RECEIVED);
    u->addRewardList(&msg->rewards, std::string(OperatingActivityModule::REASON));
    // Comes after addRewardList, so the refresh runs with the rewards already added.
    MainModule::instance()->refreshTop();
}

}  // namespace vt
