/*
 * Runs the astrolabe screen: it turns the design table and the player's record into views, sends
 * activation requests and applies the replies. Clicks do not touch the record; a successful reply
 * does, after which the heroes' attributes and, if it is open, the screen are refreshed.
 * allAttributes_ is the running total behind the screen: showPanel zeroes and rebuilds it, and the
 * reply handlers keep it in step by adding or swapping single contributions. The static rules
 * decide what can be activated and so drive the tips on the charts and the answer of
 * astrolabeVisiable.
 */
#include "features/hero/astrolabe/AstrolabeModule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/hero/astrolabe/IPanelAstrolabe.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "model/hero/Hero.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/user/AstrolabeRules.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    // Gives null for a null message as well as for one of another type, so a handler needs just
    // one check on the result.
    return std::dynamic_pointer_cast<T>(msg);
}

// A point id as the number the screens use; 0 for an id that is not one (the tables write whole numbers).
int32_t pointNumber(const std::string& id) {
    int32_t v = 0;
    // from_chars leaves v alone when no digits lead the text or the number does not fit 32 bits,
    // so the 0 set above is the fallback and the error code can be ignored.
    std::from_chars(id.data(), id.data() + id.size(), v);
    return v;
}

// Null means the player has no activations recorded for this chart; callers treat that as nothing
// lit rather than as an error.
const AstrolabeChart* recordOf(const User& u, const std::string& chartId) {
    return u.astrolabe ? AstrolabeRules::readAstrolabe(*u.astrolabe, chartId) : nullptr;
}

std::shared_ptr<SkillUiData> skillView(const std::string& skillId) {
    auto skills = SkillContainer::instance();
    auto d = skills->readSkillOrBuffData(skillId);
    return d ? d->readUiData(1) : nullptr;
}

// The owned heroes of the chart's active points (each point's first owned hero of its design).
std::vector<HeroPtr> activeHeroes(const AstrolabeChart& record, const AstrolabeData& chart, const User& u) {
    // Points whose hero is not owned, and ids the table does not know, are skipped, so the result
    // can be shorter than pointList. A hero named by two lit points appears twice and counts twice
    // in a sum of stars.
    std::vector<HeroPtr> out;
    for (const auto& id : record.pointList)
        if (auto p = chart.readPoint(id))
            if (auto h = u.readHeroByDataId(p->heroId)) out.push_back(h);
    return out;
}

}  // namespace

void AstrolabeModule::initDesignData() {
    AstrolabeContainer::registerTypes();
    // The heroes' additions come from the astrolabe table from now on.
    AstrolabeRules::install();
}

void AstrolabeModule::initNetwork() {
    registerMessageClass<CAstrolabeActivationPointRequest>(CAstrolabeActivationPointRequest::MSG_NUM);
    registerMessageClass<SAstrolabeActivationPointResponse>(SAstrolabeActivationPointResponse::MSG_NUM);
    registerMessageClass<CAstrolabeActivationAttributeRequest>(CAstrolabeActivationAttributeRequest::MSG_NUM);
    registerMessageClass<SAstrolabeActivationAttributeResponse>(SAstrolabeActivationAttributeResponse::MSG_NUM);
    registerMessageClass<DUserAstrolabeInfo>(2039001);
    registerMessageClass<DAstrolabeInfo>(2039002);
    addGameNetCallback<SAstrolabeActivationPointResponse>(&AstrolabeModule::onActivationPointResponse);
    addGameNetCallback<SAstrolabeActivationAttributeResponse>(&AstrolabeModule::onActivationAttributeResult);
}

void AstrolabeModule::initUICallback() {
    bindGameUI(EVENT_PANEL_ASTROLABE_ITEM_BTN_CLICK, MessageFn(this, &AstrolabeModule::onClickItem));
    bindGameUI(EVENT_PANEL_ASTROLABE_INCREASE_TAB_CLICK, MessageFn(this, &AstrolabeModule::onClickIncreaseTab));
    bindGameUI(EVENT_PANEL_ASTROLABE_ACTIVATION_ATTRIBUTE_BTN_CLICK,
               MessageFn(this, &AstrolabeModule::onClickActivationAttribute));
    bindGameUI(EVENT_PANEL_ASTROLABE_ACTIVATION_HERO_CLICK, MessageFn(this, &AstrolabeModule::onClickActivationHero));
    bindGameUI(EVENT_PANEL_ASTROLABE_ITEM_TIPS_CLICK, MessageFn(this, &AstrolabeModule::onClickItemTips));
    bindGameUI(EVENT_PANEL_ASTROLABE_HERO_FAVOUR_TAB_CLICK, MessageFn(this, &AstrolabeModule::onClickHeroFavourTab));
}

