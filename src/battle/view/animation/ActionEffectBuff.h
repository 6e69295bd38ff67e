#pragma once
// The clip of a buff shown on a unit: a movie with the four placement fields its unit reads.
#include <cstdint>
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class ActionEffectBuff : public MultiLayerMc {
public:
    static std::shared_ptr<ActionEffectBuff> create(const InfoMultiLayerMcPtr& info, const TextureMapPtr& mapAtlas) {
        auto b = std::shared_ptr<ActionEffectBuff>(new ActionEffectBuff());
        MultiLayerMc::createFromXmlInfo(info, mapAtlas, b);
        return b;
    }

    double offsetY = 0;
    int32_t buffUuid = -1;
    int32_t buffType = -1;
    bool bOnUnit = false;

protected:
    ActionEffectBuff() = default;
};

}  // namespace vt
