#include "features/hero/HeroModule.h"

#include "model/tables/HeroContainer.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

// The table's own list of its classes (the favour record among them: registering it twice is harmless).
void HeroModule::initDesignData() { HeroContainer::registerTypes(); }

void HeroModule::initNetwork() {
    registerMessageClass<DHeroInfo>(2006001);
    registerMessageClass<DHeroSimplyInfo>(2006002);
}

}  // namespace vt
