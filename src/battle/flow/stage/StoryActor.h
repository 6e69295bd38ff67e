/*
 * Plain data for one actor: fields offers the base class's entries and then the actor's own to the
 * AMF layer, each under a string key.
 */
#pragma once
// StoryActor: an actor on stage when a scripted scene starts.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class StoryActor : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.script.StoryActor";
    std::string heroId;
    bool isBoss = false;  // drawn 1.2 times larger
    int32_t initX = 0;
    int32_t initY = 0;
    int32_t group = 1;
    int32_t direction = 1;
    // The keys are the names used in the data. A new member must be listed here, or f never sees
    // it.
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("heroId", heroId);
        f("isBoss", isBoss);
        f("initX", initX);
        f("initY", initY);
        f("group", group);
        f("direction", direction);
    }
    bool amfDynamic() const override { return true; }
};
using StoryActorPtr = std::shared_ptr<StoryActor>;

}  // namespace vt
