/*
 * Answers lookups of skills, buffs and cast conditions, and turns a skill record into card data.
 * An unset map counts as one without entries. readSkillOrBuffData tries the skills first, so an id
 * present in both tables yields the skill.
 */
#include "model/tables/SkillContainer.h"

#include "core/base/Utility.h"

namespace vt {

std::shared_ptr<SkillUiData> SkillData::readUiData(int32_t level) const {
    auto ui = std::make_shared<SkillUiData>();
    ui->id = id;
    ui->description = description.value_or("");
    ui->name = name.value_or("");
    // The record has one icon, which fills both picture fields; an unset text becomes an empty
    // one.
    ui->smallResID = ui->commonResID = resIcon.value_or("");
    ui->level = level;
    return ui;
}

SkillDataPtr SkillContainer::readSkillData(const std::optional<std::string>& dataId) const {
    return readDesignDataAs<SkillData>(dataId);
}

SkillDataPtr SkillContainer::readBuffData(const std::optional<std::string>& dataId) const {
    if (!dataId || !mapBuffs) return nullptr;
    // A padded id such as " 12 " finds the entry "12" here, while isBuff looks for the padded text
    // itself.
    auto it = mapBuffs->find(Utility::trim(*dataId));
    return it == mapBuffs->end() ? nullptr : it->second;
}

SkillDataPtr SkillContainer::readSkillOrBuffData(const std::optional<std::string>& dataId) const {
    if (auto s = readSkillData(dataId)) return s;
    if (auto b = readBuffData(dataId)) return b;
    Utility::error(this, "readSkillOrBuffData fail, data is null, dataId:" + dataId.value_or("null"));
    return nullptr;
}

bool SkillContainer::isBuff(const std::string& dataId) const { return mapBuffs && mapBuffs->count(dataId) > 0; }

std::shared_ptr<SkillCastCondition> SkillContainer::readSkillCondition(const std::string& skillDataId) const {
    if (!mapSkillConditions) return nullptr;
    auto it = mapSkillConditions->find(skillDataId);
    return it == mapSkillConditions->end() ? nullptr : it->second;
}

}  // namespace vt
