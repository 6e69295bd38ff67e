/*
 * Answers lookups in the tutorial's table, whose shared instance is held by DesignInstance. A
 * missing key gives null, an empty string or false instead of an error, so callers test the
 * result. The static helpers add the same protection for a table that has not been read yet.
 */
#include "features/tutorial/GuideContainer.h"

#include "battle/flow/stage/GuideBattleSkillData.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/ClassRegistry.h"

namespace vt {

std::shared_ptr<GuideContainer> GuideContainer::instance() { return DesignInstance<GuideContainer>::current(); }

bool GuideContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<GuideContainer>::take(inst);
}

// Registers the container along with the record types it holds, so that serialized data can be
// turned into these classes by alias. This has to happen before the table is read.
void GuideContainer::registerClassAliases() {
    amf::registerClass<GuideContainer>(ALIAS);
    amf::registerClass<GuideData>("vt.guide.GuideData");
    amf::registerClass<GuideFunctionData>("vt.guide.GuideFunctionData");
    amf::registerClass<GuideQuickData>("vt.guide.GuideQuickData");
    amf::registerClass<GuideInstanceData>(GuideInstanceData::ALIAS);
    amf::registerClass<GuideArenaBlock>(GuideArenaBlock::ALIAS);
    // The battle hints ride in the stage triggers of any stage, the first battle's included.
    amf::registerClass<GuideBattleSkillData>(GuideBattleSkillData::ALIAS);
}

void GuideContainer::resetForTests() { DesignInstance<GuideContainer>::resetForTests(); }

GuideUiDataPtr GuideContainer::readGuideUiData(const std::string& guideId, int32_t step, bool isCircle) const {
    auto it = mapGuideData.find(guideId);
    // Steps count from 1: a list of three accepts 1 to 3 and reads entries 0 to 2, while 0 or 4
    // gives null. Testing step < 1 first keeps a negative step from becoming a huge size_t.
    if (it == mapGuideData.end() || step < 1 || static_cast<size_t>(step) > it->second.size()) return nullptr;
    const auto& d = it->second[static_cast<size_t>(step) - 1];
    if (!d) return nullptr;
    // Fills a new record on each call; isCircle comes from the caller, not from the table.
    auto ui = std::make_shared<GuideUiData>();
    ui->guideName = d->guideName;
    ui->guideTxt = d->guideTxt;
    ui->guideRes = d->guideRes;
    ui->handType = d->handType;
    ui->x = d->x;
    ui->y = d->y;
    ui->isForced = d->isForced;
    ui->isCircle = isCircle;
    return ui;
}

std::shared_ptr<GuideFunctionData> GuideContainer::readGuideOpenFuntion(int32_t id) const {
    auto it = mapOpenData.find(id);
    return it == mapOpenData.end() ? nullptr : it->second;
}

std::string GuideContainer::readHelpRes(int32_t type) const {
    auto d = readGuideOpenFuntion(type);
    return d ? d->helpRes : std::string();
}

// True exactly when readHelpRes would return a non-empty string for the same type.
bool GuideContainer::readHelpVisible(int32_t type) const {
    auto d = readGuideOpenFuntion(type);
    return d && !d->helpRes.empty();
}

// The pointer refers to the list inside the map, so it must not outlive this container or that
// entry.
const std::vector<std::shared_ptr<GuideQuickData>>* GuideContainer::readQuickGuideData(const std::string& guideId) const {
    auto it = mapQuickGuide.find(guideId);
    return it == mapQuickGuide.end() ? nullptr : &it->second;
}

namespace {
// The map's values must be constructible from nullptr. A stored null and a missing id look the
// same to the caller.
template <class M>
typename M::mapped_type findIn(const M& m, const std::string& id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}
}  // namespace

MonsterDataPtr GuideContainer::readMonsterData(const std::string& dataId) const {
    return findIn(mapMonsters, Utility::trim(dataId));
}

// Unlike the monster lookup, scene and trigger ids are matched untrimmed, so stray white space
// gives null.
StoryScriptPtr GuideContainer::readScriptData(const std::string& dataId) const { return findIn(mapSceneScript, dataId); }

TriggerPtr GuideContainer::readTrigger(const std::string& dataId) const { return findIn(mapTrigger, dataId); }

std::string GuideContainer::helpResOf(int32_t type) {
    auto c = instance();
    return c ? c->readHelpRes(type) : std::string();
}

bool GuideContainer::helpVisibleOf(int32_t type) {
    auto c = instance();
    return c && c->readHelpVisible(type);
}

}  // namespace vt
