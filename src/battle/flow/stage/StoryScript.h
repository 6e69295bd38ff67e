#pragma once
// StoryScript: a scripted scene played before or after a block: the actors on stage at its start and its steps.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/stage/StoryActionRaw.h"
#include "battle/flow/stage/StoryActor.h"

namespace vt {

class StoryScript : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.script.StoryScript";
    std::vector<StoryActorPtr> initActors;
    std::vector<StoryActionRawPtr> actionList;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("initActors", initActors);
        f("actionList", actionList);
    }
    bool amfDynamic() const override { return true; }
};
using StoryScriptPtr = std::shared_ptr<StoryScript>;

}  // namespace vt
