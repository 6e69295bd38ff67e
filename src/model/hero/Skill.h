#pragma once
// A skill instance of a hero, pet, astrolabe point or battle unit: unique id, the skill or buff design id and
// the level. Made by init (a fresh unique id) or from a server record; everything else comes from the table.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/data/DynamicData.h"
#include "model/tables/SkillContainer.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

class Skill : public DynamicData {
public:
    int32_t level = 1;
    std::optional<std::string> petResId;
    std::optional<std::string> description;  // set (pet skills): replaces the design description in the view

    void fields(amf::Fields& f) override {
        DynamicData::fields(f);
        f("level", level);
        f("petResId", petResId);
        f("description", description);
    }

    size_t amfSameFields() const override { return sizeof(*this); }

    void init(const std::string& dataId);
    void initByMsg(const DSkillInfo& info) {
        DynamicData::initByMsg(info);
        level = info.level;
    }
    // The skill or buff record; an error line when the table has neither.
    SkillDataPtr skillData() const;
    bool isBuff() const;
    std::shared_ptr<SkillUiData> readUiData() const;
};
using SkillPtr = std::shared_ptr<Skill>;

}  // namespace vt
