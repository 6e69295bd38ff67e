/*
 * Turns the drop sources of an item or hero fragment into quick-battle entries and runs the action
 * picked on one of them. getOutPutArray builds the entries with entryOf, then sorts and cuts them
 * to three when a source asks for it. quickBattle hands sweeps and resets to StorylineModule,
 * while a fight passes through the formation, startFight, the reward reply, the battle and the
 * finish reply. current_, guid_ and guideType carry the entry, the reply's guid and the calling
 * screen across those steps.
 */
#include "features/campaign/guide/InstanceGuideModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation and the battle hold the module by plain pointer.

#include <algorithm>

#include "app/base/LocaleText.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "frame/FormationLink.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroOptions.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

// The stage id counts only when the chapter ids compare equal.
int32_t idsOrder(const QuickBattleUiData& a, const QuickBattleUiData& b) {
    if (int c = LocaleText::compare(a.chapterId, b.chapterId); c != 0) return c;
    return LocaleText::compare(a.instanceId, b.instanceId);
}

// The rule's classes: starred entries with challenges left (normal entries count as such), starred elite
// entries without, then entries without stars. The first and the last go by ascending ids, the middle one by
// descending ids. For a list of one kind this is the rule's own order; a mixed list gets an order too.
int32_t classOf(const QuickBattleUiData& e) {
    // Stars are tested first, so an elite entry without stars lands in class 2 even when its
    // challenges are used up.
    if (e.star <= 0) return 2;
    return e.isEelite && e.lastTime <= 0 ? 1 : 0;
}

}  // namespace

void InstanceGuideModule::initNetwork() {
    registerInstanceGuideMessageClasses();
    addGameNetCallback<SGuideInstanceRewardResponse>(&InstanceGuideModule::onNetInstReward);
    addGameNetCallback<SGuideFightFinishResponse>(&InstanceGuideModule::onNetFightFinish);
}

