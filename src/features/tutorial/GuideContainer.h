#pragma once
// The tutorial's design table: the bubbles of each step, one function-open record per function type (its
// announcement and help page), the entries of each quick hint, and the first battle's stage with the monsters,
// scripted scenes and triggers it reads. Serialized as "vt.guide.GuideContainer"; instance() is null until the
// table has been read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/GuideUiData.h"
#include "core/base/ISingletonManager.h"
#include "features/tutorial/GuideData.h"
#include "features/tutorial/GuideFunctionData.h"
#include "features/tutorial/GuideInstanceData.h"
#include "features/tutorial/GuideQuickData.h"
#include "platform/amf/Fields.h"

namespace vt {

class GuideContainer : public amf::Typed, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.guide.GuideContainer";

    std::map<std::string, std::vector<std::shared_ptr<GuideData>>> mapGuideData;
    std::map<int32_t, std::shared_ptr<GuideFunctionData>> mapOpenData;
    std::map<std::string, std::vector<std::shared_ptr<GuideQuickData>>> mapQuickGuide;
    GuideInstanceDataPtr instData;
    std::map<std::string, MonsterDataPtr> mapMonsters;
    std::map<std::string, StoryScriptPtr> mapSceneScript;
    std::map<std::string, TriggerPtr> mapTrigger;

    void fields(amf::Fields& f) override {
        f("mapGuideData", mapGuideData);
        f("mapOpenData", mapOpenData);
        f("instData", instData);
        f("mapMonsters", mapMonsters);
        f("mapSceneScript", mapSceneScript);
        f("mapTrigger", mapTrigger);
        f("mapQuickGuide", mapQuickGuide);
    }

    static std::shared_ptr<GuideContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();
    static void resetForTests();

    // --- lookups (each answers its empty result when the table or the record is missing)
    // A new bubble record from entry step - 1 of the step's list; null when there is no such entry.
    GuideUiDataPtr readGuideUiData(const std::string& guideId, int32_t step, bool isCircle = false) const;
    std::shared_ptr<GuideFunctionData> readGuideOpenFuntion(int32_t id) const;
    std::string readHelpRes(int32_t type) const;
    bool readHelpVisible(int32_t type) const;
    const std::vector<std::shared_ptr<GuideQuickData>>* readQuickGuideData(const std::string& guideId) const;
    // The first battle's records: a monster by its id with white space around it trimmed, a scene, a trigger.
    MonsterDataPtr readMonsterData(const std::string& dataId) const;
    StoryScriptPtr readScriptData(const std::string& dataId) const;
    TriggerPtr readTrigger(const std::string& dataId) const;

    // The same lookups on the shared table (false, "" or null while it has not been read).
    static std::string helpResOf(int32_t type);
    static bool helpVisibleOf(int32_t type);
};

}  // namespace vt
