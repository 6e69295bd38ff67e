/*
 * Gives a skill its identity and looks its design up in the shared table whenever it is needed, so
 * the view combines the instance's own id and level with the design's texts and icon.
 */
#include "model/hero/Skill.h"

#include "core/base/GUID.h"
#include "core/base/Utility.h"

namespace vt {

void Skill::init(const std::string& designId) {
    dataId = designId;
    id = GUID::createGUID();
}

SkillDataPtr Skill::skillData() const {
    auto d = SkillContainer::instance()->readSkillOrBuffData(dataId);
    if (!d) Utility::error(this, "skillData is null! dataId:" + dataId.value_or("null"));
    return d;
}

bool Skill::isBuff() const { return dataId && SkillContainer::instance()->isBuff(*dataId); }

std::shared_ptr<SkillUiData> Skill::readUiData() const {
    auto ui = std::make_shared<SkillUiData>();
    ui->id = id;
    ui->level = level;
    auto d = skillData();
    if (d) {
        ui->name = d->name.value_or("");
        ui->smallResID = ui->commonResID = d->resIcon.value_or("");
    }
    // A description that is set wins even when it is empty; the design's text serves only when
    // none is set.
    if (description) ui->description = *description;
    else if (d) ui->description = d->description.value_or("");
    return ui;
}

}  // namespace vt
