#pragma once
// The story-line design table: the normal chapters (mapDesignData) and the elite ones, with the monsters,
// scripted scenes and triggers their stages use. One shared table, read once at start-up; it is also the
// battle's story-line table (monsters, triggers, scripts), installed when it becomes the shared one. Lookups
// only read: an unknown id answers null and creates nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/StorylineTables.h"
#include "core/base/ISingletonManager.h"
#include "core/base/OptionalField.h"
#include "core/data/DesignDataContainer.h"
#include "features/campaign/storyline/ChapterData.h"

namespace vt {

class StorylineContainer : public DesignDataContainer, public ISingletonManager, public StorylineTables {
public:
    static inline const std::string ALIAS = "vt.storyline.StorylineContainer";

    std::optional<std::map<std::string, ChapterDataPtr>> mapEliteInstances;
    std::optional<std::map<std::string, MonsterDataPtr>> mapMonsters;
    std::optional<std::map<std::string, StoryScriptPtr>> mapSceneScript;
    std::optional<std::map<std::string, TriggerPtr>> mapTrigger;

    // The shared table; an empty one until the file is read.
    static std::shared_ptr<StorylineContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    // Makes t the shared table and the battle's story-line table (tests and the loader).
    static void install(std::shared_ptr<StorylineContainer> t);
    // Registers every class the table file holds, in the table's order.
    static void registerClassAliases();

    // Sorted by idx; built on first call and kept.
    const std::vector<ChapterDataPtr>& readChapterList();
    const std::vector<ChapterDataPtr>& readEliteChapterList();
    // Normal chapter of the id (trimmed), else the elite one (untrimmed), else null.
    ChapterDataPtr readChapterData(const std::string& chapterId) const;
    // 1-based position in the sorted normal or elite list; null outside it.
    ChapterDataPtr readChapterDataByIdx(int32_t idx, bool elite);
    InstanceDataPtr readInstanceData(const std::string& chapterId, const std::string& stageId) const;

    // StorylineTables: the monster id is trimmed, script and trigger ids are not.
    MonsterDataPtr readMonsterData(const std::string& id) const override;
    TriggerPtr readTrigger(const std::string& id) const override;
    StoryScriptPtr readStoryScript(const std::string& id) const override { return readScriptData(id); }
    StoryScriptPtr readScriptData(const std::string& id) const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("mapEliteInstances", mapEliteInstances);
        f("mapMonsters", mapMonsters);
        f("mapSceneScript", mapSceneScript);
        f("mapTrigger", mapTrigger);
    }
    bool amfDynamic() const override { return true; }

private:
    std::optional<std::vector<ChapterDataPtr>> chapterList_;
    std::optional<std::vector<ChapterDataPtr>> eliteList_;
};
using StorylineContainerPtr = std::shared_ptr<StorylineContainer>;

}  // namespace vt
