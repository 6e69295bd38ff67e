#pragma once
// Trigger: a condition and the actions it runs in order once it holds.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/stage/TriggerAction.h"
#include "battle/flow/stage/TriggerCondition.h"

namespace vt {

class Trigger : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.Trigger";
    TriggerConditionPtr condition;
    std::vector<TriggerActionPtr> actionList;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("condition", condition);
        f("actionList", actionList);
    }
    bool amfDynamic() const override { return true; }
};
using TriggerPtr = std::shared_ptr<Trigger>;

}  // namespace vt
