#pragma once
// The skill module: makes the skill table and the skill message record readable. It handles no message and has
// no screen.
#include <memory>

#include "app/main/BaseModule.h"

namespace vt {

class SkillModule : public BaseModule {
public:
    static std::shared_ptr<SkillModule> instance() { return readModule<SkillModule>(); }
    void initDesignData() override;
    void initNetwork() override;
};

}  // namespace vt