// The lower class comes first whatever the ids are. Within class 1 the id order is negated, so two
// used-up elite stages "a" and "b" of one chapter come out as b, a.
int32_t InstanceGuideModule::sortByRuleThree(const QuickBattleUiData& a, const QuickBattleUiData& b) {
    const int32_t ca = classOf(a), cb = classOf(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    const int32_t ids = idsOrder(a, b);
    return ca == 1 ? -ids : ids;
}

// Takes the three entries just before a cut index: the first entry without stars, or the list's
// end when there is none. With five normal entries and the first starless one at index 4, from is
// 1 and entries 1, 2 and 3 come out. A cut below 3 starts at 0, so entries past the cut fill up
// the result. The list must not be empty, because l.back() is read when no starless entry is
// found.
std::vector<QuickBattleUiDataPtr> InstanceGuideModule::bestThree(const std::vector<QuickBattleUiDataPtr>& l) {
    const size_t n = l.size();
    size_t k = n;
    for (size_t i = 0; i < n; ++i)
        if (l[i]->star == 0) {
            k = i;
            break;
        }
    const auto& e = k < n ? l[k] : l.back();
    size_t end = k;
    // For an elite entry the cut moves to the first one without challenges left. Five starred
    // elite entries with lastTime 2, 1, 3, 2, 0 give end 4, so entries 1 to 3 are returned and the
    // used-up one stays out. If none is used up, end remains k.
    if (e->isEelite) {
        for (size_t j = 0; j < n; ++j)
            if (l[j]->lastTime == 0) {
                end = j;
                break;
            }
    }
    const size_t from = end < 3 ? 0 : end - 3;
    std::vector<QuickBattleUiDataPtr> out;
    for (size_t i = from; i < from + 3 && i < n; ++i) out.push_back(l[i]);
    return out;
}

QuickBattleUiDataPtr InstanceGuideModule::entryOf(const std::string& chapterId, int32_t chapterIdx, const std::string& itemId,
                                                  const InstanceData& s, const User& user) {
    auto e = std::make_shared<QuickBattleUiData>();
    auto p = user.readStorylineData(chapterId, s.id);
    e->chapterId = chapterId;
    e->instanceId = s.id;
    e->idx = chapterIdx;
    e->instanceName = s.name;
    e->res = s.resId;
    e->energy = e->oneQuickNeedEnergy = s.energy;
    e->isEelite = s.type == InstanceData::INSTANCE_TYPE_ELITE;
    if (e->isEelite) {
        e->maxTime = s.challengeTimes;
        // A stage without saved progress has a null p and counts as not yet played. With 3
        // challenges and 1 used, lastTime is 2 and no reset is offered.
        e->lastTime = s.challengeTimes - (p ? p->dailyTimes : 0);
        e->isReset = e->lastTime == 0;
        if (e->isReset) {
            const int32_t vip = user.topUpData ? user.topUpData->vipLevel : 0;
            auto privilege = VipContainer::instance()->readVipPrivilegeData(vip);
            // Resets left are the VIP level's allowance minus those already used; a missing
            // privilege record counts as an allowance of 0.
            e->resetTime = (privilege ? privilege->addHeroInstanceTimes : 0) - (p ? p->resetTimes : 0);
        }
    }
    // An elite stage is priced by the challenges left, a normal one by ten runs: at 12 energy with
    // 2 left that is 24 against 120. The max keeps the cost from going negative.
    e->tenQuickNeedEnergy = e->isEelite ? s.energy * std::max(0, e->lastTime) : s.energy * 10;
    e->star = p ? p->star : 0;
    auto param = amf::makeObject();
    param->set("itemId", amf::Value(itemId));
    e->param = amf::Value(param);
    e->isOpen = user.checkStorylineLock(chapterId, s.id);
    return e;
}

std::vector<QuickBattleUiDataPtr> InstanceGuideModule::getOutPutArray(const std::string& itemId, bool isHeroFragment) const {
    std::vector<QuickBattleUiDataPtr> out;
    const auto& user = UserManager::instance().user;
    const std::vector<std::shared_ptr<ItemSource>>* sources = nullptr;
    // sources will point into one of these records, so both are declared at function level to keep
    // the record alive through the loop.
    std::shared_ptr<ItemNormalData> item;
    std::shared_ptr<HeroFragmentData> fragment;
    if (isHeroFragment) {
        fragment = HeroContainer::instance()->readfragments(itemId);
        if (fragment) sources = &fragment->outputSource;
    } else {
        item = ItemContainer::instance()->readItemNormalData(itemId);
        if (item) sources = &item->outputSource;
    }
    if (!sources || !user) {
        Utility::debug(std::string("vt::InstanceGuideModule"), "该道具没有产出来源");
        return out;
    }
    bool three = false;
    auto table = StorylineContainer::instance();
    for (const auto& src : *sources) {
        if (!src) {
            Utility::debug(std::string("vt::InstanceGuideModule"), "没有产出数据");
            continue;
        }
        // One such source switches the whole list to the best three, even if its own chapter or
        // stage is then not found and it adds no entry.
        if (src->showRule == ItemSource::SHOW_RULE_THREE) three = true;
        auto chapter = table->readChapterData(src->chapterId);
        if (!chapter) {
            Utility::debug(std::string("vt::InstanceGuideModule"), "无效的章节ID: " + src->chapterId);
            continue;
        }
        auto s = chapter->readInstanceData(src->instanceId);
        if (!s) {
            Utility::debug(std::string("vt::InstanceGuideModule"),
                           "无效的副本数据: 章节: " + src->chapterId + "  关卡: " + src->instanceId);
            continue;
        }
        out.push_back(entryOf(chapter->id, chapter->idx, itemId, *s, *user));
    }
    // A single entry needs no choice, and the size check also keeps an empty list away from
    // bestThree. Without the rule, entries stay in the order of the sources.
    if (three && out.size() > 1) {
        std::stable_sort(out.begin(), out.end(),
                         [](const QuickBattleUiDataPtr& a, const QuickBattleUiDataPtr& b) { return sortByRuleThree(*a, *b) < 0; });
        return bestThree(out);
    }
    return out;
}

void InstanceGuideModule::quickBattle(const QuickBattleUiDataPtr& entry, int32_t action, int32_t type) {
    // Stored before the entry is checked, so a null entry still changes which screen onGuideReturn
    // goes to.
    guideType = type;
    if (!entry) return;
    auto story = StorylineModule::instance();
    switch (action) {
        case QuickBattleEvent::TYPE_FIGHT:
            // The first callback starts the fight and holds its own copy of the entry pointer; the
            // second leads back to the calling screen without a fight.
            FormationLink::get().showPanel(
                FormationLink::SLOTS_DEFAULT, [this, entry](const amf::Value&) { startFight(entry); },
                [this](const std::optional<TacticalHeroIds>&) { onGuideReturn(); });
            break;
        case QuickBattleEvent::TYPE_QUICK_BATTLE: story->mopUp(entry->chapterId, entry->instanceId, 1, true); break;
        case QuickBattleEvent::TYPE_TEN_QUICK_BATTLE:
            story->mopUp(entry->chapterId, entry->instanceId,
                         entry->isEelite ? StorylineModule::multiSweepTimes(2, entry->lastTime) : 10, true);
            break;
        case QuickBattleEvent::TYPE_RESET: story->reSetHeroTimes(entry->chapterId, entry->instanceId, true); break;
        default: break;
    }
}

void InstanceGuideModule::startFight(const QuickBattleUiDataPtr& entry) {
    auto req = std::make_shared<CGuideInstanceRewardRequest>();
    req->chapterId = entry->chapterId;
    req->instId = entry->instanceId;
    // Set before the request goes out, because onNetInstReward has only this to tell which stage
    // the reply belongs to.
    current_ = entry;
    auto story = StorylineModule::instance();
    story->currChapterId(entry->chapterId);
    story->initInstUIData();
    story->isGuideFlag(true);
    story->currInstUIIdx(entry->instanceId);
    NetMessageHelper::sendMsg(req, {SGuideInstanceRewardResponse::MSG_NUM, SStorylineRewards::MSG_NUM});
}

void InstanceGuideModule::onNetInstReward(const std::shared_ptr<SGuideInstanceRewardResponse>& msg) {
    if (msg->code != SStorylineRewards::CODE_SUCCESS) {
        StorylineModule::handleRewardError(msg->code, current_ ? current_->chapterId : "", current_ ? current_->instanceId : "");
        return;
    }
    if (!current_) return;
    // Kept in a member because the finish callback below reads it when the battle ends, long after
    // msg is gone.
    guid_ = msg->guid;
    auto s = StorylineContainer::instance()->readInstanceData(current_->chapterId, current_->instanceId);
    if (!s) {
        Utility::error(this, "onNetInstReward: the entry's stage is not in the table");
        return;
    }
    auto fight = FightModule::instance();
    fight->enterInstFight(msg->guid, FormationLink::SLOTS_DEFAULT, s,
                          std::optional<std::map<std::string, amf::Value>>(msg->mapRewards),
                          [this](const std::string&, bool) {
                              // The callback ignores its own arguments: the finish request gets
                              // just the guid here, and it goes through pending_ so that
                              // checkReconnected can send it again.
                              auto req = std::make_shared<CGuideFightFinishRequest>();
                              req->guid = guid_;
                              pending_.send(req, {SStorylineFightFinish::MSG_NUM, SGuideFightFinishResponse::MSG_NUM});
                          });
    fight->cbWinLose([](bool win) { StorylineModule::instance()->onWinLoseAniFinished(win); });
}

void InstanceGuideModule::checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs) {
    pending_.resend(flushedMsgs);
}

void InstanceGuideModule::onNetFightFinish(const std::shared_ptr<SGuideFightFinishResponse>& msg) {
    // Settled before the story module takes over, so the answered request is no longer held while
    // the result is processed. The reply's code is not looked at here; the whole message is passed
    // on.
    pending_.settle();
    StorylineModule::instance()->guideFightFinish(msg, current_, guideType);
}

// The screen is brought back first and refreshed second. The fragments case returns to the hero
// panel without a refresh, and a guideType outside the three constants, such as the initial 0,
// does nothing.
void InstanceGuideModule::onGuideReturn() {
    switch (guideType) {
        case GUIDE_HERO_STRENGTHEN:
            UIMain::instance()->returnPanel("PanelHero");
            InstanceGuideFeatureLink::get().refreshCurHero();
            break;
        case GUIDE_HERO_FRAGMENTS: UIMain::instance()->returnPanel("PanelHero"); break;
        case GUIDE_HERO_EQUIPMENT_ADVANCED:
            UIMain::instance()->returnPanel("PanelEquip");
            InstanceGuideFeatureLink::get().refreshEquipEvolveMaterial();
            break;
        default: break;
    }
}

}  // namespace vt
