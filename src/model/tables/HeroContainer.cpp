/*
 * Answers the lookups on the hero table. Star and strengthen data are reached in two hops: the
 * hero design names a strategy, and the strategy picks the record for the star or step. The
 * overloads taking an id find the design first, then hand it to the overloads taking a design.
 * Quality lookups use two maps derived from the options' step table; whichever quality lookup
 * comes first builds them and nothing here refreshes them later, so the options have to be in
 * place before then.
 */
#include "model/tables/HeroContainer.h"

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/res/PictureName.h"

namespace vt {

namespace {
// Returns a copy of the mapped value, or an empty one (null for the shared pointers looked up
// here), without inserting a key as operator[] would.
template <class M, class K>
typename M::mapped_type find(const M& m, const K& key) {
    auto it = m.find(key);
    return it == m.end() ? typename M::mapped_type{} : it->second;
}
}  // namespace

void HeroContainer::registerTypes() {
    Utility::registerClassAlias<HeroData>("vt.hero.HeroData");
    Utility::registerClassAlias<HeroQualityData>("vt.hero.HeroQualityData");
    Utility::registerClassAlias<HeroContainer>("vt.hero.HeroContainer");
    Utility::registerClassAlias<HeroStarAttribute>("vt.hero.HeroStarAttribute");
    Utility::registerClassAlias<HeroStarData>("vt.hero.HeroStarData");
    Utility::registerClassAlias<HeroStarStrategyData>("vt.hero.HeroStarStrategyData");
    Utility::registerClassAlias<HeroStrengthenData>("vt.hero.HeroStrengthenData");
    Utility::registerClassAlias<HeroStrengthenStrategyData>("vt.hero.HeroStrengthenStrategyData");
    Utility::registerClassAlias<HeroSkillData>("vt.hero.HeroSkillData");
    Utility::registerClassAlias<HeroOptions>("vt.hero.HeroOptions");
    Utility::registerClassAlias<HeroFragmentData>("vt.hero.HeroFragmentData");
    Utility::registerClassAlias<HeroAttDefAttribute>("vt.hero.HeroAttDefAttribute");
    Utility::registerClassAlias<HeroFavourData>("vt.hero.HeroFavourData");
}

HeroStarDataPtr HeroContainer::readHeroStarData(const std::string& heroId, int32_t star) const {
    auto hero = readHeroData(heroId);
    if (!hero) {
        Utility::debug(this, "readHeroStarData error, heroData is null! heroDataId:" + heroId);
        return nullptr;
    }
    return readHeroStarData(*hero, star);
}

HeroStarDataPtr HeroContainer::readHeroStarData(const HeroData& hero, int32_t star) const {
    // A design may carry no strategy id. Once a strategy is found the id is known to be set, which
    // the last log line relies on when it dereferences it.
    auto strategy = hero.startStrategyId ? find(starStrategys, *hero.startStrategyId) : nullptr;
    if (!strategy) {
        if (CoreConstant::DEVELOPMENT_MODE)
            Utility::debug(this, "readHeroStarData error, strategyData is null! heroDataId:" + hero.id +
                                     " strategyId:" + hero.startStrategyId.value_or(""));
        return nullptr;
    }
    auto data = strategy->readHeroStarData(star);
    if (!data && CoreConstant::DEVELOPMENT_MODE)
        Utility::debug(this, "readHeroStarData error, starData is null! heroDataId:" + hero.id +
                                 " strategyId:" + *hero.startStrategyId + " star:" + std::to_string(star));
    return data;
}

HeroStrengthenDataPtr HeroContainer::readHeroStrengthenData(const std::string& heroId, int32_t step) const {
    auto hero = readHeroData(heroId);
    if (!hero) {
        Utility::debug(this, "readHeroStrengthenData error, heroData is null! heroDataId:" + heroId);
        return nullptr;
    }
    return readHeroStrengthenData(*hero, step);
}

HeroStrengthenDataPtr HeroContainer::readHeroStrengthenData(const HeroData& hero, int32_t step) const {
    auto strategy = hero.strengthenStrategyId ? find(strengthenStrategys, *hero.strengthenStrategyId) : nullptr;
    if (!strategy) {
        if (CoreConstant::DEVELOPMENT_MODE)
            Utility::debug(this, "readHeroStrengthenData error, strategyData is null! heroDataId:" + hero.id +
                                     " strategyId:" + hero.strengthenStrategyId.value_or(""));
        return nullptr;
    }
    auto data = strategy->readHeroStrengthenData(step);
    if (!data && CoreConstant::DEVELOPMENT_MODE)
        Utility::debug(this, "readHeroStrengthenData error, strengthenData is null! heroDataId:" + hero.id +
                                 " strategyId:" + *hero.strengthenStrategyId + " strengthen:" + std::to_string(step));
    return data;
}

int32_t HeroContainer::readLevelExp(int32_t level) const {
    // The options are a serialized field and may be null after reading, so the default object
    // cannot be counted on.
    if (!options) return -1;
    auto it = options->levelExps.find(level);
    return it == options->levelExps.end() ? -1 : it->second;
}

// Walks the step table in ascending order. With steps 0, 3 and 6 listed as qualities 1, 2 and 3,
// the step map becomes {0:1, 3:2, 6:3}, the quality map {1:0, 2:3, 3:6} and maxStrengthen 6.
void HeroContainer::buildQualityCache() {
    // Set before the work, so a missing or empty table is tried and reported once, not on every
    // lookup.
    qualityCacheBuilt_ = true;
    // Both maps are also serialized fields: entries that came with the file would otherwise mix
    // with the derived ones.
    cacheStrengthenQuality.clear();
    cacheQualityStrengthen.clear();
    // Lower than any step the loop accepts, so it is still there afterwards only if no usable step
    // was listed.
    maxStrengthen = -1;
    static const std::map<int32_t, int32_t> none;
    const auto& table = options ? options->strengthenQuqlity : none;
    for (const auto& [step, quality] : table) {
        // A negative step can never be a hero's: leaving it out keeps the cache's lowest step at 0 or more.
        if (step < 0) continue;
        if (step > maxStrengthen) maxStrengthen = step;
        cacheQualityStrengthen[quality] = step;
        // Only where the running quality changes; a listed 0 counts as not listed.
        if (quality != 0) cacheStrengthenQuality[step] = quality;
    }
    // The maps are empty in this case, so both quality lookups answer 0 from here on.
    if (maxStrengthen < 0) {
        Utility::error(this, "readQuality error!");
        maxStrengthen = 0;
    }
}

int32_t HeroContainer::readQuality(int32_t step) {
    if (!qualityCacheBuilt_) buildQualityCache();
    if (step > maxStrengthen) step = maxStrengthen;
    // Finds the first entry above the step, then goes back one. With entries at 0, 3 and 6, step 4
    // lands on 6 and steps back to 3; step 9 was lowered to 6, reaches the end and steps back to
    // 6. A step below the first entry yields begin(), which has no predecessor, hence the check.
    auto it = cacheStrengthenQuality.upper_bound(step);
    return it == cacheStrengthenQuality.begin() ? 0 : std::prev(it)->second;
}

int32_t HeroContainer::readStrengthen(int32_t quality) {
    if (!qualityCacheBuilt_) buildQualityCache();
    auto it = cacheQualityStrengthen.find(quality);
    return it == cacheQualityStrengthen.end() ? 0 : it->second;
}

std::shared_ptr<HeroFragmentData> HeroContainer::readfragments(const std::string& heroId) const {
    return find(fragments, Utility::trim(heroId));
}

int32_t HeroContainer::readStarFragment(const std::string& heroId, int32_t star) const {
    auto s = readHeroStarData(heroId, star);
    if (!s) {
        Utility::debug(this, "readStarFragment fail! HeroStarData not exist! heroDataId:" + heroId + " star:" +
                                 std::to_string(star));
        // A record that stores 0 gives the caller the same answer, so 0 alone does not prove the
        // record is missing.
        return 0;
    }
    return s->explodeFragment;
}

double HeroContainer::readAttDefParam(const std::string& attType, const std::string& defType) const {
    if (!mapAttDef) return 1;
    // The outer key is the defence type and the inner one the attack type, the reverse of the
    // parameter order.
    auto row = mapAttDef->find(defType);
    if (row == mapAttDef->end()) return 1;
    auto entry = row->second.find(attType);
    if (entry == row->second.end()) return 1;
    const amf::Value& v = entry->second;
    // Integers and doubles are separate kinds of value, so a factor stored as the integer 2 has to
    // be accepted as well as 1.5; text or any other kind falls through to the neutral 1.
    if (v.isInt()) return v.asInt();
    if (v.isDouble()) return v.asDouble();
    return 1;
}

std::string HeroContainer::readAttDefIcon(const std::string& typeId) const {
    if (!mapAttDefAttribute) return "";
    auto type = find(*mapAttDefAttribute, typeId);
    if (!type || !type->icon) return "";
    return PictureName::orDefault(*type->icon, "", "vt::HeroContainer");
}

int32_t HeroContainer::readFavourPoint(int32_t favourLevel) const {
    if (!options) return -1;
    auto it = options->levelFavour.find(favourLevel);
    return it == options->levelFavour.end() ? -1 : it->second;
}

// Matches the id exactly as given, whereas readfragments trims it first.
std::shared_ptr<HeroFavourData> HeroContainer::readFavourAttribute(const std::string& heroId) const {
    return find(mapFavourAttribute, heroId);
}

}  // namespace vt