IPanelAstrolabe* AstrolabeModule::panel(bool create) const {
    // A reply after the screen closed updates the record and makes no screen.
    if (!create && !UIMain::instance()->hasPanel(IPanelAstrolabe::ID)) return nullptr;
    // The raw pointer is good only while UIMain keeps the panel, so each handler fetches it anew
    // and does not store it. A panel that does not implement IPanelAstrolabe gives null.
    auto p = UIMain::instance()->getPanel(IPanelAstrolabe::ID);
    return dynamic_cast<IPanelAstrolabe*>(p.get());
}

void AstrolabeModule::resetTotal() {
    // Assigning 0 also creates a missing entry, so the screen receives a value for each shown type
    // even when nothing is lit.
    for (int32_t t : SHOWN_TYPES) allAttributes_[t] = 0;
}

// --- rules

bool AstrolabeModule::canActivateAttributeStatus(const AstrolabeAttribute& bonus, const AstrolabeChart& record,
                                                 const AstrolabeData& chart, const User& u) {
    // The star, strengthen and favour quotas count only once every point of the chart is lit; the
    // gold point quota is judged without this.
    const bool all = chart.isAllPointActivation(&record.pointList);
    auto lowest = [&](auto value) {
        int32_t low = std::numeric_limits<int32_t>::max();
        bool any = false;
        for (const auto& h : activeHeroes(record, chart, u)) low = std::min(low, value(*h)), any = true;
        // With no hero to measure, the answer is -1 instead of the int32 maximum, which would
        // otherwise pass for a very high lowest value and meet a quota.
        return any ? low : -1;
    };
    switch (bonus.quotaType) {
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_STARS: {
            if (!all) return false;
            // Stars are summed over the heroes, while strengthen and favour level take the weakest
            // one. Heroes with 3, 5 and 4 stars meet a star quota of 12, but strengthen levels 3,
            // 5 and 4 fail a quota of 4 because the lowest is 3.
            int64_t stars = 0;
            for (const auto& h : activeHeroes(record, chart, u)) stars += h->star;
            return stars >= bonus.quotaValue;
        }
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_STRENGTHEN:
            return all && lowest([](const Hero& h) { return h.strengthen; }) >= bonus.quotaValue;
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_GLOD_POINT: {
            auto gold = chart.getGoldPointId();
            // Compares for equality, not for at least: a quota of 1 is met once the gold point is
            // lit, a quota of 0 only while it is not.
            return (gold && AstrolabeRules::hasPoint(record, *gold) ? 1 : 0) == bonus.quotaValue;
        }
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_FAVOUR_LEVEL:
            return all && lowest([](const Hero& h) { return h.favourLevel; }) >= bonus.quotaValue;
        default: return false;
    }
}

bool AstrolabeModule::checkAttributeTipsShow(const AstrolabeChart* record, const AstrolabeData& chart, const User& u) {
    if (!record) return false;
    return std::any_of(chart.attrMap.begin(), chart.attrMap.end(), [&](const auto& e) {
        // The null test has to come first because the bonus is dereferenced at the end. Bonuses
        // already activated are left out, so the tip goes away once nothing is left to claim.
        return e.second && !AstrolabeRules::hasAttribute(*record, e.first) && canActivateAttributeStatus(*e.second, *record, chart, u);
    });
}

// True when the chart is open at the player's level and either an owned hero's point is still
// unlit or a bonus can be claimed. Without a record, one owned hero of the chart is enough.
bool AstrolabeModule::checkTipsIconShow(const AstrolabeData& chart, const User& u) {
    if (u.level < chart.openLevel) return false;
    const AstrolabeChart* record = recordOf(u, chart.id);
    for (const auto& [id, p] : chart.pointAttrMap)
        if (p && u.readHeroByDataId(p->heroId) && !(record && AstrolabeRules::hasPoint(*record, id))) return true;
    return checkAttributeTipsShow(record, chart, u);
}

