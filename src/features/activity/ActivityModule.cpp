#include "features/activity/ActivityModule.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/campaign/battlelist/PanelActivityBattleList.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

// The player's record of the group, a default one added when missing.
UserActivityGroupDataPtr recordOf(User& u, const std::string& groupId) {
    if (auto r = u.readActivityData(groupId)) return r;
    auto r = std::make_shared<UserActivityGroupData>();
    r->groupId = groupId;
    u.addActivityData(r);
    return r;
}

}  // namespace

void ActivityModule::initDesignData() { ActivityContainer::registerClassAliases(); }

void ActivityModule::initNetwork() {
    registerActivityMessageClasses();
    addGameNetCallback<SActivityRefreshUserData>(&ActivityModule::onNetRefreshUserData);
}

void ActivityModule::initUICallback() {
    bindGameUI(PanelActivityBattleList::EVENT_CHAPTER_CLICK, MessageFn(this, &ActivityModule::onUIReturnToGroupList));
    bindGameUI(PanelActivityBattleList::EVENT_CHAPTER_ITEM_CLICK, MessageFn(this, &ActivityModule::onUIChapterItem));
}

PanelActivityBattleList* ActivityModule::panel() const {
    auto p = UIMain::instance()->getPanel(PanelActivityBattleList::ID);
    return dynamic_cast<PanelActivityBattleList*>(p.get());
}

void ActivityModule::checkAndShowGroupList() {
    NetMessageHelper::sendMsg(std::make_shared<CActivityRefreshUserData>(), {SActivityRefreshUserData::MSG_NUM});
}

void ActivityModule::onNetRefreshUserData(const std::shared_ptr<SActivityRefreshUserData>& msg) {
    User* u = player();
    if (u && msg->infoList)
        for (const auto& info : *msg->infoList) {
            if (!info) continue;
            // Records of groups the reply leaves out stay as they were.
            recordOf(*u, info->groupId)->initByMsgInfo(*info);
        }
    showGroupList();
}

std::vector<ActivityChapterUiDataPtr> ActivityModule::groupRecords(User& u, double nowMs) {
    std::vector<ActivityChapterUiDataPtr> out;
    for (const auto& g : ActivityContainer::instance()->readGroupList()) {
        auto r = recordOf(u, g->id);
        auto d = std::make_shared<ActivityChapterUiData>();
        d->id = g->id;
        d->res = g->resId.value_or("");
        d->name = g->name;
        d->description = g->description;
        d->openLevel = g->readUnlockLevel();
        d->openStr = g->openDescription.value_or("");
        if (d->openLevel > u.level) {
            d->state = ActivityChapterUiData::STATE_LOCK;
        } else {
            d->state = r->isOpen ? ActivityChapterUiData::STATE_OPEN : ActivityChapterUiData::STATE_CLOSE;
            if (r->isOpen) d->cdTime = g->cooldownLeft(*r, nowMs);
            d->lastTime = g->fightsLeftText(*r);
        }
        out.push_back(d);
    }
    return out;
}

std::vector<ActivityInstanceUiDataPtr> ActivityModule::stageRecords(const ActivityGroupData& g, const User& u) {
    std::vector<ActivityInstanceUiDataPtr> out;
    if (!g.instanceList) return out;
    for (const auto& s : *g.instanceList) {
        if (!s) continue;
        auto d = std::make_shared<ActivityInstanceUiData>();
        d->id = s->id;
        d->description = s->description;
        d->res = s->resId;
        d->isOpen = s->userLv <= u.level;
        d->openLevel = s->userLv;
        out.push_back(d);
    }
    return out;
}

void ActivityModule::showGroupList() {
    User* u = player();
    if (!u) return;
    UIMain::instance()->showPanel(PanelActivityBattleList::ID, true);
    if (auto* p = panel()) p->showChapterList(groupRecords(*u, Utility::getServerTime()));
}

void ActivityModule::onUIChapterItem(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<ActivityChapterItemEvent>(msg);
    User* u = player();
    if (!e || !e->chapterData || !u) return;
    auto g = ActivityContainer::instance()->readGroupData(e->chapterData->id);
    if (!g) return;
    currGroupId_ = g->id;
    auto r = recordOf(*u, g->id);
    if (g->hasDailyLimit() && g->fightsLeft(*r) <= 0) {
        ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue("STORYLINE_CHANLLENGE_TIMES_RUNOUT"));
        return;
    }
    if (auto* p = panel()) p->showInstanceList(stageRecords(*g, *u), g->name);
    refreshInstanceInfo();
}

void ActivityModule::refreshInstanceInfo() {
    User* u = player();
    auto* p = panel();
    auto g = ActivityContainer::instance()->readGroupData(currGroupId_);
    if (!u || !p || !g) return;
    auto r = recordOf(*u, g->id);
    p->lastTimes(g->fightsLeftText(*r));
    p->cdTime(g->cooldownLeft(*r, Utility::getServerTime()));
    auto cost = g->nextDoubleMaterial(*r);
    if (!cost || !cost->dataId) {
        p->setDoubleInfo("", 0, 0, true);
        return;
    }
    auto item = ItemContainer::instance()->readItem(cost->type, *cost->dataId);
    p->setDoubleInfo(item ? item->name : *cost->dataId, cost->amount, u->readMaterials(cost->type).getAmount(*cost->dataId));
}

void ActivityModule::onUIReturnToGroupList(const MessagePtr&) {
    User* u = player();
    if (auto* p = panel(); p && u) p->showChapterList(groupRecords(*u, Utility::getServerTime()));
}

}  // namespace vt
