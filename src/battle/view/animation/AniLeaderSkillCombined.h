#pragma once
// The combo-skill cut-in: the caster's portrait in two slots and the combo skill's name picture
// ("leader_skill_combined"); one instance per battle.
#include <map>
#include <memory>
#include <string>

#include "battle/view/IBattleSceneStage.h"
#include "battle/view/IBattleSceneUnit.h"
#include "battle/view/animation/LeaderSkillCutIn.h"
#include "platform/gpu/Point.h"

namespace vt {

class AniLeaderSkillCombined : public LeaderSkillCutIn {
public:
    static const std::shared_ptr<AniLeaderSkillCombined>& instance();
    static void init(const TextureMapPtr& mapCommonRes);
    // Where a hero's portrait sits in its slot; (0, 0) for a hero the table lacks.
    static gpu::Point portraitOffset(const std::string& resId);
    // The common texture of a combo skill's name, empty for an id outside the table.
    static std::string skillNameTexture(const std::string& skillDataId);

    void addSkillName(const std::string& skillDataId, const TextureMapPtr& mapCommonRes);
    void addHeroPortrait(const IBattleSceneUnit& unit, const IBattleSceneStage& stage);
    const gpu::SpritePtr& slot1() const { return hero1_; }
    const gpu::SpritePtr& slot2() const { return hero2_; }
    const gpu::SpritePtr& skillName() const { return skillName_; }
    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;
    void dispose() override;

protected:
    void onAdded() override;

private:
    AniLeaderSkillCombined()
        : hero1_(gpu::Sprite::create()), hero2_(gpu::Sprite::create()), skillName_(gpu::Sprite::create()) {}
    gpu::SpritePtr hero1_, hero2_, skillName_;
};

}  // namespace vt
