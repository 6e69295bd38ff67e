/*
 * Resolves a hero design's skills and pictures. The skill id getters return only skills whose
 * isOpen accepts the given step and star, while readAllSkills lists them regardless. The default
 * skill belongs to a quality record, so finding it goes through HeroContainer to turn the step
 * into a quality; the other skills hang on the design itself.
 */
#include "model/tables/HeroData.h"

#include "core/res/PictureName.h"
#include "model/tables/HeroContainer.h"

namespace vt {

namespace {
// Keeps the list's order and skips null entries; an absent list gives an empty result.
std::vector<std::string> openIds(const HeroSkillList& list, int32_t step, int32_t star) {
    std::vector<std::string> out;
    if (!list) return out;
    for (const auto& s : *list)
        if (s && s->isOpen(step, star)) out.push_back(s->skillId);
    return out;
}
void append(std::vector<HeroSkillDataPtr>& out, const HeroSkillList& list) {
    if (!list) return;
    for (const auto& s : *list)
        if (s) out.push_back(s);
}
}  // namespace

// A missing icon set or key gives an empty name, while an entry that PictureName refuses gives the
// default picture of the matching size.
std::string HeroQualityData::icon(const char* key) const {
    if (!icons) return "";
    auto it = icons->find(key);
    if (it == icons->end()) return "";
    // Wrapped in a string_view so that the text is compared, not the pointers.
    const bool small = std::string_view(key) == "1";
    return PictureName::orDefault(it->second, small ? DEFAULT_SMALL_ICON : DEFAULT_COMMON_ICON, "vt::HeroQualityData");
}

std::string HeroQualityData::readResId() const { return PictureName::orDefault(resId, NO_FIGURE, "vt::HeroQualityData"); }

HeroQualityDataPtr HeroData::readQualityData(int32_t quality) const {
    auto it = qualityDatas.find(quality);
    return it == qualityDatas.end() ? nullptr : it->second;
}

double HeroData::readGrowupAttribute(int32_t attributeId) const {
    if (!growupAttributes) return 0;
    auto it = growupAttributes->find(attributeId);
    return it == growupAttributes->end() ? 0 : it->second;
}

// Steps between two listed ones share the lower one's quality record, but isOpen still receives
// the real step. The readQuality call may build the container's quality cache.
std::optional<std::string> HeroData::readDefaultSkillDataId(int32_t step, int32_t star) const {
    auto q = readQualityData(HeroContainer::instance()->readQuality(step));
    if (!q || !q->defaultHeroSkill || !q->defaultHeroSkill->isOpen(step, star)) return std::nullopt;
    return q->defaultHeroSkill->skillId;
}

std::vector<std::string> HeroData::readSpSkillDataIds(int32_t step, int32_t star) const {
    return openIds(spHeroSkillList, step, star);
}
std::vector<std::string> HeroData::readManualSkillDataIds(int32_t step, int32_t star) const {
    return openIds(manualHeroSkillList, step, star);
}
std::vector<std::string> HeroData::readPassiveSkillDataIds(int32_t step, int32_t star) const {
    return openIds(passiveHeroSkillList, step, star);
}

std::optional<std::string> HeroData::readLeaderSkillDataId(int32_t step, int32_t star) const {
    if (!leaderHeroSkill || !leaderHeroSkill->isOpen(step, star)) return std::nullopt;
    return leaderHeroSkill->skillId;
}

// The order is fixed: default, manual, sp, passive, leader. Only the default skill depends on the
// quality; without a record for it the list simply starts with the manual skills.
std::vector<HeroSkillDataPtr> HeroData::readAllSkills(int32_t quality) const {
    std::vector<HeroSkillDataPtr> out;
    if (auto q = readQualityData(quality); q && q->defaultHeroSkill) out.push_back(q->defaultHeroSkill);
    append(out, manualHeroSkillList);
    append(out, spHeroSkillList);
    append(out, passiveHeroSkillList);
    if (leaderHeroSkill) out.push_back(leaderHeroSkill);
    return out;
}

std::string HeroData::readDefaultSmallResID() const {
    // Always the record of quality 1, whatever the hero's current quality; a design without that
    // record has no default picture.
    auto q = readQualityData(1);
    return q ? q->icon("1") : "";
}
std::string HeroData::readDefaultCommonResID() const {
    auto q = readQualityData(1);
    return q ? q->icon("2") : "";
}

}  // namespace vt
