/*
 * Answers lookups in the resource war's design table and registers the classes that table is made
 * of. The point lookups chain: the first resource point is found, then its level by decimal key,
 * then a normal or special reward of that level, and a miss at one step gives null at the end.
 * Class registration has to come before the table is decoded.
 */
#include "features/arena/ResourceWarContainer.h"

#include <algorithm>

#include "battle/flow/stage/StageDataClasses.h"
#include "core/base/Module.h"
#include "core/data/DesignInstance.h"

namespace vt {

namespace {
template <class T>
std::shared_ptr<T> find(const std::map<std::string, std::shared_ptr<T>>& m, const std::string& key) {
    // find is used rather than operator[], which would insert a null entry and does not work on a
    // const map.
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}
}  // namespace

std::shared_ptr<ResourceWarContainer> ResourceWarContainer::instance() {
    return DesignInstance<ResourceWarContainer>::instance();
}

bool ResourceWarContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ResourceWarContainer>::take(inst);
}

void ResourceWarContainer::registerClassAliases() {
    registerStageDataClasses();  // the stages nest blocks, points and rewards
    Module::registerDesignClassAlias<ResourceWarContainer>(ALIAS);
    Module::registerDesignClassAlias<ResourcePointData>(ResourcePointData::ALIAS);
    Module::registerDesignClassAlias<ResourceWarInstanceData>(ResourceWarInstanceData::ALIAS);
    Module::registerDesignClassAlias<ResourcePointLevelData>(ResourcePointLevelData::ALIAS);
    Module::registerDesignClassAlias<ResourceRewardData>(ResourceRewardData::ALIAS);
    Module::registerDesignClassAlias<ResourceWarData>(ResourceWarData::ALIAS);
    Module::registerDesignClassAlias<ResourceWarIntegralData>(ResourceWarIntegralData::ALIAS);
    Module::registerDesignClassAlias<ResourceWarRobotData>(ResourceWarRobotData::ALIAS);
}

ResourceWarIntegralDataPtr ResourceWarData::readIntegralData(int32_t score) const {
    ResourceWarIntegralDataPtr best;
    // Keys are strings, so map order is not score order ("10" sorts before "2") and the whole
    // table is scanned for the lowest maxNumber that fits. With bands up to 100, 300 and 600,
    // score 100 gives the first, 101 the second and 601 null.
    for (const auto& [key, band] : integralData)
        if (band && band->maxNumber >= score && (!best || band->maxNumber < best->maxNumber)) best = band;
    return best;
}

ResourceWarInstanceDataPtr ResourceWarContainer::readInstanceData(const std::string& stageId) const {
    return find(instanceDataMap, stageId);
}

ResourcePointDataPtr ResourceWarContainer::readResourcePointData() const {
    if (!mapDesignData) return nullptr;
    // Entries of other design classes fail the cast and are passed over; the first match in map
    // order wins.
    for (const auto& [id, d] : *mapDesignData)
        if (auto p = std::dynamic_pointer_cast<ResourcePointData>(d)) return p;
    return nullptr;
}

ResourcePointLevelDataPtr ResourceWarContainer::readResourcePointLevelData(int32_t level) const {
    auto point = readResourcePointData();
    // Level 7 is looked up as "7"; a padded key would not be found.
    return point ? find(point->levelData, std::to_string(level)) : nullptr;
}

ResourceRewardDataPtr ResourceWarContainer::readSResourceRewardData(int32_t level, const std::string& rewardId) const {
    auto l = readResourcePointLevelData(level);
    return l ? find(l->specialRewards, rewardId) : nullptr;
}

ResourceRewardDataPtr ResourceWarContainer::readNResourceRewardData(int32_t level, const std::string& rewardId) const {
    auto l = readResourcePointLevelData(level);
    return l ? find(l->normalRewardDatas, rewardId) : nullptr;
}

std::vector<std::string> ResourceWarContainer::stageIds() const {
    std::vector<std::string> out;
    for (const auto& [id, s] : instanceDataMap)
        if (s) out.push_back(id);
    return out;
}

}  // namespace vt
