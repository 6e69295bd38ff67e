/*
 * Looks up school design records by key and names the classes the table is made of. Lookups by id
 * or key give null for an unknown key, so callers test the result before using it.
 */
#include "features/school/SchoolContainer.h"

#include "core/base/Utility.h"
#include "model/user/SchoolInfo.h"

namespace vt {

std::string AnswerData::readNeedOwnHeroId() const {
    auto it = params.find("1");
    if (it == params.end()) return {};
    if (it->second.isString()) return std::string(it->second.asString());
    // A number is cut to a whole one before it becomes text: 1205.0 gives "1205".
    if (it->second.isNumber()) return std::to_string(static_cast<int64_t>(it->second.toNumber()));
    return {};
}

AnswerDataPtr SchoolEventData::answer(const std::string& key) const {
    auto it = answers.find(key);
    return it == answers.end() ? nullptr : it->second;
}

// Answer "1" has a different role for each event type: the one that costs, the one that asks for a
// hero, or the one for a won game. The caller must have checked the type first.
AnswerDataPtr SchoolEventData::getCostAnswer() const { return answer("1"); }
AnswerDataPtr SchoolEventData::readNeedDispatchAnswer() const { return answer("1"); }
AnswerDataPtr SchoolEventData::getWinFingerPlayAnswer() const { return answer("1"); }
AnswerDataPtr SchoolEventData::getLoseFingerPlayAnswer() const { return answer("2"); }

ConsumePriceDataPtr SchoolOptions::getPrice(const std::string& key) const {
    auto it = consumePriceMap.find(key);
    return it == consumePriceMap.end() ? nullptr : it->second;
}

void SchoolContainer::registerTypes() {
    Utility::registerClassAlias<AnswerData>("vt.school.data.AnswerData");
    Utility::registerClassAlias<DSchoolEventInfo>("vt.school.msg.DSchoolEventInfo");
    Utility::registerClassAlias<DSchoolInfo>("vt.school.msg.DSchoolInfo");
    Utility::registerClassAlias<SchoolData>("vt.school.data.SchoolData");
    Utility::registerClassAlias<SchoolEventData>("vt.school.data.SchoolEventData");
    Utility::registerClassAlias<SchoolOptions>("vt.school.data.SchoolOptions");
    Utility::registerClassAlias<SchoolContainer>("vt.school.data.SchoolContainer");
    Utility::registerClassAlias<ConsumePriceData>("vt.school.data.ConsumePriceData");
}

SchoolEventDataPtr SchoolContainer::readEventData(const std::string& id) const {
    auto it = eventData.find(id);
    return it == eventData.end() ? nullptr : it->second;
}

std::vector<SchoolDataPtr> SchoolContainer::readSchoolDatas() const {
    std::vector<SchoolDataPtr> out;
    if (!mapDesignData) return out;
    // The map holds records by their base class; the cast leaves out empty entries and records of
    // another class.
    for (const auto& [id, d] : *mapDesignData)
        if (auto s = std::dynamic_pointer_cast<SchoolData>(d)) out.push_back(s);
    return out;
}

}  // namespace vt
