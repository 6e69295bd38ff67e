#include "features/hero/HeroModule.h"

#include "core/Utility.h"
#include "model/DHeroInfo.h"
#include "model/HeroContainer.h"

namespace vt {

void HeroModule::initDesignData() {
    Utility::registerClassAlias<HeroData>("vt.hero.HeroData");
    Utility::registerClassAlias<HeroQualityData>("vt.hero.HeroQualityData");
    Utility::registerClassAlias<HeroContainer>("vt.hero.HeroContainer");
    Utility::registerClassAlias<HeroStarData>("vt.hero.HeroStarData");
    Utility::registerClassAlias<HeroStarStrategyData>("vt.hero.HeroStarStrategyData");
    Utility::registerClassAlias<HeroOptions>("vt.hero.HeroOptions");
    Utility::registerClassAlias<HeroFragmentData>("vt.hero.HeroFragmentData");
}

void HeroModule::initNetwork() {
    registerMessageClass<DHeroInfo>(2006001);
    registerMessageClass<DHeroSimplyInfo>(2006002);
}

}  // namespace vt
