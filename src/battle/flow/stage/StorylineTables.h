#pragma once
// StorylineTables: the story line's design tables as the battle reads them (monster designs, triggers, scripted
// scenes). The campaign installs its container at start-up; until then (and in tests without one) every read
// answers null. The battle never holds what it reads beyond the design table's life.
#include <memory>
#include <string>

#include "battle/flow/stage/StoryScript.h"
#include "battle/flow/stage/Trigger.h"
#include "core/base/Installed.h"

namespace vt {

class MonsterData;

class StorylineTables : public Installed<StorylineTables> {
public:
    // The id is trimmed by the table.
    virtual std::shared_ptr<MonsterData> readMonsterData(const std::string& id) const {
        (void)id;
        return nullptr;
    }
    virtual TriggerPtr readTrigger(const std::string& id) const {
        (void)id;
        return nullptr;
    }
    virtual StoryScriptPtr readStoryScript(const std::string& id) const {
        (void)id;
        return nullptr;
    }
};

}  // namespace vt
