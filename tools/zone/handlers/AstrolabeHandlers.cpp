// The astrolabe activations (group 1039): a point of a hero the player owns, and a chart bonus whose quota the
// player's heroes meet, checked against the astrolabe table on the stored player. The replies carry no code: a
// refused activation is answered with isSuccess false and changes nothing.
#include <algorithm>
#include <limits>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "core/base/GUID.h"
#include "core/base/Module.h"
#include "features/hero/astrolabe/AstrolabeMessages.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/user/UserAstrolabe.h"

namespace vt::zone {

namespace {

// Matches on dataId, the design of a hero, because chart points name their heroes by design. Null
// entries are skipped, and nullptr means the player does not own the hero.
DHeroInfoPtr heroOf(const DUserInfo& u, const std::string& dataId) {
    for (const auto& h : u.allHeroes)
        if (h && h->dataId == dataId) return h;
    return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::shared_ptr<DAstrolabeInfo> recordOf(DUserInfo& u, const std::string& chartId, bool create) {
    if (!u.astrolabeInfo) {
        if (!create) return nullptr;
        // The container is made only when a record is about to be written, so a player who never
        // activated a point has none.
        u.astrolabeInfo = std::make_shared<DUserAstrolabeInfo>();
    }
    auto& slot = u.astrolabeInfo->openAstrolabes[chartId];
    if (!slot && create) slot = std::make_shared<DAstrolabeInfo>();
    if (!slot) u.astrolabeInfo->openAstrolabes.erase(chartId);
    return slot;
}

// Both the chart's own level and the table-wide one must be reached, so the higher counts: a chart
// level of 30 with a table level of 25 opens at 30.
int32_t openLevelOf(const AstrolabeData& chart) {
    return std::max(chart.openLevel, AstrolabeContainer::instance()->readAstrolabeOpenLevel());
}

// The client's quota rule, on the stored heroes.
bool quotaMet(const AstrolabeAttribute& bonus, const DAstrolabeInfo& record, const AstrolabeData& chart,
              const DUserInfo& u) {
    // Three of the four quota types also need every point of the chart active; only the gold point
    // quota ignores this flag.
    const bool all = chart.isAllPointActivation(&record.pointList);
    // One entry per active point, not per hero: a hero named by two active points is listed twice,
    // so its 5 stars would add 10 to the star sum. Points whose hero is not in the player's list
    // add nothing.
    std::vector<DHeroInfoPtr> heroes;
    for (const auto& id : record.pointList)
        if (auto p = chart.readPoint(id))
            if (auto h = heroOf(u, p->heroId)) heroes.push_back(h);
    auto lowest = [&](auto value) {
        // With no heroes the loop would leave the int32 maximum, which would pass any quota.
        // Returning -1 instead fails every quota of 0 or more.
        if (heroes.empty()) return -1;
        int32_t low = std::numeric_limits<int32_t>::max();
        for (const auto& h : heroes) low = std::min(low, value(*h));
        return low;
    };
    switch (bonus.quotaType) {
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_STARS: {
            int64_t stars = 0;
            for (const auto& h : heroes) stars += h->star;
            return all && stars >= bonus.quotaValue;
        }
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_STRENGTHEN:
            return all && lowest([](const DHeroInfo& h) { return h.strengthen; }) >= bonus.quotaValue;
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_GLOD_POINT: {
            auto gold = chart.getGoldPointId();
            // This is an equality, not a minimum: a quota of 1 is met once the gold point is
            // active, a quota of 0 only while it is not.
            return (gold && contains(record.pointList, *gold) ? 1 : 0) == bonus.quotaValue;
        }
        case AstrolabeAttribute::ASTROLABE_ATTR_TYPE_FAVOUR_LEVEL:
            return all && lowest([](const DHeroInfo& h) { return h.favourLevel; }) >= bonus.quotaValue;
        // A quota type not handled above is never met, so a new type in the table stays locked
        // until it gets a case here.
        default: return false;
    }
}

// A completed chart gives each hero on its points the points' skills, so the next login brings them.
void grantChartSkills(DUserInfo& u, const DAstrolabeInfo& record, const AstrolabeData& chart) {
    // Walks all points of the chart to find the heroes, then collects each hero's skills from the
    // active points in the record. A point without data or with a hero not owned is passed over.
    for (const auto& [k, p] : chart.pointAttrMap) {
        auto hero = p ? heroOf(u, p->heroId) : nullptr;
        if (!hero) continue;
        std::vector<DSkillInfoPtr> skills;
        for (const auto& id : record.pointList)
            if (auto q = chart.readPoint(id); q && q->heroId == hero->dataId) {
                auto s = std::make_shared<DSkillInfo>();
                s->id = GUID::createGUID();
                s->dataId = q->skillId;
                skills.push_back(s);
            }
        // The new list replaces the old one instead of being appended, so a hero reached through
        // two of its points ends with one set of skills, not two.
        hero->astrolabeSkillList = std::move(skills);
    }
}

// The checks run from the request to the chart, the point, the levels and the hero, and the stored
// player is written only after the last of them. The answer is built first so that refusals and
// success send the same object.
void onActivatePoint(ZoneRequest& req) {
    auto msg = req.as<CAstrolabeActivationPointRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SAstrolabeActivationPointResponse>();
    // The ids are echoed even on a refusal, so the client can tell which point was meant. The
    // message may be null here, hence the test before the first refusal.
    if (msg) answer->astrolabeId = msg->astrolabeId, answer->pointIndex = msg->pointIndex;
    auto refuse = [&](const std::string& why) {
        req.server().log("astrolabe point refused: " + why);
        req.reply(answer);
    };
    if (!msg || !u) return refuse("no request");
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(msg->astrolabeId);
    if (!chart) return refuse("no chart " + msg->astrolabeId);
    auto point = chart->readPoint(msg->pointIndex);
    if (!point) return refuse("no point " + msg->pointIndex);
    if (u->level < openLevelOf(*chart)) return refuse("player level");
    if (!heroOf(*u, point->heroId)) return refuse("hero " + point->heroId + " not owned");
    auto known = recordOf(*u, chart->id, false);
    if (known && contains(known->pointList, point->pointId)) return refuse("point already active");
    // Creation is asked for only here, past the last refusal, so a refused request never starts a
    // record.
    auto record = recordOf(*u, chart->id, true);
    record->pointList.push_back(point->pointId);
    // Must follow the push: the chart is tested against the list that already holds the new point,
    // and the last point is the one that completes it.
    if (chart->isAllPointActivation(&record->pointList)) grantChartSkills(*u, *record, *chart);
    req.markChanged();
    answer->isSuccess = true;
    req.reply(answer);
}

// Runs like onActivatePoint, but it never creates a record and takes nothing from the player: the
// quota is a condition, not a price.
void onActivateAttribute(ZoneRequest& req) {
    auto msg = req.as<CAstrolabeActivationAttributeRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SAstrolabeActivationAttributeResponse>();
    if (msg) answer->astrolabeId = msg->astrolabeId, answer->attributeId = msg->attributeId;
    auto refuse = [&](const std::string& why) {
        req.server().log("astrolabe bonus refused: " + why);
        req.reply(answer);
    };
    if (!msg || !u) return refuse("no request");
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(msg->astrolabeId);
    if (!chart) return refuse("no chart " + msg->astrolabeId);
    auto bonus = chart->readAttribute(msg->attributeId);
    if (!bonus) return refuse("no bonus " + msg->attributeId);
    if (u->level < openLevelOf(*chart)) return refuse("player level");
    // The client offers a bonus only on a chart with a record; the server asks the same.
    auto record = recordOf(*u, chart->id, false);
    if (!record) return refuse("no record of chart " + chart->id);
    if (contains(record->attributeList, msg->attributeId)) return refuse("bonus already active");
    // The quota is tested only at this moment. Once the id is in attributeList, this code does not
    // test it again.
    if (!quotaMet(*bonus, *record, *chart, *u)) return refuse("quota not met");
    record->attributeList.push_back(msg->attributeId);
    req.markChanged();
    answer->isSuccess = true;
    req.reply(answer);
}

void registerClasses() {
    // Messages are registered under their own MSG_NUM. The two stored record types are given their
    // numbers here, and the container registers its table types itself.
    Module::registerMessageClass<CAstrolabeActivationAttributeRequest>(CAstrolabeActivationAttributeRequest::MSG_NUM);
    Module::registerMessageClass<SAstrolabeActivationAttributeResponse>(SAstrolabeActivationAttributeResponse::MSG_NUM);
    Module::registerMessageClass<CAstrolabeActivationPointRequest>(CAstrolabeActivationPointRequest::MSG_NUM);
    Module::registerMessageClass<SAstrolabeActivationPointResponse>(SAstrolabeActivationPointResponse::MSG_NUM);
    Module::registerMessageClass<DUserAstrolabeInfo>(2039001);
    Module::registerMessageClass<DAstrolabeInfo>(2039002);
    AstrolabeContainer::registerTypes();
}

}  // namespace

// The table is built on the first call and lives as long as the program, so the reference stays
// valid. The handlers are local to this file and reached only through it. No refusal function is
// set, since each handler answers its own refusals.
const FeatureHandlers& astrolabeHandlers() {
    static const FeatureHandlers f{
        .name = "astrolabe",
        .handlers = {{CAstrolabeActivationPointRequest::MSG_NUM, &onActivatePoint},
                     {CAstrolabeActivationAttributeRequest::MSG_NUM, &onActivateAttribute}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
