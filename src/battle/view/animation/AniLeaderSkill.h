#pragma once
// The leader-skill cut-in: the caster's portrait over a speed-line clip ("leader_skill"), one instance per
// battle built by init() while the battle preloads and disposed with the battle.
#include <memory>

#include "battle/view/IBattleSceneStage.h"
#include "battle/view/IBattleSceneUnit.h"
#include "battle/view/animation/LeaderSkillCutIn.h"

namespace vt {

class AniLeaderSkill : public LeaderSkillCutIn {
public:
    static const std::shared_ptr<AniLeaderSkill>& instance();
    static void init(const TextureMapPtr& mapCommonRes);

    void addHeroPortrait(const IBattleSceneUnit& unit, const IBattleSceneStage& stage);
    const gpu::SpritePtr& portrait() const { return portrait_; }
    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;
    void dispose() override;

private:
    AniLeaderSkill() : portrait_(gpu::Sprite::create()) {}
    gpu::SpritePtr portrait_;
};

}  // namespace vt
