/*
 * Binds the stage record classes to their aliases, so that AMF data naming an alias can be read
 * into the matching class. Nested records are registered along with the stage itself, since a
 * stage holds blocks, blocks hold portals and portals hold conditions and entries. It has to run
 * before such data is decoded.
 */
#include "battle/flow/stage/StageDataClasses.h"

#include "battle/flow/stage/InstanceData.h"
#include "core/base/Module.h"

namespace vt {

void registerStageDataClasses() {
    Module::registerDesignClassAlias<BaseArenaBlock>(BaseArenaBlock::ALIAS);
    // ArenaBlock's ALIAS hides the one it inherits, so the two block classes register under
    // different names.
    Module::registerDesignClassAlias<ArenaBlock>(ArenaBlock::ALIAS);
    Module::registerDesignClassAlias<InstanceData>(InstanceData::ALIAS);
    Module::registerDesignClassAlias<Portal>(Portal::ALIAS);
    Module::registerDesignClassAlias<PortalCondition>(PortalCondition::ALIAS);
    Module::registerDesignClassAlias<PortalSubject>(PortalSubject::ALIAS);
    Module::registerDesignClassAlias<StarRule>(StarRule::ALIAS);
    Module::registerDesignClassAlias<MonsterData>(MonsterData::ALIAS);
    Module::registerDesignClassAlias<StoryScript>(StoryScript::ALIAS);
    Module::registerDesignClassAlias<StoryActor>(StoryActor::ALIAS);
    Module::registerDesignClassAlias<StoryActionRaw>(StoryActionRaw::ALIAS);
    Module::registerDesignClassAlias<UnitDialog>(UnitDialog::ALIAS);
    Module::registerDesignClassAlias<Trigger>(Trigger::ALIAS);
    Module::registerDesignClassAlias<TriggerAction>(TriggerAction::ALIAS);
    Module::registerDesignClassAlias<TriggerCondition>(TriggerCondition::ALIAS);
    MRect::registerAlias();
    MPoint::registerAlias();
    RandomBox::registerClassAlias();
    // The alias is spelled out here, while the classes above pass their own ALIAS constant or
    // register themselves.
    Module::registerDesignClassAlias<RewardData>("vt.reward.RewardData");
}

}  // namespace vt
