#pragma once
// The hero development module: makes the hero design table and the two hero message records readable. The
// hero screens and their requests come with the hero development feature.
#include <memory>

#include "app/main/BaseModule.h"

namespace vt {

class HeroModule : public BaseModule {
public:
    static std::shared_ptr<HeroModule> instance() { return readModule<HeroModule>(); }
    void initDesignData() override;
    void initNetwork() override;
};

}  // namespace vt
