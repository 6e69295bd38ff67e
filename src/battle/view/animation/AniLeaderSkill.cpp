/*
 * Keeps one cut-in in a static slot and shows the caster's portrait inside its clip. init() builds
 * the layers into that instance, and createNormalLayer() gives the dummy layer the portrait_
 * container. addHeroPortrait() can then swap the container's content without touching the layers.
 */
#include "battle/view/animation/AniLeaderSkill.h"

#include "battle/view/FightXmlInfoManager.h"
#include "core/base/Utility.h"

namespace vt {

namespace {
std::shared_ptr<AniLeaderSkill>& slot() {
    static std::shared_ptr<AniLeaderSkill> s;
    return s;
}
}  // namespace

const std::shared_ptr<AniLeaderSkill>& AniLeaderSkill::instance() {
    if (!slot()) slot() = std::shared_ptr<AniLeaderSkill>(new AniLeaderSkill());
    return slot();
}

void AniLeaderSkill::init(const TextureMapPtr& mapCommonRes) {
    // An instance that already has layers is replaced: dispose() empties the slot, and instance()
    // below makes a new one. One without layers is reused.
    if (slot() && !slot()->layers().empty()) slot()->dispose();
    createFromXmlInfo(FightXmlInfoManager::instance()->readCommonInfoMulti("leader_skill"), mapCommonRes, instance());
}

void AniLeaderSkill::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                       const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer, double scale,
                                       const TextureMapPtr& mapTexture2) {
    if (layerName == "char_img_dummy") {
        addLayer(xmlLayer, portrait_, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void AniLeaderSkill::addHeroPortrait(const IBattleSceneUnit& unit, const IBattleSceneStage& stage) {
    auto p = stage.readHeroPortrait(unit.uuid());
    if (!p) Utility::debug(this, unit.resId() + "没有立绘资源，队长技无法显示英雄立绘！！！");
    fillSlot(portrait_, p);
}

void AniLeaderSkill::dispose() {
    auto keep = weak_from_this().lock();  // the single-instance slot may be its only owner
    portrait_->removeChildren(0, -1, false);
    // An older instance disposed late must not clear a slot that holds a newer one.
    if (slot().get() == this) slot().reset();
    LeaderSkillCutIn::dispose();
}

}  // namespace vt
