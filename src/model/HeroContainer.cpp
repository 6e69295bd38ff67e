/*
 * Answers lookups in the hero design tables: star data, fragments, level experience and the link
 * between strengthen steps and qualities. The step and quality caches are built by the first
 * readQuality or readStrengthen call, with a negative maxStrengthen marking them as not built. A
 * failed lookup gives null, 0 or -1, depending on the method.
 */
#include "model/HeroContainer.h"

#include <charconv>

#include "core/Utility.h"

namespace vt {

std::shared_ptr<HeroStarData> HeroContainer::readHeroStarData(const std::string& heroId, int32_t star) const {
    auto hero = readHeroData(heroId);
    if (!hero) {
        Utility::debug(this, "readHeroStarData error, heroData is null! heroDataId:" + heroId);
        return nullptr;
    }
    auto s = starStrategys.find(hero->startStrategyId);
    if (s == starStrategys.end() || !s->second) {
        Utility::debug(this, "readHeroStarData error, strategyData is null! heroDataId:" + heroId +
                                 " strategyId:" + hero->startStrategyId);
        return nullptr;
    }
    auto d = s->second->datas.find(std::to_string(star));
    if (d == s->second->datas.end() || !d->second) {
        Utility::debug(this, "readHeroStarData error, starData is null! heroDataId:" + heroId);
        return nullptr;
    }
    return d->second;
}

std::shared_ptr<HeroFragmentData> HeroContainer::readfragments(const std::string& heroId) const {
    auto it = fragments.find(Utility::trim(heroId));
    return it == fragments.end() ? nullptr : it->second;
}

int32_t HeroContainer::readStarFragment(const std::string& heroId, int32_t star) const {
    auto s = readHeroStarData(heroId, star);
    // Missing star data is logged and counts as 0 fragments.
    if (!s) {
        Utility::debug(this, "readStarFragment fail! HeroStarData not exist! heroDataId:" + heroId + " star:" +
                                 std::to_string(star));
        return 0;
    }
    return s->explodeFragment;
}

void HeroContainer::buildQualityCache() {
    std::map<int32_t, int32_t> listed;
    const auto& table = options ? options->strengthenQuqlity : std::map<std::string, int32_t>{};
    for (const auto& [key, quality] : table) {
        int32_t step = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), step);
        // A key that does not start with a number is skipped; "12a" reads as 12.
        if (ec != std::errc() || step < 0) continue;
        listed[step] = quality;
        if (step > maxStrengthen) maxStrengthen = step;
        cacheQualityStrengthen_[quality] = step;
    }
    if (listed.empty()) {
        Utility::error(this, "readQuality error!");
        // No longer negative, so later calls do not build again and their lookups give 0.
        maxStrengthen = 0;
        return;
    }
    int32_t running = 0;
    for (int32_t s = 0; s <= maxStrengthen; ++s) {
        auto it = listed.find(s);
        // Steps not listed, or listed with quality 0, take the last quality before them: {0:1,
        // 3:2} gives 1, 1, 1, 2 for steps 0 to 3.
        if (it != listed.end() && it->second != 0) running = it->second;
        cacheStrengthenQuality_[s] = running;
    }
}

int32_t HeroContainer::readQuality(int32_t step) {
    if (maxStrengthen < 0) buildQualityCache();
    // Steps past the highest get its quality; a negative step is not in the cache and gives 0.
    if (step > maxStrengthen) step = maxStrengthen;
    auto it = cacheStrengthenQuality_.find(step);
    return it == cacheStrengthenQuality_.end() ? 0 : it->second;
}

int32_t HeroContainer::readStrengthen(int32_t quality) {
    if (maxStrengthen < 0) buildQualityCache();
    auto it = cacheQualityStrengthen_.find(quality);
    return it == cacheQualityStrengthen_.end() ? 0 : it->second;
}

int32_t HeroContainer::readLevelExp(int32_t level) const {
    // The -1 marks a level without an entry, which keeps it apart from a listed 0.
    if (!options) return -1;
    auto it = options->levelExps.find(std::to_string(level));
    return it == options->levelExps.end() ? -1 : it->second;
}

}  // namespace vt