int32_t AstrolabeModule::fillAttributeStatus(const std::string& bonusId, const AstrolabeAttribute& bonus,
                                             const AstrolabeChart* record, const AstrolabeData& chart, const User& u) {
    // Tested before the quota, so an activated bonus stays shown as activated even if its
    // condition would no longer hold.
    if (record && AstrolabeRules::hasAttribute(*record, bonusId)) return AstrolabeIncreaseUiData::STATE_ALREADY_ACTIVATION;
    if (!record) return AstrolabeIncreaseUiData::STATE_NOT_ACTIVATION;
    return canActivateAttributeStatus(bonus, *record, chart, u) ? AstrolabeIncreaseUiData::STATE_CAN_ACTIVATION
                                                                : AstrolabeIncreaseUiData::STATE_NOT_ACTIVATION;
}

int32_t AstrolabeModule::fightingNumber(const AstrolabeAttributes& total) {
    auto at = [&](int32_t k) {
        auto it = total.find(k);
        return it == total.end() ? 0.0 : it->second;
    };
    // Weighted sum over the attribute types, a missing type counting 0. With 100 of type 3, 50 of
    // type 4, 1000 of type 2 and 0.25 of type 19 it gives 75 + 75 + 100 + 2500 = 2750.
    const double n = at(3) * 3 / 4 + at(4) * 3 / 2 + at(2) / 10 + at(19) * 10000 + at(20) * 10000 + at(21) * 10000 +
                     at(22) * 10000;
    // NaN has to be caught here because clamp would let it through. Converting NaN or a value
    // outside the int32 range to an integer is undefined, which is also why the clamp comes before
    // the cast.
    if (std::isnan(n)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(n), lo, hi));
}

// Tells whether at least one chart has something to activate, stopping at the first hit; it does
// not look at whether the screen is showing.
bool AstrolabeModule::astrolabeVisiable() const {
    auto* u = player();
    if (!u) return false;
    for (const auto& chart : AstrolabeContainer::instance()->readAllAstrolabeData())
        if (checkTipsIconShow(*chart, *u)) return true;
    return false;
}

// --- views

AstrolabePointUiDataPtr AstrolabeModule::fillHeroUiData(const AstrolabePointAttribute& point, const AstrolabeData& chart) {
    // Not a pure view builder: for a lit point it also adds the point's contribution to
    // allAttributes_. A second call for the same point counts it twice unless the total was reset
    // or the earlier contribution taken out first. Null comes back without a player, or when the
    // hero is neither owned nor in the hero table.
    auto* u = player();
    if (!u) return nullptr;
    auto view = std::make_shared<AstrolabePointUiData>();
    view->index = pointNumber(point.pointId);
    view->dataId = point.heroId;
    if (auto hero = u->readHeroByDataId(point.heroId)) {
        if (auto q = hero->qualityData()) view->smallResID = q->icon("1"), view->commonResID = q->icon("2");
        view->quality = hero->quality();
        view->star = hero->star;
        view->name = hero->name();
        const AstrolabeChart* record = recordOf(*u, chart.id);
        if (!record || !AstrolabeRules::hasPoint(*record, point.pointId)) {
            view->state = AstrolabePointUiData::STATE_CAN_ACTIVATION;
        } else {
            // The addition depends on the record as well as on the hero, so after an activation
            // the record must be updated before this runs.
            const double addition = AstrolabeRules::pointAddition(point, *hero, chart, *record);
            view->attributes[point.attributeType] = addition;
            allAttributes_[point.attributeType] += addition;
            view->state = AstrolabePointUiData::STATE_ALREADY_ACTIVATION;
        }
    } else if (auto design = HeroContainer::instance()->readHeroData(point.heroId)) {
        // A hero not owned is shown from its design, at quality 1 and with its starting stars. If
        // the design has no entry for quality 1, name and icons keep their defaults and the point
        // is still listed.
        auto q = design->qualityDatas.find(1);
        if (q != design->qualityDatas.end() && q->second) {
            view->smallResID = q->second->icon("1");
            view->commonResID = q->second->icon("2");
            view->name = q->second->name;
        }
        view->quality = 1;
        view->star = design->initStart;
        view->state = AstrolabePointUiData::STATE_NOT_ACTIVATION;
    } else {
        return nullptr;
    }
    view->skill = skillView(point.skillId);
    return view;
}

