#pragma once
// The hero design table as far as the player record needs it: hero designs (the base map), star strategies,
// fragment records, the options' level and quality tables and the quality-by-strengthen-step lookup.
#include <map>
#include <memory>
#include <string>

#include "core/DesignDataContainer.h"
#include "core/DesignInstance.h"
#include "core/ISingletonManager.h"
#include "model/HeroData.h"

namespace vt {

class HeroContainer : public DesignDataContainer, public ISingletonManager {
public:
    int32_t maxStrengthen = -1;  // -1 until the quality cache is built
    std::map<std::string, std::shared_ptr<HeroStarStrategyData>> starStrategys;
    std::map<std::string, std::shared_ptr<HeroFragmentData>> fragments;
    std::shared_ptr<HeroOptions> options = std::make_shared<HeroOptions>();
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("maxStrengthen", maxStrengthen);
        f("starStrategys", starStrategys);
        f("fragments", fragments);
        f("options", options);
    }
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<HeroContainer> instance() { return DesignInstance<HeroContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<HeroContainer>::take(inst); }

    std::shared_ptr<HeroData> readHeroData(const std::string& id) const { return readDesignDataAs<HeroData>(id); }
    std::shared_ptr<HeroStarData> readHeroStarData(const std::string& heroId, int32_t star) const;
    std::shared_ptr<HeroFragmentData> readfragments(const std::string& heroId) const;
    // The star record's fragments; 0 (with a log line) when it is missing.
    int32_t readStarFragment(const std::string& heroId, int32_t star) const;
    int32_t readQuality(int32_t step);
    int32_t readStrengthen(int32_t quality);
    // Exp that fills a hero level's bar; -1 when the level has no entry.
    int32_t readLevelExp(int32_t level) const;

private:
    void buildQualityCache();
    std::map<int32_t, int32_t> cacheStrengthenQuality_;
    std::map<int32_t, int32_t> cacheQualityStrengthen_;
};

}  // namespace vt
