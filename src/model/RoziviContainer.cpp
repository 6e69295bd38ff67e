/*
 * Answers queries on the rozivi design table: level records, pets and the gem attributes of a pet
 * level. The tables are keyed by decimal strings, so numbers are turned into keys for lookups and
 * keys back into numbers where order or a maximum matters.
 */
#include "model/RoziviContainer.h"

#include <algorithm>
#include <charconv>

#include "core/Utility.h"
#include "model/ItemContainer.h"

namespace vt {

namespace {

// A whole decimal key ("12"); none for anything else.
std::optional<int32_t> keyNumber(const std::string& key) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The parse must use up the whole key: "12" gives 12, while "12a" stops early and is refused.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty()) return std::nullopt;
    return v;
}

}  // namespace

// Ties each class to its alias name; the strings have to match the names used in the data.
void RoziviContainer::registerTypes() {
    Utility::registerClassAlias<RoziviContainer>("vt.rozivi.RoziviContainer");
    Utility::registerClassAlias<RoziviData>("vt.rozivi.RoziviData");
    Utility::registerClassAlias<RoziviOptions>("vt.rozivi.RoziviOptions");
    Utility::registerClassAlias<RoziviPetActivateCondition>("vt.rozivi.RoziviPetActivateCondition");
    Utility::registerClassAlias<RoziviPetData>("vt.rozivi.RoziviPetData");
    Utility::registerClassAlias<RoziviPetLevelData>("vt.rozivi.RoziviPetLevelData");
    Utility::registerClassAlias<RoziviElementSkill>("vt.rozivi.RoziviElementSkill");
    Utility::registerClassAlias<RoziviPetAdvancedData>("vt.rozivi.RoziviPetAdvancedData");
}

RoziviAttributes RoziviPetLevelData::readAllGemAttributes() const {
    RoziviAttributes out;
    auto items = ItemContainer::instance();
    for (const auto& gemId : gems)
        if (auto gem = items->readItemPetGemData(gemId))
            for (const auto& [k, v] : gem->readAttributes()) out[k] += v;
    return out;
}

std::shared_ptr<RoziviPetLevelData> RoziviPetData::readLevelData(int32_t level) const {
    auto it = levelDatas.find(std::to_string(level));
    return it == levelDatas.end() ? nullptr : it->second;
}

std::shared_ptr<RoziviData> RoziviContainer::readRoziviData(int32_t level) const {
    return readDesignDataAs<RoziviData>(std::to_string(level));
}

int32_t RoziviContainer::readMaxLevel() {
    // Only a positive maximum counts as cached. With no numeric key the result is -1, and the next
    // call scans again.
    if (maxLevel > 0) return maxLevel;
    int32_t best = -1;
    if (mapDesignData)
        for (const auto& [key, rec] : *mapDesignData)
            if (auto n = keyNumber(key)) best = std::max(best, *n);
    maxLevel = best;
    return best;
}

std::shared_ptr<RoziviPetData> RoziviContainer::readPetData(int32_t index) const {
    auto it = pets.find(std::to_string(index));
    return it == pets.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<RoziviPetData>> RoziviContainer::readAllPetDatas() const {
    std::vector<std::pair<int32_t, std::shared_ptr<RoziviPetData>>> byIndex;
    for (const auto& [key, pet] : pets) {
        auto n = keyNumber(key);
        if (!n) {
            Utility::debug(this, "readAllPetDatas, pet key is not an index: " + key);
            continue;
        }
        byIndex.emplace_back(*n, pet);
    }
    // The map is ordered by string, which puts "10" before "2"; sorting by the parsed index
    // restores 2, 10.
    std::sort(byIndex.begin(), byIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<RoziviPetData>> out;
    for (auto& [n, pet] : byIndex) out.push_back(std::move(pet));
    return out;
}

}  // namespace vt