// Adds the lit points of all charts to allAttributes_ through fillHeroUiData, so the total has to
// be reset before the call. Charts above the player's level are built too, with isOpen false and
// the level they need.
std::vector<AstrolabeUiDataPtr> AstrolabeModule::buildChartViews() {
    std::vector<AstrolabeUiDataPtr> out;
    auto* u = player();
    if (!u) return out;
    auto charts = AstrolabeContainer::instance()->readAllAstrolabeData();
    std::stable_sort(charts.begin(), charts.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
    for (const auto& chart : charts) {
        auto view = std::make_shared<AstrolabeUiData>();
        view->id = chart->id;
        view->name = chart->name;
        view->description = chart->describe;
        for (const auto& [k, p] : chart->pointAttrMap)
            if (p)
                if (auto pv = fillHeroUiData(*p, *chart)) view->heroAry.push_back(pv);
        // The map is keyed by text ids, where "10" can come before "2"; sorting on the parsed
        // number puts 2 before 10.
        std::stable_sort(view->heroAry.begin(), view->heroAry.end(),
                         [](const auto& a, const auto& b) { return a->index < b->index; });
        view->isOpen = u->level >= chart->openLevel;
        view->openLv = chart->openLevel;
        view->isTips = checkTipsIconShow(*chart, *u);
        out.push_back(view);
    }
    return out;
}

std::vector<AstrolabeIncreaseUiDataPtr> AstrolabeModule::readIncreaseList(const std::string& chartId) const {
    std::vector<AstrolabeIncreaseUiDataPtr> out;
    auto* u = player();
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(chartId);
    if (!u || !chart) return out;
    const AstrolabeChart* record = recordOf(*u, chartId);
    for (const auto& [id, bonus] : chart->attrMap) {
        if (!bonus) continue;
        auto view = std::make_shared<AstrolabeIncreaseUiData>();
        // The click event brings back only this view, so the chart id travels inside the bonus id:
        // bonus "12" of chart "3" becomes "3_12".
        view->id = chartId + "_" + id;
        view->attributes[bonus->attrType] = bonus->value;
        view->description = bonus->describe;
        view->state = fillAttributeStatus(id, *bonus, record, *chart, *u);
        out.push_back(view);
    }
    // Moves the bonuses that can be claimed to the front. The stable form keeps table order within
    // both groups, so activated and unreachable ones stay mixed behind them.
    std::stable_partition(out.begin(), out.end(),
                          [](const auto& v) { return v->state == AstrolabeIncreaseUiData::STATE_CAN_ACTIVATION; });
    return out;
}

// --- opening and events

void AstrolabeModule::showPanel() {
    auto* u = player();
    if (!u) {
        Utility::error(this, "showPanel: no player record");
        return;
    }
    UIMain::instance()->showPanel(IPanelAstrolabe::ID, true);
    // Must run before buildChartViews, which adds to the total as it fills the points; otherwise
    // each reopening would count them again.
    resetTotal();
    auto charts = buildChartViews();
    // The views contributed only the points' share of the total, so the activated bonuses are
    // added here, once each.
    auto table = AstrolabeContainer::instance();
    // The screen counts a chart's bonuses even while none of its points is lit (the heroes do not).
    for (const auto& [chartId, record] : u->astrolabe->charts) {
        if (record.attributeList.empty()) continue;
        auto chart = table->readAstrolabeData(chartId);
        if (!chart) continue;
        for (const auto& id : record.attributeList)
            if (auto bonus = chart->readAttribute(id)) allAttributes_[bonus->attrType] += bonus->value;
    }
    if (auto* p = panel(true)) {
        p->showAstrolabeInfo(charts, allAttributes_);
        p->addFighting(fightingNumber(allAttributes_));
    }
}

void AstrolabeModule::onClickItem(const MessagePtr& msg) {
    auto e = as<AstrolabeEvent>(msg);
    auto* p = panel();
    auto* u = player();
    if (!e || !e->astrolabeData || !p || !u) return;
    p->showAstrolabeDetail(e->astrolabeData);
    // This tip concerns the bonuses alone, unlike the chart's own tip, which also reports points
    // that can be lit.
    if (auto chart = AstrolabeContainer::instance()->readAstrolabeData(e->astrolabeData->id))
        p->tipsVisible(checkAttributeTipsShow(recordOf(*u, chart->id), *chart, *u));
}

void AstrolabeModule::onClickIncreaseTab(const MessagePtr& msg) {
    auto e = as<AstrolabeEvent>(msg);
    if (!e || !e->astrolabeData) return;
    // readIncreaseList returns an empty list for an unknown chart; leaving here keeps the screen's
    // present list instead of blanking it.
    if (!AstrolabeContainer::instance()->readAstrolabeData(e->astrolabeData->id)) return;
    if (auto* p = panel()) p->showAstrolabeIncreaseList(readIncreaseList(e->astrolabeData->id));
}

void AstrolabeModule::onClickActivationAttribute(const MessagePtr& msg) {
    auto e = as<AstrolabeActivationAttributeEvent>(msg);
    if (!e || !e->increaseData) return;
    const std::string& id = e->increaseData->id;
    // Cuts at the first underscore, so "3_12" gives chart "3" and bonus "12". A bonus id may
    // itself contain an underscore, a chart id may not.
    const size_t cut = id.find('_');
    if (cut == std::string::npos) {
        Utility::error(this, "bonus view id without a chart: " + id);
        return;
    }
    auto request = std::make_shared<CAstrolabeActivationAttributeRequest>();
    request->astrolabeId = id.substr(0, cut);
    request->attributeId = id.substr(cut + 1);
    NetMessageHelper::sendMsg(request, {SAstrolabeActivationAttributeResponse::MSG_NUM});
}

void AstrolabeModule::onClickActivationHero(const MessagePtr& msg) {
    auto e = as<AstrolabeHeroEvent>(msg);
    if (!e || !e->heroData) return;
    auto request = std::make_shared<CAstrolabeActivationPointRequest>();
    request->astrolabeId = e->astrolabeId;
    // Rebuilds the point id from the view's number, which works only for ids in plain decimal
    // form: an id "07" would be parsed to 7 and come back as "7".
    request->pointIndex = std::to_string(e->heroData->index);
    NetMessageHelper::sendMsg(request, {SAstrolabeActivationPointResponse::MSG_NUM});
}

void AstrolabeModule::onClickItemTips(const MessagePtr& msg) {
    auto e = as<AstrolabeHeroEvent>(msg);
    auto* u = player();
    if (!e || !e->heroData || !u) return;
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(e->astrolabeId);
    auto point = chart ? chart->readPoint(std::to_string(e->heroData->index)) : nullptr;
    if (!point) return;
    auto& texts = StringTableManager::instance();
    const AstrolabeChart* record = recordOf(*u, chart->id);
    const bool active = record && AstrolabeRules::hasPoint(*record, point->pointId);
    auto gold = chart->getGoldPointData();
    const std::string& name = e->heroData->name;
    auto fill = [&](const char* key, double percent) {
        // The table holds shares and the text shows percent, so 0.25 is passed on as 25.
        return StringTableManager::replaceString2(texts.getValue(key), "{name}", name, "{value}", percent * 100);
    };
    std::string title, text = point->describe;
    // The gold point's text states the raise it gives itself; another point's text mentions that
    // raise only when it is lit and the gold point is too.
    if (point->pointType == AstrolabePointAttribute::ASTROLABE_POINT_TYPE_GOLD) {
        title = fill(active ? "ASTROLABE_ACTIVATION_GOLD_POINT_TITLE" : "ASTROLABE_NO_ACTIVATION_GOLD_POINT_TITLE", 0);
        text += active ? fill("ASTROLABE_ACTIVATION_GOLD_POINT_DESC", point->globlePercentage)
                       : fill("ASTROLABE_NO_ACTIVATION_GOLD_POINT_DESC", 0);
    } else if (!active) {
        title = fill("ASTROLABE_NO_ACTIVATION_POINT_TITLE", 0);
        text += fill("ASTROLABE_NO_ACTIVATION_POINT_DESC", 0);
    } else {
        title = fill("ASTROLABE_ACTIVATION_POINT_TITLE", 0);
        // This branch is reached only with active true, which implies a record, so record can be
        // dereferenced without another test.
        if (gold && AstrolabeRules::hasPoint(*record, gold->pointId))
            text += fill("ASTROLABE_ACTIVATION_GOLD_POINT_DESC", gold->globlePercentage);
    }
    if (auto* p = panel()) p->showHeroTips(title, text);
}

void AstrolabeModule::onClickHeroFavourTab(const MessagePtr&) { HeroFavourModule::instance()->showPanel(); }

// --- replies

void AstrolabeModule::onActivationPointResponse(const std::shared_ptr<SAstrolabeActivationPointResponse>& msg) {
    auto* u = player();
    if (!msg || !msg->isSuccess || !u) return;
    // A success for a point already lit changes nothing: counted again it would inflate the screen total.
    if (const AstrolabeChart* known = AstrolabeRules::readAstrolabe(*u->astrolabe, msg->astrolabeId); known && AstrolabeRules::hasPoint(*known, msg->pointIndex))
        return;
    // Comes before any view is built, because fillHeroUiData reads the record to decide whether
    // the point is lit and counts towards the total.
    AstrolabeRules::addActivationPoint(*u->astrolabe, msg->astrolabeId, msg->pointIndex);
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(msg->astrolabeId);
    auto point = chart ? chart->readPoint(msg->pointIndex) : nullptr;
    // A point the table does not know stays in the record, but there is nothing to show or to add
    // to the total.
    if (!point) return;
    auto* p = panel();
    const AstrolabeChart& record = *AstrolabeRules::readAstrolabe(*u->astrolabe, msg->astrolabeId);
    // A lit gold point raises the others: their earlier additions leave the total before the new ones enter.
    const bool gold = point->pointType == AstrolabePointAttribute::ASTROLABE_POINT_TYPE_GOLD;
    if (gold) {
        // The copy without the new point recreates the state in which the others' additions were
        // last counted. If a point gave 100 then and gives 120 now, the total loses 100 here and
        // gains 120 when its view is filled again below.
        AstrolabeChart before = record;
        before.pointList.erase(std::remove(before.pointList.begin(), before.pointList.end(), msg->pointIndex),
                               before.pointList.end());
        for (const auto& id : before.pointList) {
            auto other = chart->readPoint(id);
            auto hero = other ? u->readHeroByDataId(other->heroId) : nullptr;
            if (hero) allAttributes_[other->attributeType] -= AstrolabeRules::pointAddition(*other, *hero, *chart, before);
        }
    }
    // The view is filled even with the screen closed, since filling it is what adds the new point
    // to the total; only the refresh call needs a panel.
    if (auto view = fillHeroUiData(*point, *chart); view && p) p->refreshHeroData(chart->id, view);
    if (gold) {
        for (const auto& id : record.pointList) {
            // The new point was already counted just above, so going over it again would double
            // its share.
            if (id == msg->pointIndex) continue;
            auto other = chart->readPoint(id);
            if (!other) continue;
            if (auto view = fillHeroUiData(*other, *chart); view && p) p->refreshHeroData(chart->id, view);
        }
    }
    if (p) p->refreshAttribute(allAttributes_);
    u->refreshHeroAttributes();
    // The chart skills are rebuilt only when this point completes the chart; until then a new
    // point changes attributes alone.
    if (chart->isAllPointActivation(&record.pointList)) AstrolabeRules::buildAllAstrolabeSkill(*u->astrolabe, *u);
    if (p) {
        p->addFighting(fightingNumber(allAttributes_));
        // Asked again after the change: lighting a point can clear the chart's tip, or keep it up
        // by making a bonus claimable.
        p->refreshHeroTips(chart->id, checkTipsIconShow(*chart, *u));
    }
}

void AstrolabeModule::onActivationAttributeResult(const std::shared_ptr<SAstrolabeActivationAttributeResponse>& msg) {
    auto* u = player();
    if (!msg || !msg->isSuccess || !u) return;
    // A repeated success for an activated bonus stops here, since the value added further down
    // would otherwise enter the total twice.
    if (const AstrolabeChart* known = AstrolabeRules::readAstrolabe(*u->astrolabe, msg->astrolabeId);
        known && AstrolabeRules::hasAttribute(*known, msg->attributeId))
        return;
    AstrolabeRules::assActivationAttribute(*u->astrolabe, msg->astrolabeId, msg->attributeId);
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(msg->astrolabeId);
    auto bonus = chart ? chart->readAttribute(msg->attributeId) : nullptr;
    if (!bonus) return;
    auto* p = panel();
    auto view = std::make_shared<AstrolabeIncreaseUiData>();
    // Uses the same joined form as readIncreaseList, so the id equals that of the entry already
    // listed.
    view->id = chart->id + "_" + msg->attributeId;
    view->attributes[bonus->attrType] = bonus->value;
    view->description = bonus->describe;
    view->state = AstrolabeIncreaseUiData::STATE_ALREADY_ACTIVATION;
    if (p) p->refreshIncreaseData(view);
    u->refreshHeroAttributes();
    // Done before the panel check, so the total follows the record with the screen closed too. A
    // bonus adds its plain value and does not alter what the points give, so nothing has to be
    // taken out first.
    allAttributes_[bonus->attrType] += bonus->value;
    if (!p) return;
    p->refreshAttribute(allAttributes_);
    p->addFighting(fightingNumber(allAttributes_));
    p->refreshHeroTips(chart->id, checkTipsIconShow(*chart, *u));
    p->tipsVisible(checkAttributeTipsShow(AstrolabeRules::readAstrolabe(*u->astrolabe, chart->id), *chart, *u));
}

}  // namespace vt
